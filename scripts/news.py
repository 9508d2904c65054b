#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The release notes of NEWS.md, written for the software centres and for the Debian package.

  news.py --news NEWS.md --version V --maintainer "NAME <ADDRESS>"
          --releases RELEASES.xml --changelog changelog.gz
      prints the release day of version V (YYYY-MM-DD), writes the AppStream <release>
      elements of every version (newest first, each with its notes as its description) to
      RELEASES.xml and the Debian changelog, one entry per version, compressed as
      `gzip -9n` does, to changelog.gz. Fails (exit code 1, the reason on stderr) when the
      newest version of NEWS.md is not V, or when NEWS.md is not written as its
      introduction says.

NEWS.md: `## Kurvilo VERSION (YYYY-MM-DD)` begins a version; its notes are paragraphs,
lists of `- ` items (continued by indented lines) and `### ` headings, separated by blank
lines. What stands before the first version is the file's own introduction.
"""
import argparse
import datetime
import email.utils
import gzip
import re
import sys
import textwrap
from xml.sax.saxutils import escape

VERSION = re.compile(r"## Kurvilo (\S+) \((\d{4})-(\d{2})-(\d{2})\)$")


class NewsError(Exception):
    pass


def plain(text):
    """Markdown's code marks are left out: both readers show plain text."""
    return " ".join(text.replace("`", "").split())


def parse(text):
    """[(version, date, [("p"|"h"|"li", text), ...]), ...] in the file's order."""
    versions = []
    notes = None
    for number, line in enumerate(text.splitlines(), 1):
        where = "NEWS.md line %d" % number
        if line.startswith("## "):
            m = VERSION.match(line)
            if not m:
                raise NewsError("%s: a version is \"## Kurvilo VERSION (YYYY-MM-DD)\", not %r"
                                % (where, line))
            try:
                date = datetime.date(int(m[2]), int(m[3]), int(m[4]))
            except ValueError as e:
                raise NewsError("%s: %s" % (where, e))
            notes = []
            versions.append((m[1], date, notes))
            continue
        if notes is None:
            continue
        if not line.strip():
            notes.append(None)  # a blank line ends a paragraph or an item
        elif line.startswith("### "):
            notes.append(("h", line[4:]))
        elif line.startswith("- "):
            notes.append(("li", line[2:]))
        elif line.startswith(" ") and notes and notes[-1] and notes[-1][0] == "li":
            notes[-1] = ("li", notes[-1][1] + " " + line)
        elif line.startswith(("#", " ", "*", "+")):
            raise NewsError("%s: not a paragraph, a \"- \" item or a \"###\" heading: %r"
                            % (where, line))
        elif notes and notes[-1] and notes[-1][0] == "p":
            notes[-1] = ("p", notes[-1][1] + " " + line)
        else:
            notes.append(("p", line))
    result = []
    for version, date, raw in versions:
        kept = [(kind, plain(text)) for kind, text in filter(None, raw)]
        if not kept:
            raise NewsError("NEWS.md: version %s has no notes" % version)
        result.append((version, date, kept))
    if not result:
        raise NewsError("NEWS.md names no version (\"## Kurvilo VERSION (YYYY-MM-DD)\")")
    return result


def appstream(versions):
    out = []
    for version, date, notes in versions:
        out.append('    <release version="%s" date="%s">' % (escape(version), date.isoformat()))
        out.append("      <description>")
        in_list = False
        for kind, text in notes:
            if in_list and kind != "li":
                out.append("        </ul>")
                in_list = False
            if kind == "li":
                if not in_list:
                    out.append("        <ul>")
                    in_list = True
                out.append("          <li>%s</li>" % escape(text))
            else:
                out.append("        <p>%s</p>" % escape(text))
        if in_list:
            out.append("        </ul>")
        out.append("      </description>")
        out.append("    </release>")
    return "\n".join(out) + "\n"


def debian(versions, maintainer):
    out = []
    for version, date, notes in versions:
        out.append("kurvilo (%s) stable; urgency=medium" % version)
        out.append("")
        in_group = False
        for kind, text in notes:
            if kind == "h":
                text += ":"
                in_group = True
            if kind == "li" and in_group:
                first, rest = "    - ", "      "
            else:
                first, rest = "  * ", "    "
            out += textwrap.wrap(text, 79, initial_indent=first, subsequent_indent=rest,
                                 break_long_words=False, break_on_hyphens=False)
        noon = datetime.datetime(date.year, date.month, date.day, 12,
                                 tzinfo=datetime.timezone.utc)
        out.append("")
        out.append(" -- %s  %s" % (maintainer, email.utils.format_datetime(noon)))
        out.append("")
    return "\n".join(out[:-1]) + "\n"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--news", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--maintainer", required=True)
    ap.add_argument("--releases", required=True)
    ap.add_argument("--changelog", required=True)
    args = ap.parse_args()
    try:
        with open(args.news, encoding="utf-8") as f:
            versions = parse(f.read())
        if versions[0][0] != args.version:
            raise NewsError("NEWS.md: its newest version is %s, the project's is %s; the new "
                            "version needs its notes first" % (versions[0][0], args.version))
    except (NewsError, OSError, UnicodeDecodeError) as e:
        print("news.py: %s" % e, file=sys.stderr)
        return 1
    with open(args.releases, "w", encoding="utf-8") as f:
        f.write(appstream(versions))
    with open(args.changelog, "wb") as f:
        f.write(gzip.compress(debian(versions, args.maintainer).encode("utf-8"), 9, mtime=0))
    print(versions[0][1].isoformat(), end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
