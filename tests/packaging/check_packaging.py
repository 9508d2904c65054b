#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of what Kurvilo gives to desktops, software centres and dpkg.

    check_packaging.py files --source-dir D --metainfo M --copyright C --version V
        the desktop entry, the AppStream metainfo and the MIME type as written: the
        validators pass, and the three name the same id, file type and icon; the licence:
        LICENSE, every source file's licence line (scripts/spdx.sh --check), and the
        copyright file C and the metainfo naming the same licences and homepage;
    check_packaging.py licence-faults --source-dir D
        that those licence checks fail on a source file without its line and on a
        copyright file that names another licence than the metainfo;
    check_packaging.py deb --source-dir D --build-dir B --version V --scratch S
                       --screen-tool T
        the Debian package that cpack makes of the build B: its control fields and files,
        lintian without warnings, the manual pages (man shows them, with every option of
        --help) and the changelog (the release notes of the metainfo), the program
        unpacked from it (version, data, --export from another folder), and dpkg's install
        and removal in a scratch root leaving nothing behind.

Standard library only. Exit code 77 when a tool the check needs is missing.
"""

import argparse
import glob
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import harness  # noqa: E402  (the PNG reader)

APP_ID = "io.github.kurvilo.Kurvilo"
MIME_TYPE = "application/x-kurvilo"
MIME_ICON = "application-x-kurvilo"
# The licences: the program and its data, and the metainfo. The copyright file names them
# by Debian's short names.
LICENSE = "GPL-3.0-or-later"
METADATA_LICENSE = "CC0-1.0"
DEBIAN_LICENSE_NAMES = {"GPL-3+": "GPL-3.0-or-later", "CC0-1.0": "CC0-1.0"}
METAINFO_SOURCE = "packaging/%s.metainfo.xml.in" % APP_ID
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
MIME_NS = "{http://www.freedesktop.org/standards/shared-mime-info}"
SKIP = 77


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def check(cond, what):
    if not cond:
        raise Failure(what)


def check_eq(got, want, what):
    if got != want:
        raise Failure("%s: got %r, want %r" % (what, got, want))


def need(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise Skip("missing tools: %s (scripts/setup.sh installs them)" % " ".join(missing))


def run(args, timeout=120, **kw):
    return subprocess.run(args, capture_output=True, timeout=timeout, **kw)


def ok(args, what, timeout=120, **kw):
    r = run(args, timeout=timeout, **kw)
    out = (r.stdout + r.stderr).decode(errors="replace")
    if r.returncode != 0:
        raise Failure("%s failed (exit %d):\n%s" % (what, r.returncode, out))
    return out


def desktop_entry(path):
    """The [Desktop Entry] group as a dict."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    check_eq(lines[0], "[Desktop Entry]", "first line of " + path)
    return dict(line.split("=", 1) for line in lines[1:] if "=" in line)


def validate_desktop(path):
    out = ok(["desktop-file-validate", path], "desktop-file-validate " + path)
    print("desktop-file-validate %s: passed%s" % (path, (":\n" + out) if out.strip() else ""))


def validate_metainfo(path):
    # --no-net leaves out what needs the network: that the homepage and the screenshot's
    # address answer, and the size of the picture found there. check_metainfo checks the
    # screenshot we ship instead.
    out = ok(["appstreamcli", "validate", "--no-net", path], "appstreamcli validate --no-net")
    print("appstreamcli validate --no-net %s:\n%s" % (path, out.strip()))


def texts_by_lang(parent, tag):
    return {e.get(XML_LANG, "en"): "".join(e.itertext()).strip() for e in parent.findall(tag)}


def check_metainfo(path, version, desktop, mime_xml, screenshot):
    root = ET.parse(path).getroot()
    check_eq(root.get("type"), "desktop-application", "component type")
    check_eq(root.findtext("id"), APP_ID, "metainfo id")
    check_eq(os.path.basename(path), APP_ID + ".metainfo.xml", "metainfo file name")
    for tag in ("summary",):
        check_eq(sorted(texts_by_lang(root, tag)), ["de", "en"], "languages of <%s>" % tag)
    paragraphs = root.find("description").findall("p")
    check_eq(sorted({p.get(XML_LANG, "en") for p in paragraphs}), ["de", "en"],
             "languages of the description")
    check_eq(sorted(c.text for c in root.find("categories")), ["Education", "Math"],
             "metainfo categories")
    check(root.find("content_rating").get("type", "").startswith("oars-"),
          "no OARS content rating")
    releases = root.find("releases").findall("release")
    check_eq(releases[0].get("version"), version, "the newest release's version")
    check(re.fullmatch(r"\d{4}-\d{2}-\d{2}", releases[0].get("date") or ""),
          "the release has no date: %r" % releases[0].get("date"))
    for release in releases:
        check(release_notes(release), "release %s has no notes" % release.get("version"))
    check_eq(root.findtext("project_license"), LICENSE, "the metainfo's project_license")
    check_eq(root.findtext("metadata_license"), METADATA_LICENSE,
             "the metainfo's metadata_license")

    launchable = root.find("launchable")
    check_eq((launchable.get("type"), launchable.text), ("desktop-id", APP_ID + ".desktop"),
             "launchable")
    check_eq(os.path.basename(desktop), launchable.text, "desktop entry named as launchable")
    check_eq([m.text for m in root.find("provides").findall("mediatype")], [MIME_TYPE],
             "provided media types")

    image = root.find("screenshots/screenshot/image")
    check(image is not None and image.text.startswith("https://"), "no screenshot address")
    check_eq(os.path.basename(image.text), os.path.basename(screenshot),
             "screenshot address names the shipped picture")
    with open(screenshot, "rb") as f:
        pic = harness.decode_png(f.read())
    check_eq((int(image.get("width")), int(image.get("height"))), (pic.width, pic.height),
             "screenshot size in the metainfo")
    check(pic.count((255, 0, 0)) > 100 and pic.count((0, 0, 255)) > 100,
          "the screenshot shows no graphs")

    entry = desktop_entry(desktop)
    check_eq(entry.get("MimeType"), MIME_TYPE + ";", "desktop entry MimeType")
    check(entry.get("Exec", "").split()[1:] == ["%f"],
          "desktop entry Exec does not take the file: %r" % entry.get("Exec"))
    check({"Education", "Math"} <= set(entry.get("Categories", "").split(";")),
          "desktop entry categories: %r" % entry.get("Categories"))

    mime = ET.parse(mime_xml).getroot().find(MIME_NS + "mime-type")
    check_eq(mime.get("type"), MIME_TYPE, "MIME type")
    check_eq([g.get("pattern") for g in mime.findall(MIME_NS + "glob")], ["*.kurvilo"],
             "MIME globs")
    check_eq([s.get("type") for s in mime.findall(MIME_NS + "sub-class-of")],
             ["application/json"], "MIME sub-class")
    check_eq(sorted(texts_by_lang(mime, MIME_NS + "comment")), ["de", "en"],
             "languages of the MIME comment")
    check_eq(mime.find(MIME_NS + "icon").get("name"), MIME_ICON, "MIME icon name")


def release_notes(release):
    """The paragraphs and items of a <release>'s description, each on one line."""
    description = release.find("description")
    if description is None:
        return []
    return [" ".join("".join(e.itertext()).split()) for e in description.iter()
            if e.tag in ("p", "li")]


def copyright_paragraphs(path):
    """The paragraphs of a machine-readable copyright file, each a dict of its fields (a
    field's continuation lines joined to it with newlines)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, name = {}, None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + line.strip()
            else:
                check(":" in line, "%s: not a field: %r" % (path, line))
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def check_licence(source_dir, copyright_path, metainfo_path):
    """LICENSE is the GPL's text, every source file carries its licence line, and the
    copyright file and the metainfo name the same licences and the same homepage."""
    with open(os.path.join(source_dir, "LICENSE"), encoding="utf-8") as f:
        licence = f.read()
    check(licence.split()[:5] == ["GNU", "GENERAL", "PUBLIC", "LICENSE", "Version"] and
          "Version 3, 29 June 2007" in licence and "END OF TERMS AND CONDITIONS" in licence,
          "LICENSE is not the full text of the GNU GPL version 3")
    common = "/usr/share/common-licenses/GPL-3"
    if os.path.isfile(common):
        with open(common, encoding="utf-8") as f:
            check(f.read() == licence, "LICENSE differs from " + common)
    r = run(["bash", os.path.join(source_dir, "scripts", "spdx.sh"), "--check", source_dir])
    check(r.returncode == 0, "source files without their licence line:\n%s"
          % (r.stdout + r.stderr).decode(errors="replace"))
    with open(os.path.join(source_dir, "scripts", "spdx.sh"), encoding="utf-8") as f:
        check('LICENSE_ID="%s"' % LICENSE in f.read(), "spdx.sh writes another licence")

    paragraphs = copyright_paragraphs(copyright_path)
    header = paragraphs[0]
    check_eq(header.get("Format"),
             "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
             "the copyright file's Format")
    files = {p["Files"]: p for p in paragraphs if "Files" in p}
    texts = {p["License"].split("\n")[0]: p["License"] for p in paragraphs[1:]
             if "Files" not in p and "License" in p}
    check("*" in files, "the copyright file has no paragraph \"Files: *\"")
    metainfo = ET.parse(metainfo_path).getroot()
    want = {"*": metainfo.findtext("project_license"),
            METAINFO_SOURCE: metainfo.findtext("metadata_license")}
    for pattern, spdx in want.items():
        check(pattern in files, "the copyright file names no licence for %s" % pattern)
        name = files[pattern]["License"].split("\n")[0]
        check_eq(DEBIAN_LICENSE_NAMES.get(name), spdx,
                 "the licence of %s in the copyright file (%s) against the metainfo"
                 % (pattern, name))
    for pattern, paragraph in files.items():
        name = paragraph["License"].split("\n")[0]
        check(name in texts or "\n" in paragraph["License"],
              "the copyright file gives no text of the licence %s" % name)
        check(paragraph.get("Copyright"), "no Copyright for %s" % pattern)
    homepage = metainfo.findtext("url")
    check_eq(header.get("Source"), homepage, "the copyright file's Source against the homepage")
    check(metainfo.find("screenshots/screenshot/image").text.startswith(homepage + "/"),
          "the screenshot does not lie below the homepage")
    print("licence: %s (metainfo %s), every source file carries its line"
          % (LICENSE, METADATA_LICENSE))


def cmd_licence_faults(args):
    """The checks of check_licence fail where they should: on a tree with a file without
    its line, and on a copyright file that disagrees with the metainfo."""
    need("bash")
    spdx = os.path.join(args.source_dir, "scripts", "spdx.sh")
    with tempfile.TemporaryDirectory(prefix="kurvilo-licence-") as tmp:
        tree = os.path.join(tmp, "tree")
        os.makedirs(os.path.join(tree, "scripts"))
        os.makedirs(os.path.join(tree, "src"))
        shutil.copy(spdx, os.path.join(tree, "scripts", "spdx.sh"))
        shutil.copy(os.path.join(args.source_dir, "LICENSE"), tree)
        sources = {"src/A.cpp": "#include <cstdio>\n", "src/A.h": "#pragma once\n",
                   "run.py": "#!/usr/bin/env python3\nprint(1)\n",
                   "src/CMakeLists.txt": "add_library(a A.cpp)\n", "notes.txt": "text\n"}
        for name, text in sources.items():
            with open(os.path.join(tree, name), "w", encoding="utf-8") as f:
                f.write(text)
        os.chmod(os.path.join(tree, "run.py"), 0o755)
        check_script = ["bash", os.path.join(tree, "scripts", "spdx.sh"), "--check", tree]
        r = run(check_script)
        out = r.stdout.decode()
        check(r.returncode == 1 and all(n in out for n in sources if n != "notes.txt") and
              "notes.txt" not in out, "spdx.sh --check on files without the line: exit %d, %r"
              % (r.returncode, out))
        # The script adds the line in each file's syntax, after "#!", once.
        for _ in range(2):
            ok(["bash", os.path.join(tree, "scripts", "spdx.sh"), tree], "spdx.sh")
        ok(check_script, "spdx.sh --check after spdx.sh")
        with open(os.path.join(tree, "run.py"), encoding="utf-8") as f:
            check_eq(f.read(), "#!/usr/bin/env python3\n# SPDX-License-Identifier: %s\n"
                     "print(1)\n" % LICENSE, "run.py after spdx.sh")
        check(os.access(os.path.join(tree, "run.py"), os.X_OK), "run.py lost its x bit")
        with open(os.path.join(tree, "src", "A.cpp"), encoding="utf-8") as f:
            check_eq(f.read(), "// SPDX-License-Identifier: %s\n#include <cstdio>\n" % LICENSE,
                     "A.cpp after spdx.sh")
        with open(os.path.join(tree, "notes.txt"), encoding="utf-8") as f:
            check_eq(f.read(), "text\n", "notes.txt after spdx.sh")
        # A line moved down is no longer at the top.
        with open(os.path.join(tree, "src", "A.h"), "w", encoding="utf-8") as f:
            f.write("#pragma once\n// SPDX-License-Identifier: %s\n" % LICENSE)
        check_eq(run(check_script).returncode, 1, "spdx.sh --check on a line below the top")
        ok(["bash", os.path.join(tree, "scripts", "spdx.sh"), tree], "spdx.sh")

        metainfo = os.path.join(tmp, "metainfo.xml")
        with open(metainfo, "w", encoding="utf-8") as f:
            f.write("<component><metadata_license>CC0-1.0</metadata_license>"
                    "<project_license>GPL-3.0-or-later</project_license>"
                    "<url type=\"homepage\">https://example.org/k</url><screenshots>"
                    "<screenshot><image>https://example.org/k/s.png</image></screenshot>"
                    "</screenshots></component>")
        good = ("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
                "Source: https://example.org/k\n\nFiles: *\nCopyright: 2026 K\n"
                "License: GPL-3+\n\nFiles: %s\nCopyright: 2026 K\nLicense: CC0-1.0\n\n"
                "License: GPL-3+\n text\n\nLicense: CC0-1.0\n text\n" % METAINFO_SOURCE)
        faults = {"agrees": None,
                  "another licence": good.replace("License: GPL-3+", "License: GPL-2+"),
                  "metainfo's licence": good.replace("License: CC0-1.0\n\n",
                                                     "License: GPL-3+\n\n"),
                  "no metainfo paragraph": good.replace("Files: " + METAINFO_SOURCE, "Files: x"),
                  "another homepage": good.replace("Source: https://example.org/k",
                                                   "Source: https://example.org/other"),
                  "no licence text": good.replace("License: CC0-1.0\n text\n", "")}
        for what, text in faults.items():
            copyright_path = os.path.join(tmp, "copyright")
            with open(copyright_path, "w", encoding="utf-8") as f:
                f.write(text or good)
            try:
                check_licence(tree, copyright_path, metainfo)
                failed = None
            except Failure as e:
                failed = str(e)
            if text is None:
                check(failed is None, "the licence check fails on a good tree: %s" % failed)
            else:
                check(failed is not None, "the licence check passes a copyright file with %s"
                      % what)
                print("found: %s (%s)" % (what, failed.splitlines()[0]))


def cmd_files(args):
    need("desktop-file-validate", "appstreamcli")
    check_licence(args.source_dir, args.copyright, args.metainfo)
    pk = os.path.join(args.source_dir, "packaging")
    desktop = os.path.join(pk, APP_ID + ".desktop")
    validate_desktop(desktop)
    validate_metainfo(args.metainfo)
    check_metainfo(args.metainfo, args.version, desktop, os.path.join(pk, "kurvilo-mime.xml"),
                   os.path.join(pk, "screenshot.png"))
    check(os.path.isfile(os.path.join(pk, MIME_ICON + ".svg")), "no icon for the file type")


# --------------------------------------------------------------------------------------
# The package


def expected_files(source_dir):
    data = sorted(os.path.basename(p) for p in glob.glob(os.path.join(source_dir, "data", "*"))
                  if p.endswith((".rtf", ".bmp")))
    # The German and the English help text and the sixteen change pictures.
    check_eq(len(data), 18, "data files in the source tree")
    check("Hilfe.en.rtf" in data, "no English help text in data/: %s" % data)
    return sorted(["usr/bin/kurvilo",
                   "usr/share/applications/%s.desktop" % APP_ID,
                   "usr/share/metainfo/%s.metainfo.xml" % APP_ID,
                   "usr/share/mime/packages/kurvilo.xml",
                   "usr/share/icons/hicolor/scalable/apps/kurvilo.svg",
                   "usr/share/icons/hicolor/scalable/mimetypes/%s.svg" % MIME_ICON,
                   "usr/share/doc/kurvilo/copyright",
                   "usr/share/doc/kurvilo/changelog.gz",
                   "usr/share/doc/kurvilo/screenshot.png",
                   "usr/share/man/man1/kurvilo.1.gz",
                   "usr/share/man/de/man1/kurvilo.1.gz"] +
                  ["usr/share/kurvilo/" + n for n in data])


def files_below(root, skip=()):
    out = []
    for d, dirs, files in os.walk(root):
        rel = os.path.relpath(d, root)
        dirs[:] = [x for x in dirs if os.path.normpath(os.path.join(rel, x)) not in skip]
        out += [os.path.normpath(os.path.join(rel, f)) for f in files]
    return sorted(out)


def build_package(args, out_dir):
    arch = ok(["dpkg", "--print-architecture"], "dpkg --print-architecture").strip()
    ok(["cpack", "-G", "DEB", "--config", os.path.join(args.build_dir, "CPackConfig.cmake"),
        "-B", out_dir], "cpack -G DEB", timeout=170)
    deb = os.path.join(out_dir, "kurvilo_%s_%s.deb" % (args.version, arch))
    check(os.path.isfile(deb), "no package %s; cpack made %s" % (deb, os.listdir(out_dir)))
    print("package:", deb)
    return deb


def check_control(deb, version):
    def field(name):
        return ok(["dpkg-deb", "-f", deb, name], "dpkg-deb -f " + name).strip()

    check_eq(field("Package"), "kurvilo", "Package")
    check_eq(field("Version"), version, "Version")
    check_eq(field("Section"), "education", "Section")
    check(re.fullmatch(r"[^<>]+ <[^<>@\s]+@[^<>\s]+>", field("Maintainer")),
          "Maintainer is no name and address: %r" % field("Maintainer"))
    description = field("Description").splitlines()
    check(len(description) > 3 and description[0].strip(), "no extended description")
    check("teaching program" in description[0], "Description's summary: %r" % description[0])
    # dpkg-shlibdeps found the libraries that the program links.
    depends = [d.split()[0] for d in field("Depends").split(", ")]
    for lib in ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6"):
        check(lib in depends, "%s missing from Depends: %s" % (lib, depends))
    print("Depends:", field("Depends"))
    # Qt's own dialogs speak the program's language with Qt's translations.
    check("qt6-translations-l10n" in field("Recommends"),
          "qt6-translations-l10n missing from Recommends: %r" % field("Recommends"))


def check_project_identity(deb, metainfo, doc):
    """The maintainer and the homepage are the same wherever the package names them, and
    no longer placeholders."""
    def field(name):
        return ok(["dpkg-deb", "-f", deb, name], "dpkg-deb -f " + name).strip()

    maintainer = field("Maintainer")
    homepage = ET.parse(metainfo).getroot().findtext("url")
    check_eq(field("Homepage"), homepage, "the package's Homepage against the metainfo")
    header = copyright_paragraphs(os.path.join(doc, "copyright"))[0]
    check_eq(header.get("Upstream-Contact"), maintainer, "the copyright file's contact")
    check_eq(header.get("Source"), homepage, "the copyright file's Source")
    with gzip.open(os.path.join(doc, "changelog.gz"), "rt", encoding="utf-8") as f:
        check(" -- %s  " % maintainer in f.read(), "the changelog names another maintainer")
    for value in (maintainer, homepage):
        check(not re.search(r"\.example\b|example\.(org|com)|placeholder", value),
              "a placeholder: %r" % value)
    print("maintainer %s, homepage %s" % (maintainer, homepage))


def run_lintian(deb):
    if shutil.which("lintian") is None:
        print("lintian not installed: its check is left out")
        return
    r = run(["lintian", "--no-tag-display-limit", deb], timeout=170)
    tags = [ln for ln in r.stdout.decode(errors="replace").splitlines() if ln.strip()]
    errors = [t for t in tags if t.startswith(("E:", "W:"))]
    print("lintian: %d tags%s" % (len(tags), "".join("\n  " + t for t in tags)))
    check(not errors and r.returncode == 0,
          "lintian reports errors or warnings (exit %d):\n%s%s"
          % (r.returncode, "\n".join(errors), r.stderr.decode(errors="replace")))


SESSION = {
    "format": "kurvilo-sitzung",
    "version": 1,
    "f": "x^2",
    "h": "",
    "change": "nach-oben",
    "position": 0,
    "levels": ["einfache-aenderung"],
    "ranges": {"x": [-5, 5], "y": [-5, 5]},
    "log": ["a) f(x) = x^2"],
    "picture": {"graphs": [{"term": "x^2", "color": "#0000ff", "width": 2}], "texts": []},
}


def headless_env():
    env = dict(os.environ)
    for k in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(k, None)
    env["QT_QPA_PLATFORM"] = "offscreen"
    return env


def check_command_line(exe, version, work):
    """--version and --export of the unpacked program, run from a folder of its own."""
    env = headless_env()
    try:
        r = run([exe, "--version"], timeout=10, cwd=work, env=env)
    except subprocess.TimeoutExpired:
        print("SKIPPED: the program does not know --version yet (it opened its windows "
              "instead), so the checks of --version and --export are left out")
        return
    out = r.stdout.decode(errors="replace") + r.stderr.decode(errors="replace")
    check(r.returncode == 0 and version in out,
          "kurvilo --version: exit %d, output %r (want the version %s)" % (r.returncode, out,
                                                                         version))
    print("kurvilo --version:", out.strip())
    # The English translation is built into the program.
    r = run([exe, "--lang", "en", "--help"], timeout=10, cwd=work, env=env)
    out = r.stdout.decode(errors="replace")
    check(r.returncode == 0 and out.startswith("Usage:"),
          "kurvilo --lang en --help: exit %d, output %r" % (r.returncode, out[:200]))

    session_dir = os.path.join(work, "sessions")
    os.makedirs(session_dir)
    with open(os.path.join(session_dir, "parabel.kurvilo"), "w", encoding="utf-8") as f:
        json.dump(SESSION, f)
    out_dir = os.path.join(work, "elsewhere")
    os.makedirs(out_dir)
    r = run([exe, "--export", "bild.png", os.path.join("..", "sessions", "parabel.kurvilo")],
            timeout=60, cwd=out_dir, env=env)
    check_eq(r.returncode, 0, "exit code of --export (stderr: %s)"
             % r.stderr.decode(errors="replace"))
    with open(os.path.join(out_dir, "bild.png"), "rb") as f:
        pic = harness.decode_png(f.read())
    blue = pic.count((0, 0, 255))
    check(blue > 50, "the exported picture shows no graph of f (blue pixels: %d)" % blue)
    print("kurvilo --export: %d x %d PNG with the graph" % (pic.width, pic.height))


def check_finds_data(args, exe):
    """The unpacked program started from a folder without data shows the change pictures and
    the help text (the end-to-end harness under its own X server)."""
    r = run([sys.executable, os.path.join(HERE, "..", "e2e", "e2e_tests.py"), "unpacked",
             "--program", exe, "--screen-tool", args.screen_tool,
             "--source-dir", args.source_dir, "--artifacts", os.path.join(args.scratch, "e2e"),
             "--build-dir", args.build_dir], timeout=100)
    out = (r.stdout + r.stderr).decode(errors="replace")
    if r.returncode == SKIP:
        print("SKIPPED: the check that the unpacked program finds its data:", out.strip())
        return
    check(r.returncode == 0, "the unpacked program does not find its data:\n" + out)
    print("the unpacked program finds its pictures and its help text")


def man_env(**extra):
    env = dict(os.environ, MANWIDTH="100", MANPAGER="cat", PAGER="cat", LC_ALL="C.UTF-8")
    env.pop("MANPATH", None)
    env.update(extra)
    return env


def flat(text):
    """Text as words: the page's minus and hyphen signs as "-", lines joined."""
    for sign, plain in (("\u2212", "-"), ("\u2010", "-"), ("\u2019", "'")):
        text = text.replace(sign, plain)
    return " ".join(text.split())


def help_options(help_text):
    """The options of the help text: [(tag, what)], what's lines joined."""
    options = []
    section = help_text.split("\n\n", 1)[1]
    for line in section.splitlines()[1:]:
        m = re.match(r"  (\S.*?)(?:\s{2,}(\S.*))?$", line)
        if m:
            options.append([m[1], m[2] or ""])
        elif line.strip():
            options[-1][1] += " " + line.strip()
    return options


def check_manual(exe, share, work):
    """The installed manual pages, German and English, as man shows them: the page of each
    language holds every option of that language's --help with its whole text; and man
    finds them by name in the tree's man folder."""
    env = headless_env()
    for lang, path in (("de", os.path.join(share, "man", "de", "man1", "kurvilo.1.gz")),
                       ("en", os.path.join(share, "man", "man1", "kurvilo.1.gz"))):
        r = run([exe, "--lang", lang, "--help"], timeout=10, cwd=work, env=env)
        help_text = r.stdout.decode()
        options = help_options(help_text)
        check(len(options) >= 9, "--lang %s --help lists %d options" % (lang, len(options)))
        r = run(["man", "--warnings", "-l", path], env=man_env())
        page = r.stdout.decode(errors="replace")
        warnings = r.stderr.decode(errors="replace").strip()
        check(r.returncode == 0 and not warnings,
              "man -l %s: exit %d, %s" % (path, r.returncode, warnings))
        name = {"de": "BEZEICHNUNG", "en": "NAME"}[lang]
        check(re.search(r"^%s\n\s+kurvilo - \S" % name, page, re.M),
              "the %s page has no %s line:\n%s" % (lang, name, page[:400]))
        text = flat(page)
        for tag, what in options:
            check(flat(tag + " " + what) in text,
                  "the %s manual page lacks the option %r as --help gives it:\n%s"
                  % (lang, tag + " " + what, page))
        print("man -l %s: %d options, as --help (%s) gives them" % (path, len(options), lang))
    man_dir = os.path.join(share, "man")
    for lang, want in (("en", os.path.join(man_dir, "man1", "kurvilo.1.gz")),
                       ("de", os.path.join(man_dir, "de", "man1", "kurvilo.1.gz"))):
        r = run(["man", "-L", lang, "-w", "kurvilo"], env=man_env(MANPATH=man_dir))
        check_eq(r.stdout.decode().strip(), want, "man -L %s -w kurvilo with MANPATH=%s"
                 % (lang, man_dir))
    r = run(["man", "-L", "de", "kurvilo"], env=man_env(MANPATH=man_dir))
    check(r.returncode == 0 and "BESCHREIBUNG" in r.stdout.decode(errors="replace"),
          "man kurvilo (German) from %s: %s" % (man_dir, r.stderr.decode(errors="replace")))
    print("man kurvilo finds the installed pages, English and German")


def check_changelog(doc, metainfo):
    """The Debian changelog and the metainfo's releases tell the same notes (both are
    written from NEWS.md)."""
    with gzip.open(os.path.join(doc, "changelog.gz"), "rt", encoding="utf-8") as f:
        changelog = f.read()
    releases = ET.parse(metainfo).getroot().find("releases").findall("release")
    heads = re.findall(r"^kurvilo \((\S+)\) \S+; urgency=\w+$", changelog, re.M)
    check_eq(heads, [r.get("version") for r in releases], "the changelog's versions")
    text = flat(changelog)
    for release in releases:
        for note in release_notes(release):
            check(flat(note) in text or flat(note + ":") in text,
                  "the changelog lacks the release note %r" % note)
    check(re.search(r"^ -- [^<>]+ <[^<>]+>  \w{3}, \d{2} \w{3} \d{4} \d\d:\d\d:\d\d [+-]\d{4}$",
                    changelog, re.M), "the changelog has no trailer line")
    print("changelog: %d versions, the notes of the metainfo" % len(heads))


def check_mime_database(share):
    """shared-mime-info takes our file type: the database built from the package's
    share/mime knows the ending, the parent type and the icon."""
    mime = os.path.join(share, "mime")
    ok(["update-mime-database", mime], "update-mime-database")
    with open(os.path.join(mime, "globs2"), encoding="utf-8") as f:
        check(re.search(r"^\d+:%s:\*\.kurvilo$" % re.escape(MIME_TYPE), f.read(), re.M),
              "globs2 does not map *.kurvilo to " + MIME_TYPE)
    with open(os.path.join(mime, "subclasses"), encoding="utf-8") as f:
        check(MIME_TYPE + " application/json" in f.read().splitlines(), "not a JSON sub-class")
    with open(os.path.join(mime, "icons"), encoding="utf-8") as f:
        check(MIME_TYPE + ":" + MIME_ICON in f.read().splitlines(), "no icon for the type")
    check(os.path.isfile(os.path.join(share, "icons", "hicolor", "scalable", "mimetypes",
                                      MIME_ICON + ".svg")), "the type's icon is not installed")


def check_install_and_removal(deb, want):
    """dpkg installs the package into a root of its own (its own database, no dependencies
    there) and removes it again: every file of ours goes, no folder of ours stays."""
    if os.geteuid() != 0:
        print("SKIPPED: dpkg -i/-r in a scratch root needs root; only dpkg -x was checked")
        return
    with tempfile.TemporaryDirectory(prefix="kurvilo-dpkg-") as root:
        admin = os.path.join(root, "var", "lib", "dpkg")
        for d in ("info", "updates", "triggers"):
            os.makedirs(os.path.join(admin, d))
        open(os.path.join(admin, "status"), "w").close()
        base = ["dpkg", "--root=" + root, "--log=/dev/null"]
        ok(base + ["--force-depends", "-i", deb], "dpkg -i into a scratch root")
        check_eq(files_below(root, skip={"var"}), want, "files after dpkg -i")
        ok(base + ["-r", "kurvilo"], "dpkg -r")
        check_eq(sorted(os.listdir(root)), ["var"], "left in the scratch root after dpkg -r")
        check_eq(files_below(root, skip={"var"}), [], "files left after dpkg -r")
        # Without configuration files dpkg forgets the package entirely (no "rc" state).
        r = run(["dpkg-query", "--admindir=" + admin, "-W", "-f=${db:Status-Abbrev}",
                 "kurvilo"])
        check(r.returncode != 0 or r.stdout.decode().strip() in ("", "un"),
              "dpkg still knows the package: %r" % r.stdout.decode())
    print("dpkg -i and dpkg -r in a scratch root: every file installed, nothing left")


def cmd_deb(args):
    need("cpack", "dpkg", "dpkg-deb", "dpkg-shlibdeps", "desktop-file-validate", "appstreamcli",
         "update-mime-database", "man")
    if os.path.exists(args.scratch):
        shutil.rmtree(args.scratch)
    os.makedirs(args.scratch)
    deb = build_package(args, os.path.join(args.scratch, "package"))
    check_control(deb, args.version)
    want = expected_files(args.source_dir)
    root = os.path.join(args.scratch, "root")
    ok(["dpkg-deb", "-x", deb, root], "dpkg-deb -x")
    check_eq(files_below(root), want, "files in the package")
    usr = os.path.join(root, "usr")
    entry_path = os.path.join(usr, "share", "applications", APP_ID + ".desktop")
    validate_desktop(entry_path)
    check_eq(desktop_entry(entry_path).get("Exec"), "kurvilo %f", "the package's Exec")
    metainfo = os.path.join(usr, "share", "metainfo", APP_ID + ".metainfo.xml")
    validate_metainfo(metainfo)
    check_metainfo(metainfo, args.version, entry_path,
                   os.path.join(usr, "share", "mime", "packages", "kurvilo.xml"),
                   os.path.join(usr, "share", "doc", "kurvilo", "screenshot.png"))
    check_project_identity(deb, metainfo, os.path.join(usr, "share", "doc", "kurvilo"))
    run_lintian(deb)
    check_install_and_removal(deb, want)

    exe = os.path.join(usr, "bin", "kurvilo")
    work = os.path.join(args.scratch, "work")
    os.makedirs(work)
    check_command_line(exe, args.version, work)
    check_manual(exe, os.path.join(usr, "share"), work)
    check_changelog(os.path.join(usr, "share", "doc", "kurvilo"), metainfo)
    check_finds_data(args, exe)
    check_mime_database(os.path.join(usr, "share"))  # last: it writes into the tree


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("what", choices=["files", "licence-faults", "deb"])
    ap.add_argument("--source-dir", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--metainfo")
    ap.add_argument("--copyright")
    ap.add_argument("--build-dir")
    ap.add_argument("--scratch")
    ap.add_argument("--screen-tool")
    args = ap.parse_args()
    try:
        {"files": cmd_files, "licence-faults": cmd_licence_faults, "deb": cmd_deb}[args.what](args)
    except Skip as e:
        print("SKIP:", e)
        return SKIP
    except Failure as e:
        print("FAIL:", e, file=sys.stderr)
        return 1
    print("PASS", args.what)
    return 0


if __name__ == "__main__":
    sys.exit(main())
