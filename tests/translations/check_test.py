#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""translations.py check on made-up sources: passes a finished translation and names each
kind of fault (a text without translation, an engine text without one, a text the sources
dropped, a lost placeholder, a lost mnemonic, a tr() that finds no translation at run
time)."""
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

SCRIPT, LUPDATE = sys.argv[1], sys.argv[2]

GOOD = [("W", "&Datei", "&File"), ("W", "%1 von %2 richtig", "%1 of %2 correct")]

# (name, texts in the code, entries of the .ts, what the check must say or None for passing)
CASES = [
    ("finished", GOOD, GOOD, None),
    ("new text", GOOD + [("W", "Neu", None)], GOOD, '"Neu": not translated'),
    ("engine text", GOOD + [("engine", "Syntaxfehler !", None)], GOOD,
     '"Syntaxfehler !": not translated'),
    ("dropped text", GOOD, GOOD + [("W", "Alt", "Old")], '"Alt": no longer in the sources'),
    ("placeholder lost", [("W", "%1 Dateien", None)], [("W", "%1 Dateien", "files")],
     "placeholders differ"),
    ("mnemonic lost", [("W", "&Ansicht", None)], [("W", "&Ansicht", "View")],
     "mnemonic (&) differs"),
    ("tr() without Q_OBJECT", [("class", "Hallo", None)], [("A", "Hallo", "Hello")],
     "lacks Q_OBJECT"),
]


def code(texts):
    lines = ["#define KURVILO_TEXT(context, text) text"]
    for context, source, _ in texts:
        if context == "class":
            lines.append('class A : public QObject { void f(); };')
            lines.append('void A::f() { tr("%s"); }' % source)
        elif context == "engine":
            lines.append('const char* t%d = KURVILO_TEXT("engine", "%s");' % (len(lines), source))
        else:
            lines.append('QString t%d = QCoreApplication::translate("%s", "%s");'
                         % (len(lines), context, source))
    return "\n".join(lines) + "\n"


def ts(entries):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
           '<TS version="2.1" language="en">']
    for context, source, translation in entries:
        out += ["<context>", "<name>%s</name>" % context, "<message>",
                "<source>%s</source>" % escape(source),
                "<translation>%s</translation>" % escape(translation), "</message>", "</context>"]
    return "\n".join(out + ["</TS>"]) + "\n"


failures = 0
for name, texts, entries, expected in CASES:
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "src"))
        os.makedirs(os.path.join(root, "translations"))
        with open(os.path.join(root, "src", "a.cpp"), "w") as f:
            f.write(code(texts))
        with open(os.path.join(root, "translations", "kurvilo_en.ts"), "w") as f:
            f.write(ts(entries))
        run = subprocess.run([sys.executable, SCRIPT, "check", "--lupdate", LUPDATE,
                              "--source", root], capture_output=True, text=True)
        if expected is None:
            ok = run.returncode == 0
        else:
            ok = run.returncode == 1 and expected in run.stdout
        if not ok:
            failures += 1
            print("FAIL %s: exit %d, want %r\n%s%s" % (name, run.returncode, expected,
                                                     run.stdout, run.stderr))
        else:
            print("ok   %s" % name)
sys.exit(1 if failures else 0)
