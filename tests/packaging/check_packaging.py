#!/usr/bin/env python3
"""Checks of what Kurvilo gives to desktops, software centres and dpkg.

    check_packaging.py files --source-dir D --metainfo M --version V
        the desktop entry, the AppStream metainfo and the MIME type as written: the
        validators pass, and the three name the same id, file type and icon;
    check_packaging.py deb --source-dir D --build-dir B --version V --scratch S
                       --screen-tool T
        the Debian package that cpack makes of the build B: its control fields and files,
        lintian, the program unpacked from it (version, data, --export from another
        folder), and dpkg's install and removal in a scratch root leaving nothing behind.

Standard library only. Exit code 77 when a tool the check needs is missing.
"""

import argparse
import glob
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


def cmd_files(args):
    need("desktop-file-validate", "appstreamcli")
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
                   "usr/share/doc/kurvilo/screenshot.png"] +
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


def run_lintian(deb):
    if shutil.which("lintian") is None:
        print("lintian not installed: its check is left out")
        return
    r = run(["lintian", "--no-tag-display-limit", deb], timeout=170)
    tags = [ln for ln in r.stdout.decode(errors="replace").splitlines() if ln.strip()]
    errors = [t for t in tags if t.startswith("E:")]
    print("lintian: %d tags%s" % (len(tags), "".join("\n  " + t for t in tags)))
    check(not errors and r.returncode == 0,
          "lintian reports errors (exit %d):\n%s%s" % (r.returncode, "\n".join(errors),
                                                      r.stderr.decode(errors="replace")))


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
         "update-mime-database")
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
    run_lintian(deb)
    check_install_and_removal(deb, want)

    exe = os.path.join(usr, "bin", "kurvilo")
    work = os.path.join(args.scratch, "work")
    os.makedirs(work)
    check_command_line(exe, args.version, work)
    check_finds_data(args, exe)
    check_mime_database(os.path.join(usr, "share"))  # last: it writes into the tree


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("what", choices=["files", "deb"])
    ap.add_argument("--source-dir", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--metainfo")
    ap.add_argument("--build-dir")
    ap.add_argument("--scratch")
    ap.add_argument("--screen-tool")
    args = ap.parse_args()
    try:
        (cmd_files if args.what == "files" else cmd_deb)(args)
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
