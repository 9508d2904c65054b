# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program's command line as a process, without a display.

    python3 command_line.py CASE PROGRAM

Cases: help, version, export_kinds (PNG, SVG and PDF of one session read back), refusals
(each bad call: a German message on stderr, exit code 1, no output file), no_display (the
export with neither DISPLAY nor QT_QPA_PLATFORM set), points (--punkte) and round (--runde),
each with valid and faulty calls; round_pdf (--runde with --pdf: the worksheet's two pages read
back against --runde, and its refusals); write_failures (an export over a file size limit),
special_files (a FIFO, device or folder as the session), own_input (the output is the
session) and repeated_options (an option given twice). Exit 0 when the case holds.
"""

import json
import os
import resource
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

SESSION = {
    "format": "kurvilo-sitzung",
    "version": 1,
    "f": "x^3-x",
    "h": "",
    "change": "nach-rechts",
    "position": 40,
    "levels": ["einfache-aenderung", "x-ersetzen"],
    "ranges": {"x": [-5, 5], "y": [-5, 5]},
    "log": ["a) f(x) = x^3-x", "b) f(x) = (x-2)^3-(x-2)"],
    "picture": {
        "graphs": [{"term": "x^3-x", "color": "#0000ff", "width": 1},
                   {"term": "(x-2)^3-(x-2)", "color": "#ff0000", "width": 3}],
        "texts": [{"text": "b)", "x": 2.5, "y": 3.0}],
    },
}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(program, args, env=None, timeout=60):
    r = subprocess.run([program] + args, capture_output=True, timeout=timeout,
                       env=env if env is not None else os.environ.copy())
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def png_pixels(path):
    """Width, height and the rows of RGB triples of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "%s is no PNG" % path)
    pos, idat, width = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            check(depth == 8 and color in (2, 6), "unexpected PNG format %d/%d" % (depth, color))
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        prev = line
    return width, height, rows


def write_session(folder, session=None):
    path = os.path.join(folder, "stunde.kurvilo")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(session or SESSION, f)
    return path


def case_help(program, tmp):
    code, out, err = run(program, ["--help"])
    check(code == 0, "--help ended with %d: %s" % (code, err))
    for want in ["kurvilo [DATEI.kurvilo]", "kurvilo --export AUSGABE DATEI.kurvilo",
                 "--size BREITExHÖHE", "kurvilo --help | --version", "das Arbeitsblatt",
                 "kurvilo --punkte TERM [--x VON BIS]", "kurvilo --runde NUMMER [--niveau",
                 "einfache-aenderung, x-ersetzen, betrag, zwei-funktionen"]:
        check(want in out, "--help lacks %r:\n%s" % (want, out))


def case_version(program, tmp):
    code, out, err = run(program, ["--version"])
    check(code == 0 and out == "Kurvilo 4.1\n", "--version gave %d %r %r" % (code, out, err))


def case_export_kinds(program, tmp):
    session = write_session(tmp)
    png = os.path.join(tmp, "bild.png")
    code, _, err = run(program, ["--export", png, session])
    check(code == 0, "PNG export failed: %s" % err)
    width, height, rows = png_pixels(png)
    check((width, height) == (402, 432), "PNG is %dx%d" % (width, height))
    check(rows[0][0] == (0, 0, 0) and rows[431][401] == (0, 0, 0), "no black border")
    check(rows[20][201] == (0, 0, 0), "no y axis at the centre column")
    red = sum(1 for row in rows for p in row if p == (255, 0, 0))
    blue = sum(1 for row in rows for p in row if p == (0, 0, 255))
    check(red > 300 and blue > 100, "graphs missing: %d red, %d blue pixels" % (red, blue))

    code, _, err = run(program, ["--export", os.path.join(tmp, "gross.png"), session,
                                 "--size", "640x360"])
    check(code == 0, "PNG export at a size failed: %s" % err)
    check(png_pixels(os.path.join(tmp, "gross.png"))[:2] == (640, 360), "wrong size")

    svg = os.path.join(tmp, "bild.svg")
    code, _, err = run(program, ["--export", svg, session, "--size", "800x600"])
    check(code == 0, "SVG export failed: %s" % err)
    root = ET.parse(svg).getroot()
    ns = "{http://www.w3.org/2000/svg}"
    check(root.get("viewBox") == "0 0 800 600", "viewBox %r" % root.get("viewBox"))
    strokes = {}
    for group in root.iter(ns + "g"):
        for child in group:
            if child.tag == ns + "path":
                strokes[group.get("stroke")] = strokes.get(group.get("stroke"), 0) + 1
    check(strokes.get("#ff0000") == 1 and strokes.get("#0000ff") == 1,
          "graphs as paths: %r" % strokes)
    texts = [t.text for t in root.iter(ns + "text")]
    check("b)" in texts and "-4" in texts, "texts: %r" % texts)

    pdf = os.path.join(tmp, "blatt.pdf")
    code, _, err = run(program, ["--export", pdf, session])
    check(code == 0, "PDF export failed: %s" % err)
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                          check=True).stdout.decode("utf-8")
    for want in ["Kurvilo – Arbeitsblatt", "a) f(x) = x^3-x", "b) f(x) = (x-2)^3-(x-2)",
                 "Verschieben nach rechts: g(x) = f(x-2)", "Aus jedem Punkt P(x | y) von f wird"]:
        check(want in text, "pdftotext lacks %r:\n%s" % (want, text))
    subprocess.run(["pdftoppm", "-r", "30", "-png", "-singlefile", pdf,
                    os.path.join(tmp, "seite")], check=True)
    width, height, _ = png_pixels(os.path.join(tmp, "seite.png"))
    check(abs(width / height - 210 / 297) < 0.01, "page is not A4: %dx%d" % (width, height))


def case_refusals(program, tmp):
    session = write_session(tmp)
    broken = os.path.join(tmp, "kaputt.kurvilo")
    with open(broken, "w") as f:
        f.write("{ kein json")
    os.makedirs(os.path.join(tmp, "anders"))
    other = write_session(os.path.join(tmp, "anders"), dict(SESSION, format="etwas-anderes"))
    blocker = os.path.join(tmp, "datei")
    with open(blocker, "w") as f:
        f.write("x")
    cases = [
        (["--export", os.path.join(tmp, "bild.jpg"), session], "hat keine bekannte Endung"),
        (["--export", os.path.join(tmp, "bild.png"), session, "--size", "0x7"], "Die Größe \"0x7\""),
        (["--export", os.path.join(tmp, "bild.png"), session, "--size", "groß"], "Die Größe"),
        (["--export", os.path.join(tmp, "bild.png"), broken], "ist keine Kurvilo-Sitzung"),
        (["--export", os.path.join(tmp, "bild.svg"), other], "ist keine Kurvilo-Sitzung"),
        (["--export", os.path.join(tmp, "bild.png"), os.path.join(tmp, "fehlt.kurvilo")],
         "fehlt.kurvilo"),
        (["--export", os.path.join(tmp, "fehlt", "bild.png"), session],
         "kann nicht geschrieben werden"),
        (["--export", os.path.join(blocker, "blatt.pdf"), session], "kann nicht geschrieben werden"),
        (["--export", os.path.join(tmp, "bild.png")], "Zu --export gehört eine Sitzung"),
        (["--unbekannt"], "Unbekannte Option"),
    ]
    locked = os.path.join(tmp, "gesperrt")
    os.mkdir(locked)
    os.chmod(locked, 0o500)
    if not os.access(locked, os.W_OK):  # root may write anyway
        cases.append((["--export", os.path.join(locked, "bild.png"), session],
                      "kann nicht geschrieben werden"))
    before = sorted(os.listdir(tmp))
    for args, want in cases:
        code, out, err = run(program, args)
        check(code == 1, "%r ended with %d" % (args, code))
        check(want in err, "%r: stderr lacks %r:\n%s" % (args, want, err))
        check(sorted(os.listdir(tmp)) == before, "%r left %r" % (args, sorted(os.listdir(tmp))))
        check(os.listdir(locked) == [], "%r wrote into the locked folder" % (args,))
    os.chmod(locked, 0o700)


def case_no_display(program, tmp):
    session = write_session(tmp)
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    for name in ["bild.png", "bild.svg", "blatt.pdf"]:
        out = os.path.join(tmp, name)
        code, _, err = run(program, ["--export", out, session], env=env)
        check(code == 0 and os.path.getsize(out) > 0, "%s without a display: %d %s" % (name, code, err))


def limited_file_size(limit):
    """For a child process: its files may not grow past `limit` bytes (EFBIG, as at a
    file system's limit)."""
    def apply():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return apply


def case_write_failures(program, tmp):
    # An export over an old file that cannot be written whole: exit 1, the reason, the old
    # file byte for byte and no temporary file.
    session = write_session(tmp)
    old = b"the old picture\n" * 10
    for name in ["bild.png", "bild.svg", "blatt.pdf"]:
        out = os.path.join(tmp, name)
        with open(out, "wb") as f:
            f.write(old)
        before = sorted(os.listdir(tmp))
        r = subprocess.run([program, "--export", out, session], capture_output=True, timeout=60,
                           preexec_fn=limited_file_size(2000))
        err = r.stderr.decode("utf-8", "replace")
        check(r.returncode == 1, "%s over the size limit ended with %d: %s" % (name, r.returncode, err))
        want = "Die Datei \"%s\" kann nicht geschrieben werden: Die Datei ist zu groß." % out
        check(want in err, "%s: stderr lacks %r:\n%s" % (name, want, err))
        with open(out, "rb") as f:
            check(f.read() == old, "%s: the old file changed" % name)
        check(sorted(os.listdir(tmp)) == before, "%s left %r" % (name, sorted(os.listdir(tmp))))


def case_size_limit_signal(program, tmp):
    # Under a shell's "ulimit -f" the file size limit also sends SIGXFSZ, whose default ends
    # the process: the program must take the limit as a failed write (exit 1, the reason, the
    # old file whole), not be killed by it.
    session = write_session(tmp)
    old = b"the old picture\n" * 10
    out = os.path.join(tmp, "bild.png")
    with open(out, "wb") as f:
        f.write(old)

    def apply():
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_FSIZE, (2000, 2000))

    r = subprocess.run([program, "--export", out, "--size", "800x600", session],
                       capture_output=True, timeout=60, preexec_fn=apply)
    err = r.stderr.decode("utf-8", "replace")
    check(r.returncode == 1, "over the size limit with SIGXFSZ at its default the export "
          "ended with %d: %s" % (r.returncode, err))
    with open(out, "rb") as f:
        check(f.read() == old, "the old file changed")


def case_special_files(program, tmp):
    # A FIFO, a device or a folder as the session: refused at once, nothing written.
    fifo = os.path.join(tmp, "rohr.kurvilo")
    os.mkfifo(fifo)
    out = os.path.join(tmp, "bild.png")
    for path in [fifo, "/dev/zero", tmp]:
        code, _, err = run(program, ["--export", out, path], timeout=20)
        check(code == 1, "%s ended with %d" % (path, code))
        check("kann nicht geöffnet werden" in err, "%s: stderr %r" % (path, err))
        check(not os.path.exists(out), "%s wrote the output" % path)


def case_own_input(program, tmp):
    # The output is the session itself (also through a hard or a symbolic link, or under a
    # picture's name): refused, the session stays byte for byte.
    session = write_session(tmp)
    with open(session, "rb") as f:
        before = f.read()
    hard = os.path.join(tmp, "hart.png")
    os.link(session, hard)
    soft = os.path.join(tmp, "weich.svg")
    os.symlink(session, soft)
    pdf = os.path.join(tmp, "stunde.pdf")
    with open(pdf, "wb") as f:
        f.write(before)
    itself = "ist die Sitzung selbst: Kurvilo überschreibt die Sitzung nicht."
    for out, source, want in [(hard, session, itself), (soft, session, itself), (pdf, pdf, itself),
                              (os.path.join(tmp, ".", "hart.png"), soft, itself),
                              (session, session, "hat keine bekannte Endung")]:
        code, _, err = run(program, ["--export", out, source])
        check(code == 1, "%r onto %r ended with %d" % (out, source, code))
        check(want in err, "%r: stderr lacks %r: %r" % (out, want, err))
        for path in [session, pdf]:
            with open(path, "rb") as f:
                check(f.read() == before, "%r onto %r changed %r" % (out, source, path))
    check(sorted(os.listdir(tmp)) == ["hart.png", "stunde.kurvilo", "stunde.pdf", "weich.svg"],
          "left %r" % sorted(os.listdir(tmp)))


def case_repeated_options(program, tmp):
    session = write_session(tmp)
    a, b = os.path.join(tmp, "a.png"), os.path.join(tmp, "b.png")
    for args, option in [(["--export", a, "--export", b, session], "--export"),
                         (["--export", a, session, "--size", "10x10", "--size", "20x20"], "--size"),
                         (["--lang", "de", "--lang", "en", "--export", a, session], "--lang")]:
        check_refused(program, args, "%s steht zweimal." % option)
        check(sorted(os.listdir(tmp)) == ["stunde.kurvilo"], "%r wrote %r" % (args, os.listdir(tmp)))


def without_display():
    return {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}


def check_refused(program, args, want):
    code, out, err = run(program, args)
    check(code == 1, "%r ended with %d" % (args, code))
    check(out == "", "%r wrote to stdout: %r" % (args, out))
    check(want in err, "%r: stderr lacks %r:\n%s" % (args, want, err))


def case_points(program, tmp):
    # Without a display; the range's start is negative and no option of the program.
    # (The decimal separator is the system's.)
    code, out, err = run(program, ["--punkte", "x^3-3*x", "--x", "-3", "3"], env=without_display())
    check(code == 0 and err == "", "--punkte ended with %d: %r" % (code, err))
    check(out.replace(",", ".").splitlines() ==
          ["Nullstelle\t-1.73205081\t0", "Hochpunkt\t-1\t2", "Nullstelle\t0\t0",
           "y-Achsenabschnitt\t0\t0", "Tiefpunkt\t1\t-2", "Nullstelle\t1.73205081\t0"],
          "--punkte gave %r" % out)
    # The range decides: only the zero at 2 lies in 1..3; Qt's options before it stay Qt's.
    code, out, err = run(program, ["-platform", "offscreen", "--punkte", "x^2-4", "--x", "1", "3"])
    check(code == 0 and out == "Nullstelle\t2\t0\n", "--punkte on 1..3 gave %d %r %r" % (code, out, err))
    check_refused(program, ["--punkte", "x+"], "ist kein gültiger mathematischer Term")
    check_refused(program, ["--punkte", "x^2", "--x", "3", "1"], "kurvilo --punkte TERM [--x VON BIS]")
    check_refused(program, ["--punkte"], "kurvilo --punkte TERM [--x VON BIS]")
    check_refused(program, ["stunde.kurvilo", "--punkte", "x"], "--punkte steht als erste Angabe")


def case_round(program, tmp):
    code, out, err = run(program, ["--runde", "4711"], env=without_display())
    check(code == 0 and err == "", "--runde ended with %d: %r" % (code, err))
    lines = out.splitlines()
    check(len(lines) == 10, "--runde gave %d lines: %r" % (len(lines), out))
    for number, line in enumerate(lines, 1):
        fields = line.split("\t")
        check(len(fields) == 6 and fields[0] == str(number) and all(fields),
              "task line %r" % line)
    check(run(program, ["--runde", "4711"])[1] == out, "the same number gave another round")
    code, simple, err = run(program, ["--runde", "4711", "--niveau", "einfache-aenderung"])
    check(code == 0 and len(simple.splitlines()) == 10, "--niveau gave %d %r" % (code, err))
    check(simple != out, "--niveau did not change the round")
    usage = "Aufruf: kurvilo --runde NUMMER"
    check_refused(program, ["--runde", "vier"], usage)
    check_refused(program, ["--runde"], usage)
    check_refused(program, ["--runde", "5", "--niveau", "bunt"], usage)


def pdf_page(pdf, page):
    r = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), pdf, "-"],
                       capture_output=True, timeout=60)
    check(r.returncode == 0, "pdftotext failed on page %d: %r" % (page, r.stderr))
    # pdftotext breaks a line of text where the page has wide gaps; blanks do not matter.
    return " ".join(r.stdout.decode("utf-8", "replace").split())


def case_round_pdf(program, tmp):
    # The round's worksheet without a display: page 1 the ten tasks, page 2 their solutions,
    # the round's title on both, the same round as --runde prints.
    levels = "einfache-aenderung,zwei-funktionen"
    code, out, err = run(program, ["--runde", "4711", "--niveau", levels])
    check(code == 0, "--runde ended with %d: %r" % (code, err))
    tasks = [line.split("\t") for line in out.splitlines()]
    pdf = os.path.join(tmp, "runde.pdf")
    code, out, err = run(program, ["--runde", "4711", "--pdf", pdf, "--niveau", levels],
                         env=without_display())
    check(code == 0 and out == "" and "kann" not in err, "--pdf ended with %d: %r" % (code, err))
    r = subprocess.run(["pdfinfo", pdf], capture_output=True, timeout=60)
    check(b"Pages:           2" in r.stdout, "not two pages: %r" % r.stdout)
    first, second = pdf_page(pdf, 1), pdf_page(pdf, 2)
    title = "Runde 4711 (Einfache Änderung, Zwei Funktionen)"
    for page in (first, second):
        check(title in page, "a page lacks the round's title: %r" % page)
    check(first.count("Welche Änderung?") == 10, "page 1: %r" % first)
    check(first.count("g(x) =") == 10, "page 1 has no ten lines for g: %r" % first)
    for number, change, amount, abstract, g, f in tasks:
        check("Aufgabe %s" % number in first, "page 1 lacks task %s: %r" % (number, first))
        # The tasks give nothing away.
        check(g not in first and abstract not in first, "page 1 shows task %s's g" % number)
        solution = "%s. " % number
        check(solution in second, "page 2 lacks solution %s" % number)
        tail = second.split(solution, 1)[1]
        check(("%s = %s" % (abstract, g)) in " ".join(tail.split()),
              "page 2: solution %s lacks %r = %r: %r" % (number, abstract, g, tail[:200]))
        if amount.startswith("h(x) = "):
            check(amount in tail.split("g(x)", 1)[0], "solution %s lacks %r" % (number, amount))
        else:
            check((" um " + amount) in tail.split("g(x)", 1)[0].replace(",", "."),
                  "solution %s lacks its amount %r" % (number, amount))
    # Without --niveau: all four groups.
    code, _, err = run(program, ["--runde", "12", "--pdf", pdf])
    check(code == 0 and "Runde 12 (Einfache Änderung, x - Ersetzen, Betrag, Zwei Funktionen)"
          in pdf_page(pdf, 2), "the round without --niveau: %d %r" % (code, err))

    # Bad calls: a German message, exit 1, nothing written and the old file whole.
    usage = "Aufruf: kurvilo --runde NUMMER"
    before = sorted(os.listdir(tmp))
    check_refused(program, ["--runde", "4711", "--pdf"], "Nach --pdf fehlt der Name der PDF-Datei.")
    check_refused(program, ["--runde", "4711", "--pdf", os.path.join(tmp, "runde.png")],
                  "Nach --pdf steht der Name einer PDF-Datei (Endung .pdf)")
    check_refused(program, ["--runde", "null", "--pdf", os.path.join(tmp, "neu.pdf")], usage)
    check_refused(program, ["--runde", "4711", "--pdf", os.path.join(tmp, "a.pdf"), "--pdf",
                            os.path.join(tmp, "b.pdf")], "--pdf steht zweimal.")
    locked = os.path.join(tmp, "gesperrt")
    os.mkdir(locked)
    os.chmod(locked, 0o500)
    if not os.access(locked, os.W_OK):  # root may write anyway
        check_refused(program, ["--runde", "4711", "--pdf", os.path.join(locked, "runde.pdf")],
                      "kann nicht geschrieben werden")
        check(os.listdir(locked) == [], "the locked folder got %r" % os.listdir(locked))
    os.chmod(locked, 0o700)
    os.rmdir(locked)
    with open(pdf, "rb") as f:
        old = f.read()
    r = subprocess.run([program, "--runde", "4711", "--pdf", pdf], capture_output=True,
                       timeout=60, preexec_fn=limited_file_size(2000))
    err = r.stderr.decode("utf-8", "replace")
    check(r.returncode == 1, "over the size limit: %d %s" % (r.returncode, err))
    check(("Die Datei \"%s\" kann nicht geschrieben werden: Die Datei ist zu groß." % pdf) in err,
          "stderr: %r" % err)
    with open(pdf, "rb") as f:
        check(f.read() == old, "the old worksheet changed")
    check(sorted(os.listdir(tmp)) == before, "left %r" % sorted(os.listdir(tmp)))


def main():
    case, program = sys.argv[1], sys.argv[2]
    tmp = tempfile.mkdtemp(prefix="kurvilo-cli-")
    try:
        globals()["case_" + case](program, tmp)
    except Failure as e:
        print("FAILED:", e, file=sys.stderr)
        return 1
    finally:
        for root, dirs, _ in os.walk(tmp):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o700)
        shutil.rmtree(tmp, ignore_errors=True)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
