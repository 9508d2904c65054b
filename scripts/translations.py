#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The translations in translations/ and the texts of the sources in src/.

  translations.py update --lupdate LUPDATE --source DIR
      brings every translations/kurvilo_*.ts up to date with the sources (lupdate): new
      texts come in unfinished, texts the sources no longer have go.
  translations.py check --lupdate LUPDATE --source DIR
      fails (exit code 1) unless every text of the sources has a finished translation in
      every .ts, the .ts holds no text the sources no longer have, each translation keeps
      the placeholders (%1, %2, ...) and the mnemonic (&) of its text, and lupdate has
      nothing to warn of.
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The engine is plain C++: it marks its texts with KURVILO_TEXT(context, text), which
# lupdate reads as QT_TRANSLATE_NOOP. Locations are left out, so that a .ts changes only
# when a text does.
LUPDATE_OPTIONS = ["-tr-function-alias", "QT_TRANSLATE_NOOP+=KURVILO_TEXT",
                   "-locations", "none", "-silent",
                   "-extensions", "cpp,h"]


def ts_files(source):
    return sorted(glob.glob(os.path.join(source, "translations", "kurvilo_*.ts")))


def lupdate(tool, source, ts, extra=()):
    """Runs lupdate; gives its warnings (a tr() in a class without Q_OBJECT, whose texts
    would not be found at run time), one a line."""
    run = subprocess.run([tool, *LUPDATE_OPTIONS, *extra, os.path.join(source, "src"),
                          "-ts", ts], check=True, capture_output=True, text=True)
    sys.stdout.write(run.stdout)
    return [line for line in run.stderr.splitlines() if line.strip()]


def placeholders(text):
    return sorted(re.findall(r"%\d", text))


def mnemonics(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def full_text(element):
    """The text of a <source> or <translation>, with the characters lupdate writes as
    <byte value="xd"/> (a carriage return, which XML cannot keep)."""
    if element is None:
        return ""
    text = element.text or ""
    for child in element:
        if child.tag == "byte":
            text += chr(int(child.get("value").lstrip("x"), 16))
        text += child.tail or ""
    return text


def problems(ts):
    found = []
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = full_text(message.find("source"))
            translation = message.find("translation")
            if translation is None:
                kind, text = "unfinished", ""
            else:
                kind, text = translation.get("type"), full_text(translation)
            where = "%s: \"%s\"" % (name, source)
            if kind in ("vanished", "obsolete"):
                found.append("%s: no longer in the sources" % where)
            elif kind == "unfinished" or not text:
                found.append("%s: not translated" % where)
            elif placeholders(source) != placeholders(text):
                found.append("%s: the placeholders differ in \"%s\"" % (where, text))
            elif mnemonics(source) != mnemonics(text):
                found.append("%s: the mnemonic (&) differs in \"%s\"" % (where, text))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["update", "check"])
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    files = ts_files(args.source)
    if not files:
        print("no translations/kurvilo_*.ts below %s" % args.source)
        return 1
    if args.mode == "update":
        for ts in files:
            for warning in lupdate(args.lupdate, args.source, ts, ["-no-obsolete"]):
                print("lupdate: %s" % warning)
            print("updated %s" % ts)
        return 0
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for ts in files:
            copy = os.path.join(tmp, os.path.basename(ts))
            shutil.copy(ts, copy)
            for warning in lupdate(args.lupdate, args.source, copy):
                print("lupdate: %s" % warning)
                failed = True
            for problem in problems(copy):
                print("%s: %s" % (os.path.basename(ts), problem))
                failed = True
    if failed:
        print("Translate these texts in Qt Linguist after `make translations`.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
