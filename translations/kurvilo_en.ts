<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>BitmapFile</name>
    <message>
        <source>ist keine Bitmap-Datei</source>
        <translation>is not a bitmap file</translation>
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
        <translation>Points below the x-axis are mirrored up in it; the others stay where they are.</translation>
    </message>
    <message>
        <source>f(abs(x)) = f(|x|)</source>
        <translation>f(abs(x)) = f(|x|)</translation>
    </message>
    <message>
        <source>Der Graph rechts der y-Achse bleibt und wird an ihr nach links gespiegelt.</source>
        <translation>The part of the graph right of the y-axis stays and is mirrored in it to the left.</translation>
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
    <message>
        <source>Verschieben nach oben</source>
        <translation>Shift up</translation>
    </message>
    <message>
        <source>Der Graph ist senkrecht verschoben, und zwar nach oben.</source>
        <translation>The graph is shifted vertically: upwards.</translation>
    </message>
    <message>
        <source>Verschieben nach unten</source>
        <translation>Shift down</translation>
    </message>
    <message>
        <source>Der Graph ist senkrecht verschoben, und zwar nach unten.</source>
        <translation>The graph is shifted vertically: downwards.</translation>
    </message>
    <message>
        <source>Strecken (in y-Richtung)</source>
        <translation>Stretch (in y-direction)</translation>
    </message>
    <message>
        <source>Der Graph ist in y-Richtung gestreckt: jeder y-Wert wird mit einer Zahl größer als 1 multipliziert.</source>
        <translation>The graph is stretched in the y-direction: every y-value is multiplied by a number greater than 1.</translation>
    </message>
    <message>
        <source>Stauchen (in y-Richtung)</source>
        <translation>Compress (in y-direction)</translation>
    </message>
    <message>
        <source>Der Graph ist in y-Richtung gestaucht: jeder y-Wert wird mit einer Zahl zwischen 0 und 1 multipliziert.</source>
        <translation>The graph is compressed in the y-direction: every y-value is multiplied by a number between 0 and 1.</translation>
    </message>
    <message>
        <source>Spiegeln an der x-Achse</source>
        <translation>Mirror in the x-axis</translation>
    </message>
    <message>
        <source>Der Graph ist gespiegelt, und zwar an der x-Achse.</source>
        <translation>The graph is mirrored as a whole: in the x-axis.</translation>
    </message>
    <message>
        <source>Verschieben nach rechts</source>
        <translation>Shift right</translation>
    </message>
    <message>
        <source>Der Graph ist waagrecht verschoben, und zwar nach rechts.</source>
        <translation>The graph is shifted horizontally: to the right.</translation>
    </message>
    <message>
        <source>Verschieben nach links</source>
        <translation>Shift left</translation>
    </message>
    <message>
        <source>Der Graph ist waagrecht verschoben, und zwar nach links.</source>
        <translation>The graph is shifted horizontally: to the left.</translation>
    </message>
    <message>
        <source>Strecken in x-Richtung</source>
        <translation>Stretch in x-direction</translation>
    </message>
    <message>
        <source>Der Graph ist in x-Richtung gestreckt: er ist breiter geworden.</source>
        <translation>The graph is stretched in the x-direction: it has become wider.</translation>
    </message>
    <message>
        <source>Stauchen in x-Richtung</source>
        <translation>Compress in x-direction</translation>
    </message>
    <message>
        <source>Der Graph ist in x-Richtung gestaucht: er ist schmaler geworden.</source>
        <translation>The graph is compressed in the x-direction: it has become narrower.</translation>
    </message>
    <message>
        <source>Spiegeln an der y-Achse</source>
        <translation>Mirror in the y-axis</translation>
    </message>
    <message>
        <source>Der Graph ist gespiegelt, und zwar an der y-Achse.</source>
        <translation>The graph is mirrored as a whole: in the y-axis.</translation>
    </message>
    <message>
        <source>untere hochspiegeln</source>
        <translation>mirror lower part up</translation>
    </message>
    <message>
        <source>Nur ein Teil des Graphen ist gespiegelt, und zwar an der x-Achse.</source>
        <translation>Only part of the graph is mirrored: in the x-axis.</translation>
    </message>
    <message>
        <source>rechte linksspiegeln</source>
        <translation>mirror right part left</translation>
    </message>
    <message>
        <source>Nur ein Teil des Graphen ist gespiegelt, und zwar an der y-Achse.</source>
        <translation>Only part of the graph is mirrored: in the y-axis.</translation>
    </message>
    <message>
        <source>Summe f + h</source>
        <translation>Sum f + h</translation>
    </message>
    <message>
        <source>g entsteht, indem zu f eine zweite Funktion h addiert wird.</source>
        <translation>g is made by adding a second function h to f.</translation>
    </message>
    <message>
        <source>Differenz f - h</source>
        <translation>Difference f - h</translation>
    </message>
    <message>
        <source>g entsteht, indem von f eine zweite Funktion h subtrahiert wird.</source>
        <translation>g is made by subtracting a second function h from f.</translation>
    </message>
    <message>
        <source>Produkt f * h</source>
        <translation>Product f * h</translation>
    </message>
    <message>
        <source>g entsteht, indem f mit einer zweiten Funktion h multipliziert wird.</source>
        <translation>g is made by multiplying f by a second function h.</translation>
    </message>
    <message>
        <source>Quotient f / h</source>
        <translation>Quotient f / h</translation>
    </message>
    <message>
        <source>g entsteht, indem f durch eine zweite Funktion h dividiert wird.</source>
        <translation>g is made by dividing f by a second function h.</translation>
    </message>
    <message>
        <source>Einfache Änderung </source>
        <translation>Simple change </translation>
    </message>
    <message>
        <source>x - Ersetzen</source>
        <translation>Replace x</translation>
    </message>
    <message>
        <source>Betrag</source>
        <translation>Absolute value</translation>
    </message>
    <message>
        <source>Zwei Funktionen </source>
        <translation>Two functions </translation>
    </message>
    <message>
        <source>Der Graph bleibt, wie er ist.</source>
        <translation>The graph stays as it is.</translation>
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
        <translation> is not a number. </translation>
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
    <name>ChangeView</name>
    <message>
        <source>Betrag eingeben, mit Enter übernehmen</source>
        <translation>Type the amount and press Enter</translation>
    </message>
</context>
<context>
    <name>ChangeWay</name>
    <message>
        <source> um %1</source>
        <translation> by %1</translation>
    </message>
    <message>
        <source> mit %1(x) = %2</source>
        <translation> with %1(x) = %2</translation>
    </message>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source>mit %1 in x-Richtung gestreckt</source>
        <translation>stretched by %1 in the x-direction</translation>
    </message>
    <message>
        <source>mit %1 in x-Richtung gestaucht</source>
        <translation>compressed by %1 in the x-direction</translation>
    </message>
    <message>
        <source>an der y-Achse gespiegelt</source>
        <translation>mirrored in the y-axis</translation>
    </message>
    <message>
        <source>mit %1 in y-Richtung gestreckt</source>
        <translation>stretched by %1 in the y-direction</translation>
    </message>
    <message>
        <source>mit %1 in y-Richtung gestaucht</source>
        <translation>compressed by %1 in the y-direction</translation>
    </message>
    <message>
        <source>an der x-Achse gespiegelt</source>
        <translation>mirrored in the x-axis</translation>
    </message>
    <message>
        <source>um %1 nach rechts</source>
        <translation>%1 to the right</translation>
    </message>
    <message>
        <source>um %1 nach links</source>
        <translation>%1 to the left</translation>
    </message>
    <message>
        <source>um %1 nach oben</source>
        <translation>%1 up</translation>
    </message>
    <message>
        <source>um %1 nach unten</source>
        <translation>%1 down</translation>
    </message>
    <message>
        <source>Der Graph von f₀ bleibt, wie er ist.</source>
        <translation>The graph of f₀ stays as it is.</translation>
    </message>
    <message>
        <source>%1 verschoben</source>
        <translation>shifted %1</translation>
    </message>
    <message>
        <source>Der Graph von f₀ wird %1.</source>
        <translation>The graph of f₀ is %1.</translation>
    </message>
    <message>
        <source>Nicht in einer Formel a * f₀(b * (x - c)) + d: Schritt %1 (&quot;%2&quot;) verschiebt, streckt, staucht oder spiegelt den Graphen nicht.</source>
        <translation>Not one formula a * f₀(b * (x - c)) + d: step %1 (&quot;%2&quot;) does not shift, stretch, compress or mirror the graph.</translation>
    </message>
    <message>
        <source>Gleich: die beiden Schritte dürfen die Reihenfolge tauschen.</source>
        <translation>Same: the two steps may swap places.</translation>
    </message>
    <message>
        <source>Anders: %1 ist nicht %2.</source>
        <translation>Different: %1 is not %2.</translation>
    </message>
    <message>
        <source>der Weg der Änderungen</source>
        <translation>the way of the changes</translation>
    </message>
    <message>
        <source>%1 ist kein Objekt</source>
        <translation>%1 is not an object</translation>
    </message>
    <message>
        <source>%1 hat den unbekannten Eintrag %2</source>
        <translation>%1 has the unknown entry %2</translation>
    </message>
    <message>
        <source>%1 des Wegs fehlt</source>
        <translation>the way&apos;s %1 is missing</translation>
    </message>
    <message>
        <source>%1 des Wegs ist kein Text</source>
        <translation>the way&apos;s %1 is not a text</translation>
    </message>
    <message>
        <source>%1 des Wegs ist keine Liste</source>
        <translation>the way&apos;s %1 is not a list</translation>
    </message>
    <message>
        <source>der Weg hat %1 Schritte; erlaubt sind höchstens %2</source>
        <translation>the way has %1 steps; at most %2 are allowed</translation>
    </message>
    <message>
        <source>der Weg hat Schritte, aber kein %1</source>
        <translation>the way has steps but no %1</translation>
    </message>
    <message>
        <source>%1 des Wegs: %2</source>
        <translation>the way&apos;s %1: %2</translation>
    </message>
    <message>
        <source>Schritt %1 des Wegs: </source>
        <translation>step %1 of the way: </translation>
    </message>
    <message>
        <source>er ist kein Objekt</source>
        <translation>it is not an object</translation>
    </message>
    <message>
        <source>%1 fehlt</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>%1 ist kein Text</source>
        <translation>%1 is not a text</translation>
    </message>
    <message>
        <source>die Änderung %1 gibt es nicht</source>
        <translation>there is no change %1</translation>
    </message>
    <message>
        <source>die Änderung %1 hat keinen Eintrag %2</source>
        <translation>the change %1 has no entry %2</translation>
    </message>
    <message>
        <source>%1 ist keine Zahl</source>
        <translation>%1 is not a number</translation>
    </message>
    <message>
        <source>der Betrag %1 liegt nicht zwischen %2 und %3</source>
        <translation>the amount %1 is not between %2 and %3</translation>
    </message>
    <message>
        <source>%1 ist leer</source>
        <translation>%1 is empty</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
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
    <message>
        <source>%1 steht zweimal.</source>
        <translation>%1 is given twice.</translation>
    </message>
    <message>
        <source>Die Ausgabe &quot;%1&quot; ist die Sitzung selbst: Kurvilo überschreibt die Sitzung nicht.</source>
        <translation>The output &quot;%1&quot; is the session itself: Kurvilo does not overwrite the session.</translation>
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
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Verwerfen</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>&amp;Wiederherstellen</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>Ü&amp;berschreiben</source>
        <translation>&amp;Overwrite</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Ein deaktiviertes oder unsichtbares Fenster kann nicht den Fokus erhalten</source>
        <translation>A disabled or hidden window cannot take the focus</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Der Datenträger ist voll.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Das Kontingent an Speicherplatz ist überschritten.</source>
        <translation>The disk quota is exceeded.</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers.</source>
        <translation>An input/output error on the disk.</translation>
    </message>
    <message>
        <source>Keine Berechtigung.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>Das Dateisystem ist schreibgeschützt.</source>
        <translation>The file system is read-only.</translation>
    </message>
    <message>
        <source>Der Name ist zu lang.</source>
        <translation>The name is too long.</translation>
    </message>
    <message>
        <source>Die Datei oder der Ordner existiert nicht.</source>
        <translation>The file or folder does not exist.</translation>
    </message>
    <message>
        <source>Ein Teil des Pfades ist kein Ordner.</source>
        <translation>Part of the path is not a folder.</translation>
    </message>
    <message>
        <source>Das ist ein Ordner, keine Datei.</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>Zu viele symbolische Verknüpfungen.</source>
        <translation>Too many symbolic links.</translation>
    </message>
    <message>
        <source>Zu viele Dateien sind geöffnet.</source>
        <translation>Too many files are open.</translation>
    </message>
    <message>
        <source>Die Datei wird gerade benutzt.</source>
        <translation>The file is in use.</translation>
    </message>
    <message>
        <source>Die Datei existiert schon.</source>
        <translation>The file already exists.</translation>
    </message>
    <message>
        <source>Das Gerät ist nicht erreichbar.</source>
        <translation>The device cannot be reached.</translation>
    </message>
    <message>
        <source>Der Arbeitsspeicher reicht nicht.</source>
        <translation>There is not enough memory.</translation>
    </message>
    <message>
        <source>Fehler %1 des Systems.</source>
        <translation>System error %1.</translation>
    </message>
    <message>
        <source>Fehler %1 des Systems (%2).</source>
        <translation>System error %1 (%2).</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe oder ein Socket).</source>
        <translation>This is not an ordinary file (but a device, a pipe or a socket).</translation>
    </message>
</context>
<context>
    <name>GraphFamily</name>
    <message>
        <source>Bitte mindestens einen Betrag eingeben; mehrere Beträge werden durch Semikolons getrennt, zum Beispiel 0; 1; 2.</source>
        <translation>Please enter at least one amount; separate several amounts with semicolons, for example 0; 1; 2.</translation>
    </message>
    <message>
        <source>Eine Schar hat höchstens %1 Graphen, die Liste nennt %2 Beträge.</source>
        <translation>A family has at most %1 graphs; the list gives %2 amounts.</translation>
    </message>
    <message>
        <source> Mehrere Beträge werden durch Semikolons getrennt.</source>
        <translation> Separate several amounts with semicolons.</translation>
    </message>
</context>
<context>
    <name>PictureDescription</name>
    <message>
        <source>blau</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>grau</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>rot</source>
        <translation>red</translation>
    </message>
    <message>
        <source>grün</source>
        <translation>green</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>dunkelrot</source>
        <translation>dark red</translation>
    </message>
    <message>
        <source>schwarz</source>
        <translation>black</translation>
    </message>
    <message>
        <source>y = %1</source>
        <translation>y = %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Bereich: x von %1 bis %2, y von %3 bis %4.</source>
        <translation>Range: x from %1 to %2, y from %3 to %4.</translation>
    </message>
    <message>
        <source>Keine Graphen gezeichnet.</source>
        <translation>No graphs drawn.</translation>
    </message>
    <message>
        <source>Graphen: %1.</source>
        <translation>Graphs: %1.</translation>
    </message>
    <message>
        <source>g (%1), sein Term ist gesucht</source>
        <translation>g (%1), whose term is to be found</translation>
    </message>
    <message>
        <source>Aufgabe: %1.</source>
        <translation>Task: %1.</translation>
    </message>
    <message>
        <source>dunkelgrau</source>
        <translation>dark grey</translation>
    </message>
    <message>
        <source>zinnoberrot</source>
        <translation>vermilion</translation>
    </message>
    <message>
        <source>blaugrün</source>
        <translation>bluish green</translation>
    </message>
    <message>
        <source>rotviolett</source>
        <translation>reddish purple</translation>
    </message>
    <message>
        <source>himmelblau</source>
        <translation>sky blue</translation>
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
        <translation>The output &quot;%1&quot; has no known extension: use .png, .svg or .pdf.</translation>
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
    <message>
        <source>Diese Aufgabe hat keine Funktion h.</source>
        <translation>This task has no function h.</translation>
    </message>
    <message>
        <source>%1 von %2 beim ersten Versuch richtig, %3 mit Hilfe, %4 nicht gelöst</source>
        <translation>%1 of %2 right at the first try, %3 with help, %4 not solved</translation>
    </message>
    <message>
        <source>richtig</source>
        <translation>right</translation>
    </message>
    <message>
        <source>falsch</source>
        <translation>wrong</translation>
    </message>
    <message>
        <source>beim ersten Versuch richtig</source>
        <translation>right at the first try</translation>
    </message>
    <message>
        <source>mit Hilfe richtig</source>
        <translation>right with help</translation>
    </message>
    <message>
        <source>nicht gelöst</source>
        <translation>not solved</translation>
    </message>
</context>
<context>
    <name>ProgramWindows</name>
    <message>
        <source>Nächstes Fenster</source>
        <translation>Next window</translation>
    </message>
    <message>
        <source>Voriges Fenster</source>
        <translation>Previous window</translation>
    </message>
</context>
<context>
    <name>Quote</name>
    <message>
        <source>ist kein gültiger mathematischer Term:</source>
        <translation>is not a valid mathematical term:</translation>
    </message>
    <message>
        <source>Der Text ist mit %1 Zeichen zu lang: höchstens %2.</source>
        <translation>The text is too long: %1 characters, at most %2 are allowed.</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>Der Ordner %1 lässt sich nicht anlegen</source>
        <translation>The folder %1 cannot be created</translation>
    </message>
    <message>
        <source>Die Sperre %1 lässt sich nicht anlegen</source>
        <translation>The lock %1 cannot be created</translation>
    </message>
</context>
<context>
    <name>RoundCommand</name>
    <message>
        <source>Nach --niveau stehen Gruppen, durch Kommas getrennt: </source>
        <translation>--niveau needs groups, separated by commas: </translation>
    </message>
    <message>
        <source>Aufruf: kurvilo --runde NUMMER [--niveau einfache-aenderung,x-ersetzen,betrag,zwei-funktionen] [--pdf DATEI.pdf]</source>
        <translation>Usage: kurvilo --runde NUMBER [--niveau einfache-aenderung,x-ersetzen,betrag,zwei-funktionen] [--pdf FILE.pdf]</translation>
    </message>
    <message>
        <source>%1 steht zweimal.</source>
        <translation>%1 is given twice.</translation>
    </message>
    <message>
        <source>Nach --pdf fehlt der Name der PDF-Datei.</source>
        <translation>The name of the PDF file is missing after --pdf.</translation>
    </message>
    <message>
        <source>Nach --pdf steht der Name einer PDF-Datei (Endung .pdf), nicht &quot;%1&quot;.</source>
        <translation>--pdf takes the name of a PDF file (ending in .pdf), not &quot;%1&quot;.</translation>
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
        <translation>The text is not an RTF text.</translation>
    </message>
    <message>
        <source>Die Datei %1 fehlt.</source>
        <translation>The file %1 is missing.</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht gelesen werden.</source>
        <translation>The file %1 cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist zu groß.</source>
        <translation>The file %1 is too large.</translation>
    </message>
    <message>
        <source>Die Datei %1 enthält keinen RTF-Text.</source>
        <translation>The file %1 contains no RTF text.</translation>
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
        <translation> is not a text</translation>
    </message>
    <message>
        <source> ist keine Zahl</source>
        <translation> is not a number</translation>
    </message>
    <message>
        <source> ist keine Liste</source>
        <translation> is not a list</translation>
    </message>
    <message>
        <source> ist kein Objekt</source>
        <translation> is not an object</translation>
    </message>
    <message>
        <source> ist keine ganze Zahl</source>
        <translation> is not a whole number</translation>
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
        <translation> contains characters outside Windows-1252</translation>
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
        <translation> contains a line break or a control character</translation>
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
        <translation> is not a colour of the form &quot;#rrggbb&quot;</translation>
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
        <source>die Datei ist größer als %1 MiB</source>
        <translation>the file is larger than %1 MiB</translation>
    </message>
    <message>
        <source>die Datei ist leer</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>sie ist kein gültiges JSON (Fehler bei Byte %1)</source>
        <translation>it is not valid JSON (error at byte %1)</translation>
    </message>
    <message>
        <source>sie enthält kein JSON-Objekt</source>
        <translation>it contains no JSON object</translation>
    </message>
    <message>
        <source>die Änderung %1 hat keinen Wert, die Datei gibt aber %2 an</source>
        <translation>the change %1 has no amount, but the file gives %2</translation>
    </message>
    <message>
        <source>Die Datei %1 ist keine Kurvilo-Sitzung: %2</source>
        <translation>The file %1 is not a Kurvilo session: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht geöffnet werden: %2</source>
        <translation>The file %1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht gelesen werden: %2</source>
        <translation>The file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Die Sitzung kann nicht in der Datei %1 gespeichert werden: %2</source>
        <translation>The session cannot be saved in the file %1: %2</translation>
    </message>
    <message>
        <source> ist mit %1 Zeichen zu lang: höchstens %2</source>
        <translation> is too long: %1 characters, at most %2 are allowed</translation>
    </message>
    <message>
        <source> hat %1 Längen; erlaubt sind 2, 4 oder 6</source>
        <translation> has %1 lengths; allowed are 2, 4 or 6</translation>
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
    <message>
        <source>y-Achsenabschnitt</source>
        <translation>y-intercept</translation>
    </message>
</context>
<context>
    <name>Steps</name>
    <message>
        <source>%1(x) leeren</source>
        <translation>Clear %1(x)</translation>
    </message>
    <message>
        <source>%1(x) = %2 eingeben</source>
        <translation>Enter %1(x) = %2</translation>
    </message>
    <message>
        <source>Graph von %1 zeichnen</source>
        <translation>Draw the graph of %1</translation>
    </message>
    <message>
        <source>Neue Funktion zeichnen</source>
        <translation>Draw the new function</translation>
    </message>
    <message>
        <source>%1 um %2 zeichnen</source>
        <translation>Draw %1 by %2</translation>
    </message>
    <message>
        <source>%1 mit Faktor %2 zeichnen</source>
        <translation>Draw %1 by the factor %2</translation>
    </message>
    <message>
        <source>%1 zeichnen</source>
        <translation>Draw %1</translation>
    </message>
    <message>
        <source>Änderung übernehmen</source>
        <translation>Take the change over</translation>
    </message>
    <message>
        <source>Zeichnen und übernehmen</source>
        <translation>Draw and take over</translation>
    </message>
    <message>
        <source>%1 wählen</source>
        <translation>Choose %1</translation>
    </message>
    <message>
        <source>Betrag %1 einstellen</source>
        <translation>Set the amount to %1</translation>
    </message>
    <message>
        <source>Niveau ändern</source>
        <translation>Change the level</translation>
    </message>
    <message>
        <source>Letzten Protokolleintrag entfernen</source>
        <translation>Remove the last log entry</translation>
    </message>
    <message>
        <source>Protokoll neu zeichnen</source>
        <translation>Redraw the log</translation>
    </message>
    <message>
        <source>Protokoll löschen</source>
        <translation>Clear the log</translation>
    </message>
    <message>
        <source>Protokolleinträge löschen</source>
        <translation>Delete log entries</translation>
    </message>
    <message>
        <source>Beschriftung „%1“ einfügen</source>
        <translation>Insert the label “%1”</translation>
    </message>
    <message>
        <source>Zoomen</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Standardwerte</source>
        <translation>Default values</translation>
    </message>
    <message>
        <source>Bereich verdoppeln</source>
        <translation>Double the range</translation>
    </message>
    <message>
        <source>Bereich ändern</source>
        <translation>Change the range</translation>
    </message>
    <message>
        <source>Funktionenschar zeichnen</source>
        <translation>Draw a family of functions</translation>
    </message>
    <message>
        <source>Schritt des Wegs zurücknehmen</source>
        <translation>Take the last step of the way back</translation>
    </message>
    <message>
        <source>Protokoll ändern</source>
        <translation>Change the log</translation>
    </message>
    <message>
        <source>Bild ändern</source>
        <translation>Change the picture</translation>
    </message>
    <message>
        <source>Änderung</source>
        <translation>Change</translation>
    </message>
</context>
<context>
    <name>TAmountEntry</name>
    <message>
        <source>Betrag der Änderung</source>
        <translation>Amount of the change</translation>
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
    <name>TFormAend</name>
    <message>
        <source>Änderung</source>
        <translation>Change</translation>
    </message>
</context>
<context>
    <name>TFormHilfe</name>
    <message>
        <source>Hilfe für Kurvilo ändern</source>
        <translation>Help for Kurvilo</translation>
    </message>
    <message>
        <source>Hilfe.rtf</source>
        <translation>Hilfe.en.rtf</translation>
    </message>
    <message>
        <source>Hilfetext</source>
        <translation>Help text</translation>
    </message>
</context>
<context>
    <name>TFormKS</name>
    <message>
        <source>Der Koordinatenbereich wird zu klein ! </source>
        <translation>The coordinate range would become too small! </translation>
    </message>
    <message>
        <source>Ich stelle wieder Standardwerte ein !</source>
        <translation>I am going back to the default values!</translation>
    </message>
    <message>
        <source>Dieser Koordinatenbereich ist nicht möglich ! </source>
        <translation>This coordinate range is not possible! </translation>
    </message>
    <message>
        <source>Ich behalte den bisherigen Bereich bei !</source>
        <translation>I am keeping the previous range!</translation>
    </message>
    <message>
        <source>Koordinatensystem</source>
        <translation>Coordinate system</translation>
    </message>
    <message>
        <source>&amp;Neu zeichnen</source>
        <translation>Re&amp;draw</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Standardwerte</source>
        <translation>&amp;Defaults</translation>
    </message>
    <message>
        <source>Bereich &amp;verdoppeln</source>
        <translation>Double the &amp;range</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Sitzung ö&amp;ffnen…</source>
        <translation>&amp;Open session…</translation>
    </message>
    <message>
        <source>&amp;Zuletzt geöffnet</source>
        <translation>Open &amp;recent</translation>
    </message>
    <message>
        <source>Sitzung &amp;speichern</source>
        <translation>&amp;Save session</translation>
    </message>
    <message>
        <source>Sitzung speichern &amp;unter…</source>
        <translation>Save session &amp;as…</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Graphen beim &amp;Zoomen behalten</source>
        <translation>Keep graphs when &amp;zooming</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation>SVG graphic (*.svg)</translation>
    </message>
    <message>
        <source>als &amp;Aufgabe (ohne Terme)</source>
        <translation>as a &amp;task (without terms)</translation>
    </message>
    <message>
        <source>&amp;Bild speichern…</source>
        <translation>Save &amp;picture…</translation>
    </message>
    <message>
        <source>Arbeitsblatt &amp;drucken…</source>
        <translation>Pr&amp;int worksheet…</translation>
    </message>
    <message>
        <source>Arbeitsblatt als &amp;PDF…</source>
        <translation>Worksheet as P&amp;DF…</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Das Bild &quot;%1&quot; hat keine bekannte Endung: möglich sind .png und .svg.</source>
        <translation>The picture &quot;%1&quot; has no known extension: use .png or .svg.</translation>
    </message>
    <message>
        <source>Kurvilo – Arbeitsblatt</source>
        <translation>Kurvilo – Worksheet</translation>
    </message>
    <message>
        <source>Arbeitsblatt drucken</source>
        <translation>Print worksheet</translation>
    </message>
    <message>
        <source>Das Arbeitsblatt kann nicht gedruckt werden: der Drucker%1 nimmt es nicht an.</source>
        <translation>The worksheet cannot be printed: the printer%1 does not accept it.</translation>
    </message>
    <message>
        <source>Arbeitsblatt als PDF</source>
        <translation>Worksheet as PDF</translation>
    </message>
    <message>
        <source>Das Arbeitsblatt als PDF-Datei speichern.</source>
        <translation>Save the worksheet as a PDF file.</translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Aufgabe.pdf</source>
        <translation>Task.pdf</translation>
    </message>
    <message>
        <source>Arbeitsblatt.pdf</source>
        <translation>Worksheet.pdf</translation>
    </message>
    <message>
        <source>PDF-Dokument (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Ü&amp;ben</source>
        <translation>&amp;Practice</translation>
    </message>
    <message>
        <source>&amp;Welche Änderung war es?…</source>
        <translation>&amp;Which change was it?…</translation>
    </message>
    <message>
        <source>&amp;Live-Vorschau</source>
        <translation>&amp;Live preview</translation>
    </message>
    <message>
        <source>Änderung &amp;abspielen</source>
        <translation>&amp;Play change</translation>
    </message>
    <message>
        <source>Graphen am &amp;Rand beschriften</source>
        <translation>Label graphs at the &amp;edge</translation>
    </message>
    <message>
        <source>x-Bereich</source>
        <translation>x range</translation>
    </message>
    <message>
        <source>&amp;von</source>
        <translation>fro&amp;m</translation>
    </message>
    <message>
        <source>b&amp;is</source>
        <translation>&amp;to</translation>
    </message>
    <message>
        <source>y-Bereich</source>
        <translation>y range</translation>
    </message>
    <message>
        <source>v&amp;on</source>
        <translation>f&amp;rom</translation>
    </message>
    <message>
        <source>bi&amp;s</source>
        <translation>t&amp;o</translation>
    </message>
    <message>
        <source>&amp;Besondere Punkte</source>
        <translation>&amp;Special points</translation>
    </message>
    <message>
        <source>&amp;Punkte verfolgen</source>
        <translation>&amp;Follow points</translation>
    </message>
    <message>
        <source>&amp;Wertetabelle…</source>
        <translation>&amp;Value table…</translation>
    </message>
    <message>
        <source>x-Bereich von</source>
        <translation>x range from</translation>
    </message>
    <message>
        <source>x-Bereich bis</source>
        <translation>x range to</translation>
    </message>
    <message>
        <source>y-Bereich von</source>
        <translation>y range from</translation>
    </message>
    <message>
        <source>y-Bereich bis</source>
        <translation>y range to</translation>
    </message>
    <message>
        <source>In Bildschirm&amp;auflösung kopieren</source>
        <translation>Copy at &amp;screen resolution</translation>
    </message>
    <message>
        <source>Arbeitsblatt</source>
        <translation>Worksheet</translation>
    </message>
    <message>
        <source>&amp;Farben für Farbenschwache</source>
        <translation>Colours for the colour-&amp;blind</translation>
    </message>
    <message>
        <source>&amp;Schar zeichnen…</source>
        <translation>&amp;Draw family…</translation>
    </message>
    <message>
        <source>Schar zeichnen</source>
        <translation>Draw family</translation>
    </message>
    <message>
        <source>Beträge, durch Semikolon getrennt (höchstens %1):</source>
        <translation>Amounts, separated by semicolons (at most %1):</translation>
    </message>
    <message>
        <source>Runde als &amp;Arbeitsblatt…</source>
        <translation>&amp;Round as worksheet…</translation>
    </message>
    <message>
        <source>Runde als Arbeitsblatt</source>
        <translation>Round as worksheet</translation>
    </message>
    <message>
        <source>Nummer der Runde (1 bis %1):</source>
        <translation>Number of the round (1 to %1):</translation>
    </message>
    <message>
        <source>Runde-%1.pdf</source>
        <translation>Round-%1.pdf</translation>
    </message>
    <message>
        <source>We&amp;g der Änderungen</source>
        <translation>&amp;Way of the changes</translation>
    </message>
    <message>
        <source>B&amp;eamer-Darstellung</source>
        <translation>P&amp;rojector view</translation>
    </message>
    <message>
        <source>&amp;Vollbild</source>
        <translation>F&amp;ull screen</translation>
    </message>
    <message>
        <source>B&amp;earbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Redo</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Kurvilo – Funktionen verändern und verstehen<byte value="xd"/>
<byte value="xd"/>
Version </source>
        <translation>Kurvilo – change functions and understand them<byte value="xd"/>
<byte value="xd"/>
Version </translation>
    </message>
    <message>
        <source>Das Eingabefeld für Terme hat einige Grenzen:<byte value="xd"/>
<byte value="xd"/>
- Malzeichen müssen immer geschrieben werden: 2*x statt 2x, 2*(x+1) statt 2(x+1), x*sin(x) statt x sin(x).<byte value="xd"/>
- Vor jedem Faktor steht höchstens ein Vorzeichen: 2*-x und 2^-x gehen, --x nicht. -x^2 bedeutet -(x^2).<byte value="xd"/>
- Potenzen werden von links nach rechts berechnet: 2^3^2 ist (2^3)^2 = 64. Für 2^9 schreibt man 2^(3^2).<byte value="xd"/>
- Der Buchstabe e ist ein Parameter mit dem Wert 2,718...; e^x ist die Exponentialfunktion. Die Buchstaben a, b, c, d, p, q, r, s, t, u, v und w sind Parameter mit dem Wert 0.<byte value="xd"/>
- Das Komma ist das Dezimalzeichen (2,5 ist dasselbe wie 2.5); vor dem Komma muss eine Ziffer stehen: 0,5 statt ,5.</source>
        <translation>The term field has some limits:<byte value="xd"/>
<byte value="xd"/>
- Multiplication signs must always be written: 2*x instead of 2x, 2*(x+1) instead of 2(x+1), x*sin(x) instead of x sin(x).<byte value="xd"/>
- At most one sign stands before each factor: 2*-x and 2^-x work, --x does not. -x^2 means -(x^2).<byte value="xd"/>
- Powers are worked out from left to right: 2^3^2 is (2^3)^2 = 64. For 2^9 write 2^(3^2).<byte value="xd"/>
- The letter e is a parameter with the value 2.718...; e^x is the exponential function. The letters a, b, c, d, p, q, r, s, t, u, v and w are parameters with the value 0.<byte value="xd"/>
- The point is the decimal sign (2.5 is the same as 2,5); a digit must stand before the point: 0.5 instead of .5.</translation>
    </message>
    <message>
        <source>Kurvilo-Sitzungen (*.kurvilo)</source>
        <translation>Kurvilo sessions (*.kurvilo)</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Niveau</source>
        <translation>&amp;Level</translation>
    </message>
    <message>
        <source>&amp;Alle Änderungen</source>
        <translation>&amp;All changes</translation>
    </message>
    <message>
        <source>&amp;einfache Änderung</source>
        <translation>&amp;simple change</translation>
    </message>
    <message>
        <source>&amp;x - Ersetzen</source>
        <translation>replace &amp;x</translation>
    </message>
    <message>
        <source>&amp;Betrag</source>
        <translation>absolute &amp;value</translation>
    </message>
    <message>
        <source>&amp;zwei Funktionen</source>
        <translation>&amp;two functions</translation>
    </message>
    <message>
        <source>&amp;Leiste zeigen</source>
        <translation>show &amp;bar</translation>
    </message>
    <message>
        <source>&amp;Protokoll</source>
        <translation>Lo&amp;g</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>bekannte &amp;Fehler</source>
        <translation>known &amp;errors</translation>
    </message>
    <message>
        <source>&amp;Autor</source>
        <translation>&amp;Author</translation>
    </message>
    <message>
        <source> Originalfunktion </source>
        <translation> Original function </translation>
    </message>
    <message>
        <source>&amp;f(x) =</source>
        <translation>&amp;f(x) =</translation>
    </message>
    <message>
        <source>&amp;Originalfunktion zeichnen</source>
        <translation>Draw &amp;original function</translation>
    </message>
    <message>
        <source>&amp;zeichnen</source>
        <translation>&amp;draw</translation>
    </message>
    <message>
        <source>zeichnen &amp;und übernehmen</source>
        <translation>draw &amp;and take over</translation>
    </message>
    <message>
        <source>Än&amp;derung übernehmen</source>
        <translation>&amp;take over change</translation>
    </message>
    <message>
        <source>Änderung um ...</source>
        <translation>Change by ...</translation>
    </message>
    <message>
        <source>&amp;h(x) =</source>
        <translation>&amp;h(x) =</translation>
    </message>
    <message>
        <source>&amp;Graph von h zeichnen</source>
        <translation>D&amp;raw graph of h</translation>
    </message>
    <message>
        <source>Sitzung öffnen</source>
        <translation>Open session</translation>
    </message>
    <message>
        <source>Sitzung speichern unter</source>
        <translation>Save session as</translation>
    </message>
    <message>
        <source>Die Sitzung wird nicht gespeichert, sie ließe sich nicht wieder öffnen: </source>
        <translation>The session is not saved; it could not be opened again: </translation>
    </message>
    <message>
        <source>Sitzung speichern?</source>
        <translation>Save the session?</translation>
    </message>
    <message>
        <source>Bild der Änderung</source>
        <translation>Picture of the change</translation>
    </message>
    <message>
        <source>Betrag der Änderung</source>
        <translation>Amount of the change</translation>
    </message>
    <message>
        <source>Neue Funktion g(x)</source>
        <translation>New function g(x)</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; wurde inzwischen von einem anderen Programm verändert. Trotzdem überschreiben?</source>
        <translation>The file &quot;%1&quot; has been changed by another program in the meantime. Overwrite it anyway?</translation>
    </message>
    <message>
        <source>Kurvilo wurde nicht ordentlich beendet. Die ungespeicherte Sitzung vom %1 wiederherstellen?</source>
        <translation>Kurvilo was not closed properly. Restore the unsaved session of %1?</translation>
    </message>
    <message>
        <source>Kurvilo ist freie Software: Es darf nach den Bedingungen der GNU General Public License, Version 3 oder (nach Wahl) jeder späteren Version (GPL-3.0-or-later), weitergegeben und verändert werden. Kurvilo wird ohne jede Gewährleistung überlassen.</source>
        <translation>Kurvilo is free software: it may be passed on and changed under the terms of the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later). Kurvilo comes without any warranty.</translation>
    </message>
</context>
<context>
    <name>TFormProtokoll</name>
    <message>
        <source>Protokoll</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Neu zeichnen</source>
        <translation>&amp;Redraw</translation>
    </message>
    <message>
        <source>alles &amp;Löschen</source>
        <translation>&amp;Clear all</translation>
    </message>
    <message>
        <source>&amp;Auswahl löschen</source>
        <translation>&amp;Delete selection</translation>
    </message>
    <message>
        <source>Protokoll in die &amp;Zwischenablage</source>
        <translation>Log to the clip&amp;board</translation>
    </message>
    <message>
        <source>Einträge des Protokolls</source>
        <translation>Entries of the log</translation>
    </message>
    <message>
        <source>Term zum Neuzeichnen</source>
        <translation>Term to redraw</translation>
    </message>
    <message>
        <source>Protokoll als Text</source>
        <translation>Log as text</translation>
    </message>
</context>
<context>
    <name>TFormUeben</name>
    <message>
        <source>Welche Änderung war es?</source>
        <translation>Which change was it?</translation>
    </message>
    <message>
        <source>&amp;Runde:</source>
        <translation>&amp;Round:</translation>
    </message>
    <message>
        <source>&amp;Zufällige Nummer</source>
        <translation>Ra&amp;ndom number</translation>
    </message>
    <message>
        <source>Runde &amp;beginnen</source>
        <translation>&amp;Start round</translation>
    </message>
    <message>
        <source>&amp;Eigene Funktion f verwenden</source>
        <translation>Use your &amp;own function f</translation>
    </message>
    <message>
        <source>Ohne Haken kommen die Aufgaben aus der eingebauten Liste: dann hat die ganze Klasse mit derselben Nummer dieselben Aufgaben.</source>
        <translation>When it is not ticked, the tasks come from the built-in list, so the whole class gets the same tasks for the same number.</translation>
    </message>
    <message>
        <source>Aufgabe</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Welche Änderung macht aus f (blau) den Graphen g (rot)? Wähle sie in der Leiste &quot;Änderung&quot; mit ihrem Betrag und drücke &quot;Antwort prüfen&quot;, oder gib den Term von g ein.</source>
        <translation>Which change turns f (blue) into the graph g (red)? Choose it in the bar &quot;Change&quot; with its amount and press &quot;Check answer&quot;, or type the term of g.</translation>
    </message>
    <message>
        <source>Antwort &amp;prüfen</source>
        <translation>&amp;Check answer</translation>
    </message>
    <message>
        <source>&amp;g(x) =</source>
        <translation>&amp;g(x) =</translation>
    </message>
    <message>
        <source>Ter&amp;m prüfen</source>
        <translation>Check ter&amp;m</translation>
    </message>
    <message>
        <source>&amp;Tipp</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>&amp;Nächste Aufgabe</source>
        <translation>Ne&amp;xt task</translation>
    </message>
    <message>
        <source>Auswertung</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Als Text &amp;kopieren</source>
        <translation>Copy as &amp;text</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Niveau: </source>
        <translation>Level: </translation>
    </message>
    <message>
        <source>Aufgabe %1 von %2</source>
        <translation>Task %1 of %2</translation>
    </message>
    <message>
        <source> (blau)</source>
        <translation> (blue)</translation>
    </message>
    <message>
        <source> (grau)</source>
        <translation> (grey)</translation>
    </message>
    <message>
        <source>Tipp %1: </source>
        <translation>Hint %1: </translation>
    </message>
    <message>
        <source>Bericht der Runde</source>
        <translation>Report of the round</translation>
    </message>
</context>
<context>
    <name>TValueTableDialog</name>
    <message>
        <source>Wertetabelle</source>
        <translation>Value table</translation>
    </message>
</context>
<context>
    <name>TWayFeature</name>
    <message>
        <source>Weg der Änderungen</source>
        <translation>Way of the changes</translation>
    </message>
    <message>
        <source>letzten Schritt &amp;zurücknehmen</source>
        <translation>&amp;Undo last step</translation>
    </message>
    <message>
        <source>Reihenfolge &amp;tauschen</source>
        <translation>S&amp;wap order</translation>
    </message>
    <message>
        <source>tauscht den gewählten Schritt mit dem nächsten</source>
        <translation>Swaps the selected step with the next one</translation>
    </message>
    <message>
        <source>Noch keine Änderung übernommen.</source>
        <translation>No change taken over yet.</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>kurvilo [DATEI.kurvilo]</source>
        <translation>kurvilo [FILE.kurvilo]</translation>
    </message>
    <message>
        <source>öffnet die Sitzung</source>
        <translation>opens the session</translation>
    </message>
    <message>
        <source>kurvilo --export AUSGABE DATEI.kurvilo [--size BREITExHÖHE]</source>
        <translation>kurvilo --export OUTPUT FILE.kurvilo [--size WIDTHxHEIGHT]</translation>
    </message>
    <message>
        <source>schreibt AUSGABE, ohne ein Fenster zu zeigen
(.png, .svg: das Bild; .pdf: das Arbeitsblatt)</source>
        <translation>writes OUTPUT without showing a window
(.png, .svg: the picture; .pdf: the worksheet)</translation>
    </message>
    <message>
        <source>kurvilo --punkte TERM [--x VON BIS]</source>
        <translation>kurvilo --punkte TERM [--x FROM TO]</translation>
    </message>
    <message>
        <source>schreibt die besonderen Punkte von TERM</source>
        <translation>writes the special points of TERM</translation>
    </message>
    <message>
        <source>AUSGABE</source>
        <translation>OUTPUT</translation>
    </message>
    <message>
        <source>schreibt das Bild (.png, .svg) oder das Arbeitsblatt (.pdf)
der Sitzung DATEI.kurvilo in die Datei AUSGABE</source>
        <translation>writes the picture (.png, .svg) or the worksheet (.pdf)
of the session FILE.kurvilo to the file OUTPUT</translation>
    </message>
    <message>
        <source>BREITExHÖHE</source>
        <translation>WIDTHxHEIGHT</translation>
    </message>
    <message>
        <source>die Größe des Bildes in Pixeln, zum Beispiel 800x600
(ohne Angabe 402x432, wie im Fenster &quot;Koordinatensystem&quot;)</source>
        <translation>the size of the picture in pixels, for example 800x600
(default 402x432, as in the window &quot;Coordinate system&quot;)</translation>
    </message>
    <message>
        <source>die besonderen Punkte des Terms (Nullstellen, Hoch- und
Tiefpunkte, der y-Achsenabschnitt, Polstellen, Lücken),
einer je Zeile: Art, x und y durch Tabulatoren getrennt,
nach x geordnet</source>
        <translation>the special points of the term (zeros, high and low
points, the y-intercept, poles, gaps), one a line:
kind, x and y separated by tabs, sorted by x</translation>
    </message>
    <message>
        <source>VON BIS</source>
        <translation>FROM TO</translation>
    </message>
    <message>
        <source>der x-Bereich zu --punkte (ohne Angabe -5 bis 5)</source>
        <translation>the x range for --punkte (default -5 to 5)</translation>
    </message>
    <message>
        <source>NUMMER</source>
        <translation>NUMBER</translation>
    </message>
    <message>
        <source>die zehn Aufgaben der Übungsrunde &quot;Welche Änderung war es?&quot;
mit dieser Nummer, eine je Zeile, als Lösungsblatt</source>
        <translation>the ten tasks of the practice round &quot;Which change was it?&quot;
with this number, one a line, as a solution sheet</translation>
    </message>
    <message>
        <source>GRUPPE,...</source>
        <translation>GROUP,...</translation>
    </message>
    <message>
        <source>die Gruppen der Änderungen zu --runde, durch Kommas getrennt:
einfache-aenderung, x-ersetzen, betrag, zwei-funktionen
(ohne Angabe alle vier)</source>
        <translation>the groups of changes for --runde, separated by commas:
einfache-aenderung, x-ersetzen, betrag, zwei-funktionen
(default all four)</translation>
    </message>
    <message>
        <source>die Sprache: Deutsch oder Englisch (ohne Angabe die des
Systems, Englisch nur, wenn es Englisch verlangt)</source>
        <translation>the language: German or English (default the system&apos;s;
English only when the system asks for English)</translation>
    </message>
    <message>
        <source>zeigt diese Hilfe</source>
        <translation>shows this help</translation>
    </message>
    <message>
        <source>zeigt die Version</source>
        <translation>shows the version</translation>
    </message>
    <message>
        <source>BEZEICHNUNG</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>ÜBERSICHT</source>
        <translation>SYNOPSIS</translation>
    </message>
    <message>
        <source>BESCHREIBUNG</source>
        <translation>DESCRIPTION</translation>
    </message>
    <message>
        <source>OPTIONEN</source>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>EXIT-STATUS</source>
        <translation>EXIT STATUS</translation>
    </message>
    <message>
        <source>DATEIEN</source>
        <translation>FILES</translation>
    </message>
    <message>
        <source>SIEHE AUCH</source>
        <translation>SEE ALSO</translation>
    </message>
    <message>
        <source>Aufruf:</source>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>Optionen:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Kurvilo-Handbuch</source>
        <translation>Kurvilo manual</translation>
    </message>
    <message>
        <source>einen Funktionsterm ändern und sehen, wie sich sein Graph ändert</source>
        <translation>change a function term and watch how its graph changes</translation>
    </message>
    <message>
        <source>Kurvilo ist ein Lernprogramm für Funktionsgraphen im Unterricht. Ein Schüler gibt einen Term f(x) ein und zeichnet seinen Graphen, wählt eine von sechzehn Änderungen (Verschieben, Strecken, Stauchen, Spiegeln, |f|, f(|x|), f+h, f−h, f·h, f/h) und stellt ihren Betrag mit einer Bildlaufleiste ein. Kurvilo zeigt die neue Funktion g abstrakt und als konkreten Term, zeichnet sie in dasselbe Koordinatensystem und führt ein Protokoll aller gezeichneten Terme.</source>
        <translation>Kurvilo is a teaching program for function graphs in school. A pupil types a term f(x) and draws its graph, picks one of sixteen changes (shifts, stretches, mirrorings, |f|, f(|x|), f+h, f−h, f·h, f/h) and sets the amount with a scroll bar. Kurvilo shows the new function g abstractly and as a concrete term, draws it in the same coordinate system and keeps a log of every drawn term.</translation>
    </message>
    <message>
        <source>Ohne Angaben öffnet Kurvilo seine Fenster. Die Sprache ist Deutsch oder Englisch, nach der Sprache des Systems oder nach --lang. Wie Kurvilo bedient wird, sagt die Hilfe im Programm (Menü &quot;Info&quot;, &quot;Hilfe&quot;).</source>
        <translation>Without arguments Kurvilo opens its windows. It speaks German or English, as the system&apos;s language or --lang asks. The help in the program (menu &quot;Info&quot;, &quot;Help&quot;) tells how to use it.</translation>
    </message>
    <message>
        <source>Die Optionen, die jedes Qt-Programm kennt (-platform offscreen, -style fusion ...), gelten auch hier.</source>
        <translation>The options that every Qt program knows (-platform offscreen, -style fusion ...) work here too.</translation>
    </message>
    <message>
        <source>0, wenn alles gelang; 1, wenn eine Angabe falsch ist oder eine Datei nicht gelesen oder geschrieben werden kann. Der Grund steht dann auf der Standardfehlerausgabe.</source>
        <translation>0 when everything succeeded; 1 when an argument is wrong or a file cannot be read or written. The reason is then written to standard error.</translation>
    </message>
    <message>
        <source>eine Sitzung: die Terme, die Änderung, der Bereich, das Protokoll und das Bild (UTF-8-JSON)</source>
        <translation>a session: the terms, the change, the ranges, the log and the picture (UTF-8 JSON)</translation>
    </message>
    <message>
        <source>die Einstellungen: die Lage der Fenster, die zuletzt geöffneten Sitzungen und die Schalter der Menüs</source>
        <translation>the settings: where the windows stand, the sessions opened last and the menus&apos; check marks</translation>
    </message>
    <message>
        <source>Die Hilfe im Programm; die Seite des Projekts: %1</source>
        <translation>The help in the program; the project&apos;s page: %1</translation>
    </message>
    <message>
        <source>kurvilo --runde NUMMER [--niveau GRUPPE,...] [--pdf DATEI.pdf]</source>
        <translation>kurvilo --runde NUMBER [--niveau GROUP,...] [--pdf FILE.pdf]</translation>
    </message>
    <message>
        <source>schreibt die zehn Aufgaben der Übungsrunde
(mit --pdf als Arbeitsblatt: Aufgaben und Lösungen)</source>
        <translation>writes the ten tasks of the practice round
(with --pdf as a worksheet: tasks and solutions)</translation>
    </message>
    <message>
        <source>DATEI.pdf</source>
        <translation>FILE.pdf</translation>
    </message>
    <message>
        <source>schreibt die Übungsrunde zu --runde als Arbeitsblatt in die
PDF-Datei: Seite 1 die Aufgaben mit ihren Bildern, Seite 2
die Lösungen, beide mit Rundennummer und Gruppen</source>
        <translation>writes the practice round of --runde as a worksheet to the
PDF file: page 1 the tasks with their pictures, page 2 the
solutions, both headed with the round number and groups</translation>
    </message>
    <message>
        <source>kurvilo --weg TERM ÄNDERUNG[:BETRAG] ...</source>
        <translation>kurvilo --weg TERM CHANGE[:AMOUNT] ...</translation>
    </message>
    <message>
        <source>schreibt den Weg der Änderungen von TERM aus</source>
        <translation>writes the way of the changes from TERM</translation>
    </message>
    <message>
        <source>TERM ÄNDERUNG[:BETRAG] ...</source>
        <translation>TERM CHANGE[:AMOUNT] ...</translation>
    </message>
    <message>
        <source>die Änderungen nacheinander auf TERM (f₀) angewandt, ein Schritt
je Zeile: Nummer, Änderung, Betrag, f_k durch f₀ und als Term,
durch Tabulatoren getrennt; zuletzt der ganze Weg in einer
Formel. Die Änderungen heißen wie in Sitzungen, zum Beispiel
nach-rechts:2 y-strecken:3 nach-oben:1 spiegeln-x-achse
summe:sin(x)</source>
        <translation>the changes applied to TERM (f₀) one after the other, one step
a line: number, change, amount, f_k in terms of f₀ and as a
term, separated by tabs; last the whole way in one formula.
The changes have their names from session files, for example
nach-rechts:2 y-strecken:3 nach-oben:1 spiegeln-x-achse
summe:sin(x)</translation>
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
    <name>ValueTableDialog</name>
    <message>
        <source>Wertetabelle</source>
        <translation>Value table</translation>
    </message>
    <message>
        <source>&amp;Schrittweite:</source>
        <translation>&amp;Step:</translation>
    </message>
    <message>
        <source>&amp;Berechnen</source>
        <translation>C&amp;alculate</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Schl&amp;ießen</source>
        <translation>C&amp;lose</translation>
    </message>
</context>
<context>
    <name>WayCommand</name>
    <message>
        <source>Aufruf: kurvilo --weg TERM ÄNDERUNG[:BETRAG] ...</source>
        <translation>Usage: kurvilo --weg TERM CHANGE[:AMOUNT] ...</translation>
    </message>
    <message>
        <source>Die Änderung %1 gibt es nicht; es gibt: %2.</source>
        <translation>There is no change %1; there are: %2.</translation>
    </message>
    <message>
        <source>Zu %1 gehört ein Betrag: %1:BETRAG, zum Beispiel %1:%2.</source>
        <translation>%1 needs an amount: %1:AMOUNT, for example %1:%2.</translation>
    </message>
    <message>
        <source>von %1 bis %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>Der Betrag %1 von %2 ist keine Zahl; erlaubt ist %3.</source>
        <translation>The amount %1 of %2 is not a number; allowed is %3.</translation>
    </message>
    <message>
        <source>Der Betrag %1 von %2 liegt nicht im Bereich %3.</source>
        <translation>The amount %1 of %2 is not in the range %3.</translation>
    </message>
    <message>
        <source>Zu %1 gehört eine zweite Funktion: %1:TERM, zum Beispiel %1:sin(x).</source>
        <translation>%1 needs a second function: %1:TERM, for example %1:sin(x).</translation>
    </message>
    <message>
        <source>Die Änderung %1 hat keinen Betrag: nur %1.</source>
        <translation>The change %1 takes no amount: just %1.</translation>
    </message>
    <message>
        <source>Der Term f₀ ist leer.</source>
        <translation>The term f₀ is empty.</translation>
    </message>
    <message>
        <source>Ein Weg hat höchstens %1 Schritte.</source>
        <translation>A way has at most %1 steps.</translation>
    </message>
    <message>
        <source>Schritt %1: </source>
        <translation>Step %1: </translation>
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
    <message>
        <source>Kurvilo – Übungsrunde</source>
        <translation>Kurvilo – Practice round</translation>
    </message>
    <message>
        <source>Welche Änderung?</source>
        <translation>Which change?</translation>
    </message>
    <message>
        <source>Aufgabe %1</source>
        <translation>Task %1</translation>
    </message>
    <message>
        <source>Kurvilo – Lösungen</source>
        <translation>Kurvilo – Solutions</translation>
    </message>
    <message>
        <source>Weg der Änderungen</source>
        <translation>Way of the changes</translation>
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
