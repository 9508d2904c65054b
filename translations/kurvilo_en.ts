<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>BitmapFile</name>
    <message>
        <source>ist keine Bitmap-Datei</source>
        <translation>is no bitmap file</translation>
    </message>
    <message>
        <source>hat einen unbekannten Bitmap-Kopf</source>
        <translation>has an unknown bitmap header</translation>
    </message>
    <message>
        <source>ist unvollständig</source>
        <translation>is incomplete</translation>
    </message>
    <message>
        <source>hat eine unzulässige Bildgröße</source>
        <translation>has an invalid picture size</translation>
    </message>
    <message>
        <source>hat einen fehlerhaften Bitmap-Kopf</source>
        <translation>has a broken bitmap header</translation>
    </message>
    <message>
        <source>hat eine unbekannte Farbtiefe</source>
        <translation>has an unknown colour depth</translation>
    </message>
    <message>
        <source>ist komprimiert (nicht unterstützt)</source>
        <translation>is compressed (not supported)</translation>
    </message>
    <message>
        <source>hat eine fehlerhafte Farbtabelle</source>
        <translation>has a broken colour table</translation>
    </message>
    <message>
        <source>Die Datei </source>
        <translation>The file </translation>
    </message>
    <message>
        <source>Die Bitmap kann nicht gelesen werden.</source>
        <translation>The bitmap cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei &quot;</source>
        <translation>The file &quot;</translation>
    </message>
    <message>
        <source>kann nicht gelesen werden.</source>
        <translation>cannot be read.</translation>
    </message>
    <message>
        <source>ist zu groß.</source>
        <translation>is too large.</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>Der Graph wird zur waagrechten Geraden durch P(0 | f(0)).</source>
        <translation>The graph becomes the horizontal line through P(0 | f(0)).</translation>
    </message>
    <message>
        <source>Aus jedem Punkt P(x | y) von f wird P&apos;(x : </source>
        <translation>Every point P(x | y) of f becomes P&apos;(x : </translation>
    </message>
    <message>
        <source>Aus jedem Punkt P(x | y) von f wird P&apos;(x | </source>
        <translation>Every point P(x | y) of f becomes P&apos;(x | </translation>
    </message>
    <message>
        <source>Aus jedem Punkt P(x | y) von f wird P&apos;(</source>
        <translation>Every point P(x | y) of f becomes P&apos;(</translation>
    </message>
    <message>
        <source>abs(f(x)) = |f(x)|</source>
        <translation>abs(f(x)) = |f(x)|</translation>
    </message>
    <message>
        <source>Punkte unterhalb der x-Achse werden an ihr nach oben gespiegelt, die anderen bleiben.</source>
        <translation>Points below the x-axis are mirrored up in it; the others stay.</translation>
    </message>
    <message>
        <source>f(abs(x)) = f(|x|)</source>
        <translation>f(abs(x)) = f(|x|)</translation>
    </message>
    <message>
        <source>Der Graph rechts der y-Achse bleibt und wird an ihr nach links gespiegelt.</source>
        <translation>The graph right of the y-axis stays and is mirrored to the left in it.</translation>
    </message>
    <message>
        <source>Zu jedem Punkt P(x | f(x)) wird h(x) addiert: P&apos;(x | f(x) + h(x)).</source>
        <translation>h(x) is added to every point P(x | f(x)): P&apos;(x | f(x) + h(x)).</translation>
    </message>
    <message>
        <source>Von jedem Punkt P(x | f(x)) wird h(x) subtrahiert: P&apos;(x | f(x) - h(x)).</source>
        <translation>h(x) is subtracted from every point P(x | f(x)): P&apos;(x | f(x) - h(x)).</translation>
    </message>
    <message>
        <source>Jeder Punkt P(x | f(x)) wird mit h(x) multipliziert: P&apos;(x | f(x)·h(x)).</source>
        <translation>Every point P(x | f(x)) is multiplied by h(x): P&apos;(x | f(x)·h(x)).</translation>
    </message>
    <message>
        <source>Jeder Punkt P(x | f(x)) wird durch h(x) dividiert: P&apos;(x | f(x) : h(x)).</source>
        <translation>Every point P(x | f(x)) is divided by h(x): P&apos;(x | f(x) : h(x)).</translation>
    </message>
    <message>
        <source>Änderung um </source>
        <translation>Change by </translation>
    </message>
</context>
<context>
    <name>ChangePreview</name>
    <message>
        <source>Der Betrag muss zwischen %1 und %2 liegen.</source>
        <translation>The amount must lie between %1 and %2.</translation>
    </message>
    <message>
        <source>Diese Änderung hat keinen Betrag.</source>
        <translation>This change has no amount.</translation>
    </message>
    <message>
        <source>Bitte einen Betrag eingeben. </source>
        <translation>Please enter an amount. </translation>
    </message>
    <message>
        <source> ist keine Zahl. </source>
        <translation> is no number. </translation>
    </message>
    <message>
        <source> liegt außerhalb. </source>
        <translation> lies outside. </translation>
    </message>
    <message>
        <source>(x) kann nicht gelesen werden</source>
        <translation>(x) cannot be read</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Aufruf:
  kurvilo [DATEI.kurvilo]                öffnet die Sitzung
  kurvilo --export AUSGABE DATEI.kurvilo [--size BREITExHÖHE]
                                         schreibt AUSGABE, ohne ein Fenster zu zeigen
                                         (.png, .svg: das Bild; .pdf: das Arbeitsblatt)
  kurvilo --punkte TERM [--x VON BIS]    schreibt die besonderen Punkte von TERM
  kurvilo --runde NUMMER [--niveau GRUPPE,...]
                                         schreibt die zehn Aufgaben der Übungsrunde
  kurvilo --help | --version

Optionen:
  --export AUSGABE      schreibt das Bild (.png, .svg) oder das Arbeitsblatt (.pdf)
                        der Sitzung DATEI.kurvilo in die Datei AUSGABE
  --size BREITExHÖHE    die Größe des Bildes in Pixeln, zum Beispiel 800x600
                        (ohne Angabe 402x432, wie im Fenster &quot;Koordinatensystem&quot;)
  --punkte TERM         die besonderen Punkte des Terms (Nullstellen, Hoch- und
                        Tiefpunkte, der y-Achsenabschnitt, Polstellen, Lücken),
                        einer je Zeile: Art, x und y durch Tabulatoren getrennt,
                        nach x geordnet
  --x VON BIS           der x-Bereich zu --punkte (ohne Angabe -5 bis 5)
  --runde NUMMER        die zehn Aufgaben der Übungsrunde &quot;Welche Änderung war es?&quot;
                        mit dieser Nummer, eine je Zeile, als Lösungsblatt
  --niveau GRUPPE,...   die Gruppen der Änderungen zu --runde, durch Kommas getrennt:
                        einfache-aenderung, x-ersetzen, betrag, zwei-funktionen
                        (ohne Angabe alle vier)
  --lang de|en          die Sprache: Deutsch oder Englisch (ohne Angabe die des
                        Systems, Englisch nur, wenn es Englisch verlangt)
  -h, --help            zeigt diese Hilfe
  -v, --version         zeigt die Version
</source>
        <translation>Usage:
  kurvilo [FILE.kurvilo]                 opens the session
  kurvilo --export OUTPUT FILE.kurvilo [--size WIDTHxHEIGHT]
                                         writes OUTPUT without showing a window
                                         (.png, .svg: the picture; .pdf: the worksheet)
  kurvilo --punkte TERM [--x FROM TO]    writes the special points of TERM
  kurvilo --runde NUMBER [--niveau GROUP,...]
                                         writes the ten tasks of the practice round
  kurvilo --help | --version

Options:
  --export OUTPUT       writes the picture (.png, .svg) or the worksheet (.pdf)
                        of the session FILE.kurvilo to the file OUTPUT
  --size WIDTHxHEIGHT   the size of the picture in pixels, for example 800x600
                        (default 402x432, as in the window &quot;Coordinate system&quot;)
  --punkte TERM         the special points of the term (zeros, high and low
                        points, the y-intercept, poles, gaps), one a line:
                        kind, x and y separated by tabs, sorted by x
  --x FROM TO           the x range for --punkte (default -5 to 5)
  --runde NUMBER        the ten tasks of the practice round &quot;Which change was it?&quot;
                        with this number, one a line, as a solution sheet
  --niveau GROUP,...    the groups of changes for --runde, separated by commas:
                        einfache-aenderung, x-ersetzen, betrag, zwei-funktionen
                        (default all four)
  --lang de|en          the language: German or English (default the system&apos;s;
                        English only when the system asks for English)
  -h, --help            shows this help
  -v, --version         shows the version
</translation>
    </message>
    <message>
        <source> (kurvilo --help zeigt, wie Kurvilo aufgerufen wird)</source>
        <translation> (kurvilo --help shows how to call Kurvilo)</translation>
    </message>
    <message>
        <source>Nach %1 fehlt die Angabe.</source>
        <translation>%1 needs a value.</translation>
    </message>
    <message>
        <source>Die Sprache &quot;%1&quot; kennt Kurvilo nicht: --lang de (Deutsch) oder --lang en (Englisch).</source>
        <translation>Kurvilo does not know the language &quot;%1&quot;: --lang de (German) or --lang en (English).</translation>
    </message>
    <message>
        <source>%1 steht als erste Angabe: kurvilo %1 ...</source>
        <translation>%1 must come first: kurvilo %1 ...</translation>
    </message>
    <message>
        <source>Unbekannte Option &quot;%1%2&quot;.</source>
        <translation>Unknown option &quot;%1%2&quot;.</translation>
    </message>
    <message>
        <source>Kurvilo öffnet eine Sitzung, nicht %1 Dateien.</source>
        <translation>Kurvilo opens one session, not %1 files.</translation>
    </message>
    <message>
        <source>--size gilt nur zusammen mit --export.</source>
        <translation>--size works only together with --export.</translation>
    </message>
    <message>
        <source>Nach --export fehlt der Name der Ausgabedatei.</source>
        <translation>--export needs the name of the output file.</translation>
    </message>
    <message>
        <source>Zu --export gehört eine Sitzung: kurvilo --export AUSGABE DATEI.kurvilo</source>
        <translation>--export needs a session: kurvilo --export OUTPUT FILE.kurvilo</translation>
    </message>
    <message>
        <source>--size gilt nur für Bilder (.png, .svg); das Arbeitsblatt (.pdf) hat die Größe A4.</source>
        <translation>--size works only for pictures (.png, .svg); the worksheet (.pdf) is A4.</translation>
    </message>
    <message>
        <source>Die Größe &quot;%1&quot; ist keine Angabe BREITExHÖHE mit Seiten von 1 bis %2 Pixeln, zum Beispiel 800x600.</source>
        <translation>The size &quot;%1&quot; is not WIDTHxHEIGHT with sides of 1 to %2 pixels, for example 800x600.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Bestätigen</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Ein deaktiviertes oder unsichtbares Fenster kann nicht den Fokus erhalten</source>
        <translation>A disabled or invisible window cannot get the focus</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>PictureExport</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be written: %2</translation>
    </message>
    <message>
        <source>Das Schreiben ist fehlgeschlagen.</source>
        <translation>Writing failed.</translation>
    </message>
    <message>
        <source>Die Ausgabe &quot;%1&quot; hat keine bekannte Endung: möglich sind .png, .svg und .pdf.</source>
        <translation>The output &quot;%1&quot; has no known ending: possible are .png, .svg and .pdf.</translation>
    </message>
    <message>
        <source>Kurvilo – Arbeitsblatt</source>
        <translation>Kurvilo – Worksheet</translation>
    </message>
</context>
<context>
    <name>PointsCommand</name>
    <message>
        <source>Aufruf: kurvilo --punkte TERM [--x VON BIS]</source>
        <translation>Usage: kurvilo --punkte TERM [--x FROM TO]</translation>
    </message>
    <message>
        <source>Es gibt mehr als %1 besondere Punkte; nur %1 sind angegeben.
</source>
        <translation>There are more than %1 special points; only %1 are given.
</translation>
    </message>
    <message>
        <source>Der Bereich nach --x braucht zwei Zahlen VON und BIS mit VON kleiner als BIS.
</source>
        <translation>The range after --x needs two numbers FROM and TO with FROM less than TO.
</translation>
    </message>
</context>
<context>
    <name>Practice</name>
    <message>
        <source>Runde %1 (%2)</source>
        <translation>Round %1 (%2)</translation>
    </message>
    <message>
        <source>Die Rundennummer muss eine ganze Zahl von 1 bis %1 sein.</source>
        <translation>The round number must be a whole number from 1 to %1.</translation>
    </message>
    <message>
        <source> um </source>
        <translation> by </translation>
    </message>
    <message>
        <source> mit h(x) = </source>
        <translation> with h(x) = </translation>
    </message>
    <message>
        <source>Richtig!</source>
        <translation>Right!</translation>
    </message>
    <message>
        <source>Leider nicht richtig.</source>
        <translation>Sorry, that is not right.</translation>
    </message>
    <message>
        <source>Richtig! Gedacht war &quot;</source>
        <translation>Right! The task meant &quot;</translation>
    </message>
    <message>
        <source>&quot;, aber &quot;</source>
        <translation>&quot;, but &quot;</translation>
    </message>
    <message>
        <source>&quot; gibt hier denselben Graphen.</source>
        <translation>&quot; gives the same graph here.</translation>
    </message>
    <message>
        <source>Die Änderung gehört zur Gruppe &quot;</source>
        <translation>The change belongs to the group &quot;</translation>
    </message>
    <message>
        <source> Dabei ist h(x) = </source>
        <translation> Here h(x) = </translation>
    </message>
    <message>
        <source>Die Pfeile von &quot;Punkte verfolgen&quot; zeigen, wohin die besonderen Punkte von f gehen.</source>
        <translation>The arrows of &quot;Follow points&quot; show where the special points of f go.</translation>
    </message>
    <message>
        <source>Tipp %1: </source>
        <translation>Hint %1: </translation>
    </message>
    <message>
        <source>%1 von %2 richtig</source>
        <translation>%1 of %2 right</translation>
    </message>
    <message>
        <source>richtig (andere Änderung)</source>
        <translation>right (another change)</translation>
    </message>
    <message>
        <source>Nr.	f(x)	Änderung	g(x)	Antworten	Ergebnis	Tipps
</source>
        <translation>No.	f(x)	Change	g(x)	Answers	Result	Hints
</translation>
    </message>
    <message>
        <source>nicht beantwortet</source>
        <translation>not answered</translation>
    </message>
</context>
<context>
    <name>Quote</name>
    <message>
        <source>ist kein gültiger mathematischer Term:</source>
        <translation>is not a valid mathematical term:</translation>
    </message>
</context>
<context>
    <name>RoundCommand</name>
    <message>
        <source>Aufruf: kurvilo --runde NUMMER [--niveau einfache-aenderung,x-ersetzen,betrag,zwei-funktionen]</source>
        <translation>Usage: kurvilo --runde NUMBER [--niveau einfache-aenderung,x-ersetzen,betrag,zwei-funktionen]</translation>
    </message>
    <message>
        <source>Nach --niveau stehen Gruppen, durch Kommas getrennt: </source>
        <translation>--niveau needs groups, separated by commas: </translation>
    </message>
</context>
<context>
    <name>RtfReader</name>
    <message>
        <source>Der Text ist zu groß.</source>
        <translation>The text is too large.</translation>
    </message>
    <message>
        <source>Der Text ist kein RTF-Text.</source>
        <translation>The text is no RTF text.</translation>
    </message>
    <message>
        <source>Die Datei </source>
        <translation>The file </translation>
    </message>
    <message>
        <source> fehlt.</source>
        <translation> is missing.</translation>
    </message>
    <message>
        <source> kann nicht gelesen werden.</source>
        <translation> cannot be read.</translation>
    </message>
    <message>
        <source> ist zu groß.</source>
        <translation> is too large.</translation>
    </message>
    <message>
        <source> enthält keinen RTF-Text.</source>
        <translation> holds no RTF text.</translation>
    </message>
</context>
<context>
    <name>SessionFile</name>
    <message>
        <source> fehlt</source>
        <translation> is missing</translation>
    </message>
    <message>
        <source> ist kein Text</source>
        <translation> is no text</translation>
    </message>
    <message>
        <source> ist keine Zahl</source>
        <translation> is no number</translation>
    </message>
    <message>
        <source> ist keine Liste</source>
        <translation> is no list</translation>
    </message>
    <message>
        <source> ist kein Objekt</source>
        <translation> is no object</translation>
    </message>
    <message>
        <source> ist keine ganze Zahl</source>
        <translation> is no whole number</translation>
    </message>
    <message>
        <source> ist %1; erlaubt sind %2 bis %3</source>
        <translation> is %1; allowed are %2 to %3</translation>
    </message>
    <message>
        <source> liegt außerhalb des Zahlenbereichs</source>
        <translation> lies outside the range of numbers</translation>
    </message>
    <message>
        <source>der Term in </source>
        <translation>the term in </translation>
    </message>
    <message>
        <source> ist leer</source>
        <translation> is empty</translation>
    </message>
    <message>
        <source>der Term </source>
        <translation>the term </translation>
    </message>
    <message>
        <source> in </source>
        <translation> in </translation>
    </message>
    <message>
        <source> enthält Zeichen außerhalb von Windows-1252</source>
        <translation> holds characters outside Windows-1252</translation>
    </message>
    <message>
        <source> ist kein gültiger mathematischer Term: </source>
        <translation> is not a valid mathematical term: </translation>
    </message>
    <message>
        <source> hat nicht genau zwei Werte</source>
        <translation> does not have exactly two values</translation>
    </message>
    <message>
        <source>der Anfang von </source>
        <translation>the start of </translation>
    </message>
    <message>
        <source>das Ende von </source>
        <translation>the end of </translation>
    </message>
    <message>
        <source>) liegt nicht über dem Anfang (</source>
        <translation>) does not lie above the start (</translation>
    </message>
    <message>
        <source> ist zu schmal</source>
        <translation> is too narrow</translation>
    </message>
    <message>
        <source>Protokolleintrag %1</source>
        <translation>log entry %1</translation>
    </message>
    <message>
        <source> hat nicht die Form &quot;a) f(x) = Term&quot;</source>
        <translation> does not have the form &quot;a) f(x) = term&quot;</translation>
    </message>
    <message>
        <source> beginnt nicht mit einem Buchstaben des Protokolls</source>
        <translation> does not start with a letter of the log</translation>
    </message>
    <message>
        <source> enthält einen Zeilenumbruch oder ein Steuerzeichen</source>
        <translation> holds a line break or a control character</translation>
    </message>
    <message>
        <source>Graph %1</source>
        <translation>graph %1</translation>
    </message>
    <message>
        <source> von </source>
        <translation> of </translation>
    </message>
    <message>
        <source> ist keine Farbe der Form &quot;#rrggbb&quot;</source>
        <translation> is no colour of the form &quot;#rrggbb&quot;</translation>
    </message>
    <message>
        <source> ist weder &quot;copy&quot; noch &quot;not-xor&quot;</source>
        <translation> is neither &quot;copy&quot; nor &quot;not-xor&quot;</translation>
    </message>
    <message>
        <source>Text %1</source>
        <translation>text %1</translation>
    </message>
    <message>
        <source>sie hat das Format </source>
        <translation>it has the format </translation>
    </message>
    <message>
        <source> statt &quot;</source>
        <translation> instead of &quot;</translation>
    </message>
    <message>
        <source>sie hat die Version %1; dieses Programm liest Sitzungen bis Version %2</source>
        <translation>it has the version %1; this program reads sessions up to version %2</translation>
    </message>
    <message>
        <source>die Version %1 gibt es nicht</source>
        <translation>there is no version %1</translation>
    </message>
    <message>
        <source>die Änderung </source>
        <translation>the change </translation>
    </message>
    <message>
        <source> gibt es nicht</source>
        <translation> does not exist</translation>
    </message>
    <message>
        <source>die Position</source>
        <translation>the position</translation>
    </message>
    <message>
        <source>der Wert %1 der Änderung %2 liegt nicht zwischen %3 und %4</source>
        <translation>the amount %1 of the change %2 does not lie between %3 and %4</translation>
    </message>
    <message>
        <source> nennt keine Gruppe</source>
        <translation> names no group</translation>
    </message>
    <message>
        <source>Eintrag %1 von </source>
        <translation>entry %1 of </translation>
    </message>
    <message>
        <source>die Gruppe </source>
        <translation>the group </translation>
    </message>
    <message>
        <source>Die Datei </source>
        <translation>The file </translation>
    </message>
    <message>
        <source> ist keine Kurvilo-Sitzung: </source>
        <translation> is no Kurvilo session: </translation>
    </message>
    <message>
        <source>die Datei ist größer als %1 MiB</source>
        <translation>the file is larger than %1 MiB</translation>
    </message>
    <message>
        <source>die Datei ist leer</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>sie ist kein gültiges JSON (Fehler bei Byte %1)</source>
        <translation>it is no valid JSON (error at byte %1)</translation>
    </message>
    <message>
        <source>sie enthält kein JSON-Objekt</source>
        <translation>it holds no JSON object</translation>
    </message>
    <message>
        <source> kann nicht geöffnet werden: </source>
        <translation> cannot be opened: </translation>
    </message>
    <message>
        <source> kann nicht gelesen werden: </source>
        <translation> cannot be read: </translation>
    </message>
    <message>
        <source>Die Sitzung kann nicht in der Datei </source>
        <translation>The session cannot be saved in the file </translation>
    </message>
    <message>
        <source> gespeichert werden: </source>
        <translation>: </translation>
    </message>
    <message>
        <source>die Änderung %1 hat keinen Wert, die Datei gibt aber %2 an</source>
        <translation>the change %1 has no amount, but the file gives %2</translation>
    </message>
</context>
<context>
    <name>SpecialPoints</name>
    <message>
        <source>Nullstelle</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>Tiefpunkt</source>
        <translation>Low point</translation>
    </message>
    <message>
        <source>Hochpunkt</source>
        <translation>High point</translation>
    </message>
    <message>
        <source>Polstelle</source>
        <translation>Pole</translation>
    </message>
    <message>
        <source>Lücke</source>
        <translation>Gap</translation>
    </message>
</context>
<context>
    <name>TFloatEdit</name>
    <message>
        <source>%1 stellt keine gültige Fließkommazahl dar.</source>
        <translation>%1 is not a valid number.</translation>
    </message>
</context>
<context>
    <name>ValueTable</name>
    <message>
        <source>Die Schrittweite muss eine Zahl größer als 0 sein.</source>
        <translation>The step must be a number greater than 0.</translation>
    </message>
    <message>
        <source>Der Bereich der Wertetabelle ist ungültig.</source>
        <translation>The range of the value table is invalid.</translation>
    </message>
    <message>
        <source>Die Wertetabelle hätte mehr als 10 000 Zeilen. Bitte eine größere Schrittweite wählen.</source>
        <translation>The value table would have more than 10,000 rows. Please choose a larger step.</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>Kurvilo – Arbeitsblatt</source>
        <translation>Kurvilo – Worksheet</translation>
    </message>
    <message>
        <source>Änderung</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Protokoll</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>… und %1 weitere Einträge</source>
        <translation>… and %1 more entries</translation>
    </message>
</context>
<context>
    <name>engine</name>
    <message>
        <source>Ziffer erwartet !</source>
        <translation>Digit expected!</translation>
    </message>
    <message>
        <source>Exponent erwartet !</source>
        <translation>Exponent expected!</translation>
    </message>
    <message>
        <source>Faktor erwartet !</source>
        <translation>Factor expected!</translation>
    </message>
    <message>
        <source>Summand erwartet !</source>
        <translation>Term expected!</translation>
    </message>
    <message>
        <source>&apos;(&apos; erwartet !</source>
        <translation>&apos;(&apos; expected!</translation>
    </message>
    <message>
        <source>&apos;)&apos; erwartet !</source>
        <translation>&apos;)&apos; expected!</translation>
    </message>
    <message>
        <source>&apos;]&apos; erwartet !</source>
        <translation>&apos;]&apos; expected!</translation>
    </message>
    <message>
        <source>&apos;}&apos; erwartet !</source>
        <translation>&apos;}&apos; expected!</translation>
    </message>
    <message>
        <source>Syntaxfehler !</source>
        <translation>Syntax error!</translation>
    </message>
    <message>
        <source>Unbekannter Bezeichner !</source>
        <translation>Unknown name!</translation>
    </message>
    <message>
        <source>Term zu tief verschachtelt !</source>
        <translation>Term nested too deeply!</translation>
    </message>
    <message>
        <source>Division durch Null !</source>
        <translation>Division by zero!</translation>
    </message>
    <message>
        <source>Unzulässiges TAN-Argument !</source>
        <translation>Invalid TAN argument!</translation>
    </message>
    <message>
        <source>Negativer Radikand !</source>
        <translation>Negative square root argument!</translation>
    </message>
    <message>
        <source>Negatives LN-Argument !</source>
        <translation>Negative LN argument!</translation>
    </message>
    <message>
        <source>Negatives LOG-Argument !</source>
        <translation>Negative LOG argument!</translation>
    </message>
    <message>
        <source>Unbekannter Operator !</source>
        <translation>Unknown operator!</translation>
    </message>
    <message>
        <source>Gleitkommaüberlauf</source>
        <translation>Floating-point overflow</translation>
    </message>
</context>
</TS>
