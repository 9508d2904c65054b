#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of Kurvilo: the real program under its own X server, used as a pupil
uses it. Every case is one ctest test:

    e2e_tests.py CASE --program P --screen-tool S --source-dir D --artifacts A

Controls are found by their captions on the screen (in the fonts the windows use) or by
the places of the window layouts; input is real pointer and key events; results are read
from the screen, from the clipboard in a second process (xclip) and from the selection
that a field's text gets when it is selected with the mouse.
"""

import argparse
import os
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no caches in the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import E2EFailure  # noqa: E402

# The fonts of the windows: Arial 13 px in the main window, Arial Narrow 13 px in the
# palette, MS Sans Serif 11 px in the plot and the log window, all mapped to Liberation.
MAIN = ("Liberation Sans", 13, False)
MAIN_BOLD = ("Liberation Sans", 13, True)
PALETTE = ("Liberation Sans Narrow", 13, False)
SMALL = ("Liberation Sans", 11, False)

# The help text's title as Hilfe.rtf gives it (rich text sizes are points, in tenths here).
HELP_HEADING = "Hilfe für Kurvilo"
HELP_HEADING_FONT = ("Liberation Sans", -140, True)

MAIN_TITLE = "Kurvilo 4.1"
PALETTE_TITLE = "Änderung"
PLOT_TITLE = "Koordinatensystem"
LOG_TITLE = "Protokoll"
HELP_TITLE = "Hilfe für Kurvilo ändern"

RED, BLUE, BLACK, WHITE = (255, 0, 0), (0, 0, 255), (0, 0, 0), (255, 255, 255)


def german_locale():
    try:
        out = subprocess.run(["locale", "-a"], capture_output=True, timeout=5).stdout.decode()
    except (OSError, subprocess.SubprocessError):
        return None
    for line in out.split():
        if line.lower() in ("de_de.utf8", "de_de.utf-8"):
            return "de_DE.UTF-8"
    return None


def check(cond, what):
    if not cond:
        raise E2EFailure(what)


def check_eq(got, want, what):
    if got != want:
        raise E2EFailure("%s: got %r, want %r" % (what, got, want))


class Kurvilo:
    """The running program seen from outside: its windows and the controls on them."""

    def __init__(self, s, sep):
        self.s = s
        self.sep = sep  # decimal separator of the locale the program runs in
        self.win = s.wait_windows([MAIN_TITLE, PALETTE_TITLE, PLOT_TITLE, LOG_TITLE])

    def rect(self, title):
        return self.s.geometry(self.win[title])

    # ---- finding and pressing captions

    def find(self, text, font, title, min_score=0.9, timeout=5):
        return self.s.wait_text(text, font, self.rect(title), timeout=timeout,
                                min_score=min_score)

    def shown(self, text, font, title, min_score=0.985):
        return self.s.find_text(text, font, self.rect(title), min_score) is not None

    def press(self, text, font, title, pick=None, timeout=5):
        """Clicks the control with this caption (waiting until the window shows it)."""
        deadline = time.monotonic() + timeout
        while True:
            hits = self.s.find_all(text, font, self.rect(title), 0.9)
            if hits:
                break
            if time.monotonic() > deadline:
                raise E2EFailure("no control %r in %s (best score %.2f)" %
                                 (text, title, self.s.last_score))
            time.sleep(0.1)
        hit = pick(hits) if pick else hits[0]
        self.s.click(hit[0], hit[1])
        return hit

    def expect_label(self, text, font=MAIN_BOLD, title=MAIN_TITLE, timeout=3):
        """The caption is shown in full, exactly (a label that differs in one character or
        is cut off does not match)."""
        deadline = time.monotonic() + timeout
        while True:
            if self.shown(text, font, title):
                return
            if time.monotonic() > deadline:
                raise E2EFailure("%s does not show %r (best score %.3f)" % (title, text,
                                                                            self.s.last_score))
            time.sleep(0.1)

    # ---- the main window

    def menu(self, title, downs):
        """Opens a menu of the main window's menu bar with the mouse and picks the item
        `downs` places down with the keyboard (separators are skipped by the menu)."""
        before = self.s.visible_windows()
        self.press(title, MAIN, MAIN_TITLE, pick=lambda hits: min(hits, key=lambda h: h[1]))
        popup = self.s.wait_new_window(before)
        self.s.key(*(["Down"] * downs), "Return")
        self.s.wait_hidden(popup)

    def f_field_row(self):
        """The screen row of the term field f, which stands beside its label "f(x) =" (the
        field itself spans 44 ... 257 of the window, as the layout gives it)."""
        return self.find("f(x) =", MAIN, MAIN_TITLE)[1]

    def change_picture_rect(self):
        """The picture of the selected change: between the group " Originalfunktion " and
        the labels of g."""
        mx, _, mw, _ = self.rect(MAIN_TITLE)
        top = self.find("Originalfunktion zeichnen", MAIN, MAIN_TITLE)[1] + 20
        bottom = self.find("g(x) =", MAIN_BOLD, MAIN_TITLE, min_score=0.8)[1] - 15
        return mx + 5, top, mw - 10, bottom - top

    def field_text(self, left, right, row):
        """The text of a single-line field, read back through the X selection that the
        field sets when its text is selected by dragging the mouse across it."""
        self.s.mark_clipboard("primary")
        self.s.drag(left, row, right, row, steps=2)
        return self.s.wait_clipboard("UTF8_STRING", selection="primary").decode("utf-8")

    def f_text(self):
        mx, _, _, _ = self.rect(MAIN_TITLE)
        return self.field_text(mx + 47, mx + 44 + 213 - 3, self.f_field_row())

    def type_f(self, text):
        mx, _, _, _ = self.rect(MAIN_TITLE)
        self.s.click(mx + 44 + 213 - 10, self.f_field_row())
        self.s.key("End", "shift+Home", "BackSpace")
        self.s.type(text)

    def scroll_right(self, clicks):
        """Clicks the right arrow of the amount scroll bar, which sits 28 pixels below the
        top of the amount panel whose label "Änderung um ..." is vertically centred in the
        28 pixels from 2 above the panel's top."""
        hit = self.find("Änderung um", MAIN, MAIN_TITLE)
        mx, _, _, _ = self.rect(MAIN_TITLE)
        panel_top = hit[1] - 12
        self.s.click(mx + 11 + 238 - 8, panel_top + 28 + 9, repeat=clicks)
        time.sleep(0.2)

    # ---- the plot window

    def plot_menu_height(self):
        """The height of the plot window's menu bar: the rows above the picture's black top
        border, looked for in a column near the picture's right edge (no menu title there)."""
        x, y, w, h = self.rect(PLOT_TITLE)
        pic = self.s.picture((x + 89, y, w - 89, min(h, 100)))
        col = pic.width - 20
        for row in range(pic.height):
            if pic.pixel(col, row) == BLACK:
                return row
        raise E2EFailure("no top border of the picture below the plot window's menu bar")

    def plot_origin(self):
        x, y, w, h = self.rect(PLOT_TITLE)
        top = self.plot_menu_height()
        # The picture fills the client area right of the panel, below the menu bar.
        return x + 89, y + top, w - 89, h - top

    def plot_menu(self, downs):
        """The picture's popup menu (right click), item `downs` places down."""
        px, py, _, _ = self.plot_origin()
        before = self.s.visible_windows()
        self.s.click(px + 200, py + 300, button=3)
        popup = self.s.wait_new_window(before)
        self.s.key(*(["Down"] * downs), "Return")
        self.s.wait_hidden(popup)

    def range_fields(self):
        x, y, _, _ = self.rect(PLOT_TITLE)
        y += self.plot_menu_height()
        out = []
        for top in (24, 50, 96, 123):  # FlEdXAnf, FlEdXEnd, FlEdyAnf, FlEdyEnd
            out.append(self.field_text(x + 32 + 2, x + 32 + 41 - 2, y + top + 10))
        return out

    def copy_picture(self):
        self.s.mark_clipboard()
        self.press("Kopieren", SMALL, PLOT_TITLE)
        deadline = time.monotonic() + 5
        targets = self.s.clipboard_targets()
        while not any(t.startswith("image/") for t in targets):
            check(time.monotonic() < deadline, "no picture on the clipboard; targets: %s" % targets)
            time.sleep(0.1)
            targets = self.s.clipboard_targets()
        for target, decode in (("image/png", harness.decode_png), ("image/bmp", harness.decode_bmp)):
            if target in targets:
                data = self.s.clipboard(target)
                check(data, "clipboard target %s gives no data" % target)
                return decode(data), targets
        raise E2EFailure("no picture on the clipboard; targets: %s" % targets)

    # ---- the log window

    def copy_log(self):
        self.s.mark_clipboard()
        self.press("Protokoll in die Zwischenablage", SMALL, LOG_TITLE)
        return self.s.wait_clipboard("UTF8_STRING").decode("utf-8")

    # ---- message boxes

    def answer_box(self, title, key="Return", timeout=10):
        box = self.s.window(title, timeout)
        self.s.focus(box)
        self.s.key(key)
        self.s.wait_windows([title], timeout=5, gone=True)
        return box


def world_to_pixel(x, y, w, h, xa=-5.0, xe=5.0, ya=-5.0, ye=5.0):
    sx, sy = w / (xe - xa), h / (ye - ya)
    return int(x * sx - sx * xa), int(sy * ye - y * sy)


# --------------------------------------------------------------------------------------
# The cases


def case_road(s, k):
    """The road of one change, from typing f to taking g over."""
    sep = k.sep
    # Start-up state.
    k.expect_label("g(x) = f(x)")
    k.expect_label("= x^3-x")
    k.expect_label("Änderung um 0" + sep + "00", MAIN)
    check_eq(s.geometry(k.win[PALETTE_TITLE])[2], 156, "palette width with one group")

    # 1. Type f and leave the field: "Originalfunktion zeichnen" takes the focus and draws f.
    k.type_f("x^3-x")
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)

    # Show the group "x - Ersetzen" through the level menu.
    k.menu("Niveau", 3)
    deadline = time.monotonic() + 5
    while s.geometry(k.win[PALETTE_TITLE])[2] != 306:
        check(time.monotonic() < deadline, "the palette did not grow to two groups")
        time.sleep(0.1)

    # 2. Pick "Verschieben nach rechts": the main window shows that change's picture.
    picture_before = s.picture(k.change_picture_rect())
    k.press("Verschieben nach rechts", PALETTE, PALETTE_TITLE)
    deadline = time.monotonic() + 5
    while s.picture(k.change_picture_rect()).rgb == picture_before.rgb:
        check(time.monotonic() < deadline, "the picture of the change did not change")
        time.sleep(0.1)
    k.expect_label("g(x) = f(x)")  # position 0: neutral

    # 3. The scroll bar to position 40: amount 2.
    k.scroll_right(40)
    k.expect_label("Änderung um 2" + sep + "00", MAIN)
    k.expect_label("g(x) = f(x-2)")
    k.expect_label("= (x-2)^3-(x-2)")

    # 4. "zeichnen": the button of the new function, below its two labels.
    label = k.find("g(x) = f(x-2)", MAIN_BOLD, MAIN_TITLE)
    k.press("zeichnen", MAIN, MAIN_TITLE,
            pick=lambda hits: min((h for h in hits if h[1] > label[1] + 20), key=lambda h: h[0]))
    time.sleep(0.3)

    # The plot's bitmap shows g in red where g lies, f in blue, and no red where a shift
    # in the wrong direction would lie.
    pic, _ = k.copy_picture()
    w, h = pic.width, pic.height
    g = lambda x: (x - 2) ** 3 - (x - 2)  # noqa: E731
    f = lambda x: x ** 3 - x  # noqa: E731
    for x in (1.2, 1.5, 2.0, 2.5, 3.0, 3.5):
        px, py = world_to_pixel(x, g(x), w, h)
        check(pic.near(RED, px, py, 3), "no red graph at x=%.1f (pixel %d, %d)" % (x, px, py))
    for x in (-0.5, 0.0, 0.5):
        px, py = world_to_pixel(x, f(x), w, h)
        check(pic.near(BLUE, px, py, 3), "no blue graph of f at x=%.1f" % x)
        check(not pic.near(RED, px, py, 3), "red where only f lies, x=%.1f" % x)
    for x in (-2.0, -3.0):  # f(x+2) would cross the x-axis here
        px, py = world_to_pixel(x, 0.0, w, h)
        check(not pic.near(RED, px, py, 4), "red graph at x=%.1f: g shifted the wrong way" % x)
    # The window shows what the bitmap holds (the changed parts were repainted).
    screen = s.picture(k.plot_origin())
    for x in (1.2, 2.0, 3.0):
        px, py = world_to_pixel(x, g(x), w, h)
        check(screen.near(RED, px, py, 3), "the window does not show g at x=%.1f" % x)

    # 5. The log holds f and g.
    check_eq(k.copy_log(), "a) f(x) = x^3-x\r\nb) f(x) = (x-2)^3-(x-2)\r\n", "log text")

    # 6. "Änderung übernehmen" puts g into the f field; the labels keep the previous g.
    k.press("Änderung übernehmen", MAIN, MAIN_TITLE)
    time.sleep(0.2)
    check_eq(k.f_text(), "(x-2)^3-(x-2)", "f field after taking the change over")
    k.expect_label("g(x) = f(x-2)")

    # The five windows after the road, with the help window open, as an artefact.
    k.menu("Info", 1)
    s.window(HELP_TITLE)
    time.sleep(0.5)
    s.shot(os.path.join(s.artifacts, "road.png"))
    s.close_window(s.window(HELP_TITLE))
    s.wait_windows([HELP_TITLE], gone=True)
    s.check_alive()


def case_keyboard_road(s, k):
    """The road of one change with the keys alone, as a pupil without a mouse goes it: no
    pointer event at all, only key presses (the letters underlined in the captions, Tab, the
    arrows, Enter and F6 from window to window)."""
    sep = k.sep

    def focused():
        # The main window's title gains " *" once the session is changed.
        title = s.xdo("getwindowfocus", "getwindowname", check=False).strip()
        return MAIN_TITLE if title.startswith(MAIN_TITLE + " ") else title

    def keys_to(title, *keys):
        s.key(*keys)
        deadline = time.monotonic() + 5
        while focused() != title:
            check(time.monotonic() < deadline,
                  "%s did not take the keys after %s (focus: %r)" % (title, keys, focused()))
            time.sleep(0.05)

    # The keyboard starts in the main window, as a window manager gives it the first window.
    s.focus(k.win[MAIN_TITLE])
    check_eq(focused(), MAIN_TITLE, "window with the keys at start")

    # 1. f(x) by its label's letter, then "Originalfunktion zeichnen".
    s.key("alt+f", "End", "shift+Home", "BackSpace")
    s.type("x^2")
    s.key("alt+o")
    k.expect_label("= x^2")

    # The level "x - Ersetzen" through the menu "Niveau".
    s.key("alt+n", "x")
    deadline = time.monotonic() + 5
    while s.geometry(k.win[PALETTE_TITLE])[2] != 306:
        check(time.monotonic() < deadline, "the palette did not grow to two groups")
        time.sleep(0.1)

    # 2. F6 to the palette, "Verschieben nach rechts" by its letter.
    keys_to(PALETTE_TITLE, "F6")
    s.key("alt+r")
    k.expect_label("g(x) = f(x)")  # chosen, still at amount 0

    # 3. Back to the main window; Tab from f to the amount bar, one step with the arrow, then
    # Enter and the exact amount.
    keys_to(MAIN_TITLE, "shift+F6")
    s.key("alt+f", *(["Tab"] * 5), "Right")
    k.expect_label("Änderung um 0" + sep + "05", MAIN)
    s.key("Return")
    s.type("2")
    s.key("Return")
    k.expect_label("Änderung um 2" + sep + "00", MAIN)
    k.expect_label("g(x) = f(x-2)")
    k.expect_label("= (x-2)^2")

    # 4. g drawn ("zeichnen"), 5. taken over ("Änderung übernehmen"), f drawn again.
    s.key("alt+z")
    time.sleep(0.2)
    s.key("alt+d")
    time.sleep(0.2)
    s.key("alt+o")
    time.sleep(0.2)

    # 6. Shift+F6 from the main window goes back round to the log; its letter copies it.
    keys_to(LOG_TITLE, "shift+F6")
    s.mark_clipboard()
    s.key("alt+z")
    text = s.wait_clipboard("UTF8_STRING").decode("utf-8")
    check_eq(text, "a) f(x) = x^2\r\nb) f(x) = (x-2)^2\r\nc) f(x) = (x-2)^2\r\n",
             "log copied by keys (f, g, and the f taken over)")
    s.check_alive()


def case_zoom(s, k):
    """A band dragged on the picture zooms; the popup menu doubles and resets the range."""
    sep = k.sep
    check_eq(k.range_fields(), ["-5", "5", "-5", "5"], "range fields at start")
    px, py, pw, ph = k.plot_origin()
    check_eq((pw, ph), (402, 432), "picture size at the window's design size")
    band = (px + 241, py + 129, px + 321, py + 216)
    s.drag(*band)
    time.sleep(0.3)
    zoomed = ["0" + sep + "995", "2" + sep + "99", "0", "2" + sep + "01"]
    check_eq(k.range_fields(), zoomed, "range fields after the zoom")

    # A band narrower than 0.1 world units (15 pixels of 0.005): the range message, then
    # the default ranges.
    s.drag(px + 100, py + 100, px + 115, py + 200)
    k.answer_box("Information")
    time.sleep(0.3)
    check_eq(k.range_fields(), ["-5", "5", "-5", "5"], "range fields after a too small band")

    # "Bereich verdoppeln" from the picture's popup menu: the view scaled about the origin.
    s.drag(*band)
    time.sleep(0.3)
    check_eq(k.range_fields(), zoomed, "range fields after the second zoom")
    k.plot_menu(2)
    check_eq(k.range_fields(), ["1" + sep + "99", "5" + sep + "97", "0", "4" + sep + "03"],
             "range fields after doubling")

    # "Standardwerte".
    k.plot_menu(1)
    check_eq(k.range_fields(), ["-5", "5", "-5", "5"], "range fields after Standardwerte")
    s.check_alive()


def case_copy_picture(s, k):
    """"Kopieren" puts the plot's bitmap, and nothing else, on the clipboard."""
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    time.sleep(0.3)
    pic, targets = k.copy_picture()
    check(not any(t.startswith("text/") or t in ("STRING", "UTF8_STRING") for t in targets),
          "the clipboard holds text beside the picture: %s" % targets)
    _, _, pw, ph = k.plot_origin()
    check_eq((pic.width, pic.height), (pw, ph), "size of the copied picture")
    w, h = pic.width, pic.height
    # White picture with a one-pixel black border, the axes through the origin.
    check_eq(pic.pixel(0, 0), BLACK, "border pixel")
    check_eq(pic.pixel(w // 4, 3), WHITE, "background pixel")
    ox, oy = world_to_pixel(0, 0, w, h)
    check_eq(pic.pixel(ox, h // 4 + 3), BLACK, "y-axis pixel")
    check_eq(pic.pixel(w // 4 + 3, oy), BLACK, "x-axis pixel")
    # f = x^3-x in blue.
    for x in (-1.5, -0.5, 0.5, 1.5):
        px, py = world_to_pixel(x, x ** 3 - x, w, h)
        check(pic.near(BLUE, px, py, 2), "no blue graph of f at x=%.1f" % x)
    with open(os.path.join(s.artifacts, "copy_picture.png"), "wb") as out:
        out.write(s.clipboard("image/png") or b"")

    # The window made larger: the picture follows it and is drawn anew (empty frame).
    plot = k.win[PLOT_TITLE]
    menu = k.plot_menu_height()
    s.xdo("windowsize", "--sync", plot, 600, 500 + menu, check=False)
    deadline = time.monotonic() + 5
    while s.geometry(plot)[2:] != (600, 500 + menu):
        check(time.monotonic() < deadline, "the plot window did not take the size 600 x 500")
        time.sleep(0.1)
    time.sleep(0.3)
    pic, _ = k.copy_picture()
    check_eq((pic.width, pic.height), (600 - 89, 500), "picture size after the resize")
    px, py = world_to_pixel(0.5, 0.5 ** 3 - 0.5, pic.width, pic.height)
    check(not pic.near(BLUE, px, py, 3), "the graph of f survived the resize")
    ox, oy = world_to_pixel(0, 0, pic.width, pic.height)
    check_eq(pic.pixel(ox, pic.height // 4 + 3), BLACK, "y-axis pixel after the resize")


def dark_pixels(pic, x0, y0, x1, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if sum(pic.pixel(x, y)) < 150)


def case_drop_label(s, k):
    """A log entry dragged onto the plot writes its label (left button) or the whole entry
    (right button) where it is dropped."""
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    time.sleep(0.2)
    lx, ly, _, _ = k.rect(LOG_TITLE)
    px, py, _, _ = k.plot_origin()
    before, _ = k.copy_picture()
    # The drop points lie in empty parts of the frame (no axis, no graph of f).
    s.drag(lx + 30, ly + 7, px + 40, py + 50, steps=10)
    time.sleep(0.3)
    s.drag(lx + 30, ly + 7, px + 40, py + 330, button=3, steps=10)
    time.sleep(0.3)
    after, _ = k.copy_picture()
    check(dark_pixels(after, 40, 50, 60, 65) > dark_pixels(before, 40, 50, 60, 65) + 10,
          "no label written at the left-button drop")
    check(dark_pixels(after, 62, 50, 110, 65) <= dark_pixels(before, 62, 50, 110, 65) + 2,
          "more than the label written at the left-button drop")
    check(dark_pixels(after, 80, 330, 130, 345) > dark_pixels(before, 80, 330, 130, 345) + 10,
          "the right-button drop did not write the whole entry")
    with open(os.path.join(s.artifacts, "drop_label.png"), "wb") as out:
        out.write(s.clipboard("image/png") or b"")
    s.check_alive()


def case_copy_log(s, k):
    """The log copied as text, read back by a second process; undo changes it."""
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    k.type_f("x^2-1")
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    time.sleep(0.2)
    check_eq(k.copy_log(), "a) f(x) = x^3-x\r\nb) f(x) = x^2-1\r\n", "log text")
    k.press("Rückgängig", SMALL, LOG_TITLE)
    time.sleep(0.2)
    check_eq(k.copy_log(), "a) f(x) = x^3-x\r\n", "log text after Rückgängig")
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    time.sleep(0.2)
    check_eq(k.copy_log(), "a) f(x) = x^3-x\r\nb) f(x) = x^2-1\r\n", "log text after drawing again")


def case_help(s, k):
    """Info › Hilfe opens the help window with the text of Hilfe.rtf; its close box closes it."""
    k.menu("Info", 1)
    help_win = s.window(HELP_TITLE)
    time.sleep(0.5)
    rect = s.geometry(help_win)
    # Centred on the screen.
    check(abs(rect[0] + rect[2] / 2 - harness.SCREEN_W / 2) <= 2 and
          abs(rect[1] + rect[3] / 2 - harness.SCREEN_H / 2) <= 2,
          "help window not centred: %s" % (rect,))
    check(s.find_text("RichEdit1", SMALL, rect, 0.95) is None,
          "the help window shows its placeholder instead of Hilfe.rtf")
    # The title of Hilfe.rtf, bold Arial 14 pt, and the start of its first paragraph.
    s.wait_text(HELP_HEADING, HELP_HEADING_FONT, rect, min_score=0.95)
    s.wait_text("Mit Kurvilo siehst du", SMALL, rect, min_score=0.95)
    pic = s.picture(rect)
    dark = sum(1 for y in range(0, pic.height, 2) for x in range(0, pic.width, 2)
               if sum(pic.pixel(x, y)) < 200)
    check(dark > 500, "the help window shows (almost) no text: %d dark sample pixels" % dark)
    s.shot(os.path.join(s.artifacts, "help.png"), rect)
    s.close_window(help_win)
    s.wait_windows([HELP_TITLE], gone=True)
    # The main window answers again after the modal window.
    k.menu("Info", 3)
    k.answer_box("Information")
    s.check_alive()


def case_invalid_term(s, k):
    """An invalid f left with Tab shows the error box; OK returns to the field, g stays."""
    k.type_f("x^2+")
    s.key("Tab")
    box = s.window("Fehler")
    rect = s.geometry(box)
    time.sleep(0.3)
    s.shot(os.path.join(s.artifacts, "invalid_term.png"), rect)
    k.answer_box("Fehler")
    # Still the start's g: the invalid f was not built into g.
    k.expect_label("g(x) = f(x)")
    k.expect_label("= x^3-x")
    # The field kept the focus and the text: typing goes on in it, and the corrected term
    # is built into g when the field is left.
    s.key("End", "BackSpace")
    s.key("Tab")
    time.sleep(0.5)
    check(not s.windows("Fehler"), "error box for the corrected term")
    k.expect_label("= x^2")
    check_eq(k.f_text(), "x^2", "f field")
    s.check_alive()


def case_menus(s, k):
    """Every menu item once; the program ends with "Beenden"."""
    pal = k.win[PALETTE_TITLE]

    # "Protokoll" is disabled while the log window is shown: a click opens nothing.
    before = s.visible_windows()
    k.press("Protokoll", MAIN, MAIN_TITLE, pick=lambda hits: min(hits, key=lambda h: h[1]))
    time.sleep(0.3)
    check_eq(s.visible_windows() - before, set(), "windows opened by the disabled Protokoll")

    def palette_width(want):
        deadline = time.monotonic() + 5
        while s.geometry(pal)[2] != want:
            check(time.monotonic() < deadline,
                  "palette %d wide, want %d" % (s.geometry(pal)[2], want))
            time.sleep(0.1)

    k.menu("Niveau", 1)  # Alle Änderungen
    palette_width(606)
    # At 1280 x 1024 the four windows, the widest palette included, lie on the screen side
    # by side without covering each other.
    rects = {t: s.geometry(k.win[t]) for t in (MAIN_TITLE, PALETTE_TITLE, PLOT_TITLE, LOG_TITLE)}
    for t, (x, y, w, h) in rects.items():
        check(x >= 0 and y >= 0 and x + w <= harness.SCREEN_W and y + h <= harness.SCREEN_H,
              "%s reaches beyond the screen: %s" % (t, rects[t]))
    names = sorted(rects)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            ax, ay, aw, ah = rects[a]
            bx, by, bw, bh = rects[b]
            check(ax + aw <= bx or bx + bw <= ax or ay + ah <= by or by + bh <= ay,
                  "%s %s and %s %s overlap" % (a, rects[a], b, rects[b]))
    k.expect_label("Summe f + h", PALETTE, PALETTE_TITLE)
    k.menu("Niveau", 4)  # Betrag off
    palette_width(456)
    k.menu("Niveau", 2)  # einfache Änderung off
    palette_width(306)
    k.menu("Niveau", 5)  # zwei Funktionen off
    palette_width(156)
    k.menu("Niveau", 3)  # x - Ersetzen off: the set is empty, einfache Änderung comes back
    palette_width(156)
    k.expect_label("Verschieben nach oben", PALETTE, PALETTE_TITLE)

    # Leiste zeigen after the palette was closed with its close box.
    s.close_window(pal)
    s.wait_windows([PALETTE_TITLE], gone=True)
    k.menu("Niveau", 6)
    s.window(PALETTE_TITLE)

    # Protokoll after the log window was closed.
    s.close_window(k.win[LOG_TITLE])
    s.wait_windows([LOG_TITLE], gone=True)
    k.press("Protokoll", MAIN, MAIN_TITLE, pick=lambda hits: min(hits, key=lambda h: h[1]))
    s.window(LOG_TITLE)

    # The two information boxes.
    k.menu("Info", 2)
    k.answer_box("Information")
    k.menu("Info", 3)
    box = s.window("Information")
    time.sleep(0.3)
    s.shot(os.path.join(s.artifacts, "author.png"), s.geometry(box))
    k.answer_box("Information")

    # The plot window has no close box; closing the main window ends the program.
    k.press("Beenden", MAIN, MAIN_TITLE, pick=lambda hits: min(hits, key=lambda h: h[1]))
    try:
        code = s.proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise E2EFailure("the program did not end after Beenden")
    check_eq(code, 0, "exit code after Beenden")


def finds_its_data(s, program, cwd, sep):
    """The program started from a folder without data shows the picture of the change and
    the help text, and ends with its main window."""
    s.program = program
    s.start_program(cwd=cwd)
    k = Kurvilo(s, sep)
    pic = s.picture(k.change_picture_rect())
    red = sum(1 for y in range(pic.height) for x in range(pic.width)
              if pic.pixel(x, y)[0] > 180 and max(pic.pixel(x, y)[1:]) < 90)
    check(red > 30, "the main window shows no picture of the change (red pixels: %d)" % red)
    k.menu("Info", 1)
    help_win = s.window(HELP_TITLE)
    time.sleep(0.5)
    rect = s.geometry(help_win)
    check(s.find_text("RichEdit1", SMALL, rect, 0.95) is None,
          "the installed program does not find Hilfe.rtf")
    s.wait_text(HELP_HEADING, HELP_HEADING_FONT, rect, min_score=0.95)
    s.close_window(help_win)
    s.wait_windows([HELP_TITLE], gone=True)
    s.close_window(k.win[MAIN_TITLE])
    check_eq(s.proc.wait(timeout=10), 0, "exit code after closing the main window")


def case_unpacked(s, args, sep):
    """A program installed elsewhere (the Debian package unpacked by tests/packaging) finds
    its data: --program names it, the current folder has no data."""
    import tempfile

    with tempfile.TemporaryDirectory(prefix="kurvilo-home-") as home:
        finds_its_data(s, args.program, home, sep)


def case_installed(s, args, sep):
    """`cmake --install` to a fresh prefix: the program, its data, the desktop entry and the
    icon land in their places; the program started as the desktop entry says, from a folder
    without data, finds its pictures and its help; the uninstall removes it all again."""
    import shlex
    import shutil
    import tempfile

    root = tempfile.mkdtemp(prefix="kurvilo-install-")
    manifest = os.path.join(args.build_dir, "install_manifest.txt")
    saved = None
    if os.path.exists(manifest):  # a developer's own install keeps its list
        with open(manifest, "rb") as f:
            saved = f.read()
    try:
        prefix = os.path.join(root, "prefix")
        r = subprocess.run(["cmake", "--install", args.build_dir, "--prefix", prefix],
                           capture_output=True, timeout=60)
        check(r.returncode == 0, "cmake --install failed: %s" % r.stderr.decode(errors="replace"))
        exe = os.path.join(prefix, "bin", "kurvilo")
        check(os.access(exe, os.X_OK), "no program at " + exe)
        data = os.path.join(prefix, "share", "kurvilo")
        names = sorted(os.listdir(data))
        check("Hilfe.rtf" in names, "no Hilfe.rtf in " + data)
        check_eq(len([n for n in names if n.startswith("Schaubild-") and n.endswith(".bmp")]), 16,
                 "change pictures installed")
        icon = os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps", "kurvilo.svg")
        check(os.path.isfile(icon), "no icon at " + icon)
        entry_path = os.path.join(prefix, "share", "applications",
                                  "io.github.kurvilo.Kurvilo.desktop")
        with open(entry_path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        check_eq(lines[0], "[Desktop Entry]", "first line of the desktop entry")
        entry = dict(line.split("=", 1) for line in lines[1:] if "=" in line)
        check_eq(entry.get("Type"), "Application", "desktop entry Type")
        check_eq(entry.get("Icon"), "kurvilo", "desktop entry Icon")
        check_eq(entry.get("Terminal"), "false", "desktop entry Terminal")
        check(entry.get("Name"), "desktop entry without Name")
        command = shlex.split(entry["Exec"])
        check_eq(command, [exe, "%f"], "desktop entry Exec")
        for path in (("metainfo", "io.github.kurvilo.Kurvilo.metainfo.xml"),
                     ("mime", "packages", "kurvilo.xml"),
                     ("icons", "hicolor", "scalable", "mimetypes", "application-x-kurvilo.svg")):
            check(os.path.isfile(os.path.join(prefix, "share", *path)),
                  "not installed: share/" + "/".join(path))

        # Started as the menu starts it: from the home folder, where no data lies.
        home = os.path.join(root, "home")
        os.makedirs(home)
        finds_its_data(s, command[0], home, sep)

        # Uninstall: every installed file goes, and the data folder with them.
        r = subprocess.run(["cmake", "-DKURVILO_MANIFEST=" + manifest, "-P",
                            os.path.join(args.source_dir, "cmake", "Install.cmake")],
                           capture_output=True, timeout=60)
        check(r.returncode == 0, "uninstall failed: %s" % r.stderr.decode(errors="replace"))
        left = [os.path.join(d, f) for d, _, files in os.walk(prefix) for f in files]
        check_eq(left, [], "files left after the uninstall")
        check(not os.path.exists(data), "data folder left after the uninstall")
    finally:
        if saved is not None:
            with open(manifest, "wb") as f:
                f.write(saved)
        elif os.path.exists(manifest):
            os.remove(manifest)
        shutil.rmtree(root, ignore_errors=True)


def case_screenshot(s, k):
    """The picture for software centres: f(x) = x^3-x and f shifted to the right by 2, drawn
    and logged, the four windows cut out of the screen (packaging/screenshot.png is one such
    picture; `make screenshot` renews it)."""
    k.type_f("x^3-x")
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    k.menu("Niveau", 3)  # the group "x - Ersetzen" as well
    k.press("Verschieben nach rechts", PALETTE, PALETTE_TITLE)
    k.scroll_right(40)
    k.expect_label("g(x) = f(x-2)")
    label = k.find("g(x) = f(x-2)", MAIN_BOLD, MAIN_TITLE)
    k.press("zeichnen", MAIN, MAIN_TITLE,
            pick=lambda hits: min((h for h in hits if h[1] > label[1] + 20), key=lambda h: h[0]))
    time.sleep(0.5)
    rects = [k.rect(t) for t in (MAIN_TITLE, PALETTE_TITLE, PLOT_TITLE, LOG_TITLE)]
    margin = 8
    x0 = max(0, min(r[0] for r in rects) - margin)
    y0 = max(0, min(r[1] for r in rects) - margin)
    x1 = min(harness.SCREEN_W, max(r[0] + r[2] for r in rects) + margin)
    y1 = min(harness.SCREEN_H, max(r[1] + r[3] for r in rects) + margin)
    path = s.shot(os.path.join(s.artifacts, "screenshot.png"), (x0, y0, x1 - x0, y1 - y0))
    with open(path, "rb") as f:
        pic = harness.decode_png(f.read())
    check(pic.count(RED) > 100 and pic.count(BLUE) > 100,
          "the screenshot shows no graphs of f and g")
    print("screenshot: %s (%d x %d)" % (path, pic.width, pic.height))
    s.check_alive()


def scroll_arrow(k):
    """The place of the right arrow of the amount scroll bar (see scroll_right)."""
    hit = k.find("Änderung um", MAIN, MAIN_TITLE)
    mx, _, _, _ = k.rect(MAIN_TITLE)
    return mx + 11 + 238 - 8, hit[1] - 12 + 28 + 9


def make_f_unreadable(k):
    """f becomes "x+*" (every g built from it is unreadable too); its box on leaving the
    field is answered with "Abbrechen"."""
    k.type_f("x+*")
    k.s.key("Tab")
    k.answer_box("Fehler", key="Escape")


def expect_program_ends(s, what, timeout=10):
    try:
        code = s.proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise E2EFailure("%s: the program still runs %d s after the main window was closed"
                         % (what, timeout))
    check_eq(code, 0, "exit code after closing the main window " + what)


def case_held_arrow(s, k):
    """One press held on the amount's arrow while f cannot be read: one box, one step, however
    long the button stays down behind the box."""
    make_f_unreadable(k)
    x, y = scroll_arrow(k)
    s.xdo("mousemove", x, y)
    time.sleep(0.05)
    s.xdo("mousedown", 1)
    s.window("Fehler")
    time.sleep(1.5)  # the arrow's repeat would have run many steps by now
    s.xdo("mouseup", 1)
    time.sleep(0.3)
    check_eq(len(s.windows("Fehler")), 1, "error boxes open behind each other")
    k.answer_box("Fehler", key="Escape")
    time.sleep(0.5)
    check(not s.windows("Fehler"), "another box after the first one was answered")
    k.expect_label("Änderung um 0%s05" % k.sep, font=MAIN)
    s.check_alive()


QUESTION_TITLE = "Bestätigen"


def expect_question_then(s, k, what, end):
    """After a close: the question "Sitzung speichern?" comes (whatever was open is gone);
    "Abbrechen" leaves the program running with its main window shown; with `end` a second
    close is answered "Verwerfen" and the program ends."""
    k.answer_box(QUESTION_TITLE, key="Escape")
    time.sleep(0.3)
    s.check_alive()
    check(k.win[MAIN_TITLE] in s.visible_windows(), "the main window is gone " + what)
    for title in ("Fehler", "Sitzung speichern unter", QUESTION_TITLE):
        check(not s.windows(title), "%r still open %s" % (title, what))
    if end:
        s.close_window(k.win[MAIN_TITLE])
        k.answer_box(QUESTION_TITLE, key="alt+v")
        expect_program_ends(s, what)


def case_close_during_box(s, k):
    """The window manager closes the main window while an error box is open: the box ends as
    if cancelled, then the unsaved work is asked about."""
    make_f_unreadable(k)
    x, y = scroll_arrow(k)
    s.click(x, y)
    s.window("Fehler")
    s.close_window(k.win[MAIN_TITLE])
    expect_question_then(s, k, "while an error box is open", end=True)


def case_close_during_drag(s, k):
    """The main window is closed while an entry is being dragged from the log (the drag's own
    loop runs): the drag is cancelled, then the unsaved work is asked about."""
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    time.sleep(0.2)
    lx, ly, _, _ = k.rect(LOG_TITLE)
    s.xdo("mousemove", lx + 30, ly + 7)
    time.sleep(0.05)
    s.xdo("mousedown", 1)
    for i in range(1, 6):
        s.xdo("mousemove", lx + 30 + 6 * i, ly + 7 + 6 * i)
        time.sleep(0.05)
    time.sleep(0.3)
    s.close_window(k.win[MAIN_TITLE])
    try:
        k.answer_box(QUESTION_TITLE, key="alt+v")
    finally:
        s.xdo("mouseup", 1, check=False)
    expect_program_ends(s, "during a drag")


def case_close_during_file_dialog(s, k):
    """Closed while the dialog "Sitzung speichern unter" is open: the dialog ends as if
    cancelled, then the question; "Abbrechen" keeps the program, the next close ends it."""
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    s.focus(k.win[MAIN_TITLE])
    s.key("ctrl+shift+s")
    s.window("Sitzung speichern unter")
    time.sleep(0.3)
    s.close_window(k.win[MAIN_TITLE])
    expect_question_then(s, k, "while the file dialog is open", end=True)


def case_close_twice(s, k):
    """Closed, and closed again while the question waits, then Escape: the program runs on
    with its main window; the windows still work; a close then ends it."""
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    s.close_window(k.win[MAIN_TITLE])
    s.window(QUESTION_TITLE)
    time.sleep(0.2)
    s.close_window(k.win[MAIN_TITLE])
    time.sleep(0.3)
    check_eq(len(s.windows(QUESTION_TITLE)), 1, "questions open after the second close")
    expect_question_then(s, k, "after closing twice", end=False)
    # The windows are usable: one more graph in the log.
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    check_eq(k.copy_log(), "a) f(x) = x^3-x\r\nb) f(x) = x^3-x\r\n", "the log after closing twice")
    s.close_window(k.win[MAIN_TITLE])
    k.answer_box(QUESTION_TITLE, key="alt+v")
    expect_program_ends(s, "after closing twice")


def recovery_files(s):
    folder = os.path.join(s.data_dir.name, "Kurvilo")
    return sorted(n for n in os.listdir(folder) if n.endswith(".kurvilo")) \
        if os.path.isdir(folder) else []


def case_recovery_after_kill(s, k):
    """Work, then SIGKILL: the next start offers the unsaved session ("Wiederherstellen") and
    the log is back, unsaved; ending normally after "Verwerfen" leaves no recovery file."""
    k.type_f("x^2-1")
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    want = "a) f(x) = x^2-1\r\nb) f(x) = x^2-1\r\n"
    check_eq(k.copy_log(), want, "the log before the kill")
    deadline = time.monotonic() + 10
    while not recovery_files(s):
        check(time.monotonic() < deadline, "no recovery file 10 s after the work")
        time.sleep(0.2)
    time.sleep(0.5)  # the last change is kept too
    os.killpg(s.proc.pid, signal.SIGKILL)
    s.proc.wait(timeout=5)
    s.log_file.close()

    s.start_program(wait=False)
    box = s.window(QUESTION_TITLE, timeout=20)
    # The box names when the session was kept ("vom …").
    s.focus(box)
    s.key("Return")  # "Wiederherstellen", the first button
    s.wait_windows([QUESTION_TITLE], gone=True)
    win = s.wait_windows([MAIN_TITLE + " *", PLOT_TITLE, LOG_TITLE])
    k.win = {MAIN_TITLE: win[MAIN_TITLE + " *"], PLOT_TITLE: win[PLOT_TITLE],
             LOG_TITLE: win[LOG_TITLE], PALETTE_TITLE: s.window(PALETTE_TITLE)}
    time.sleep(0.3)
    check_eq(k.copy_log(), want, "the log after restoring")
    check_eq(len(recovery_files(s)), 1, "recovery files while the restored work is unsaved")
    s.close_window(k.win[MAIN_TITLE])
    k.answer_box(QUESTION_TITLE, key="alt+v")
    expect_program_ends(s, "after restoring")
    check_eq(recovery_files(s), [], "recovery files after ending normally")


def case_open_at_start(s, args, sep):
    """A session file named on the command line opens at start: its name in the title, its
    log in the log window, its graph on the picture."""
    path = os.path.join(s.artifacts, "Start.kurvilo")
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"format": "kurvilo-sitzung", "version": 1, "f": "x^2", "h": "", '
                '"change": "nach-rechts", "position": 40, "levels": ["einfache-aenderung", '
                '"x-ersetzen"], "ranges": {"x": [-5, 5], "y": [-5, 5]}, '
                '"log": ["a) f(x) = x^2"], "picture": {"graphs": '
                '[{"term": "x^2", "color": "#0000ff", "width": 1}], "texts": []}}')
    title = MAIN_TITLE + " – Start.kurvilo"
    s.start_program(cwd=args.source_dir, args=[path], main_title=title)
    win = s.wait_windows([title, PLOT_TITLE])
    time.sleep(0.5)
    plot = s.picture(s.geometry(win[PLOT_TITLE]))
    blue = plot.count((0, 0, 255), tol=40)
    check(blue > 100, "the opened session's graph is not on the picture (blue pixels: %d)" % blue)
    s.close_window(win[title])
    check_eq(s.proc.wait(timeout=10), 0, "exit code after closing the main window")


PRACTICE_TITLE = "Welche Änderung war es?"
SMALL_BOLD = ("Liberation Sans", 11, True)
ROUND_TOOL = None  # set by main: the round's answers as the model makes them


def case_practice_round(s, k):
    """A whole practice round with real input: "Üben" › "Welche Änderung war es?" opened by
    the keyboard, round 4711 typed, each task answered by typing g's term (taken from the
    model for that number and the level shown at start), to the score "9 von 10 beim ersten
    Versuch richtig, 1 mit Hilfe" (the first task is answered wrong once);
    the list copied as text; the pupil's picture back after the dialog closes."""
    out = s.run([ROUND_TOOL, "4711", "einfache-aenderung"]).stdout.decode("utf-8")
    terms = [line.split("\t")[4] for line in out.splitlines()]
    check_eq(len(terms), 10, "tasks on the answer sheet")
    # The pupil's work before the round: f drawn (blue), in the log.
    k.press("Originalfunktion zeichnen", MAIN, MAIN_TITLE)
    time.sleep(0.2)
    pupil = s.picture(k.plot_origin())

    s.focus(k.win[PLOT_TITLE])
    s.key("alt+b", "w")
    dialog = s.window(PRACTICE_TITLE)
    s.focus(dialog)
    s.key("alt+r")
    s.type("4711")
    s.key("Return")
    k.win[PRACTICE_TITLE] = dialog
    k.find("Aufgabe 1 von 10", SMALL, PRACTICE_TITLE)
    # The task is on the picture: f in blue, g in red; nothing of it in the log.
    time.sleep(0.3)
    plot = s.picture(k.plot_origin())
    check(plot.count(RED, tol=40) > 100, "the task's g is not drawn")
    check(plot.count(BLUE, tol=40) > 50, "the task's f is not drawn")

    for i, term in enumerate(terms):
        k.find("Aufgabe %d von 10" % (i + 1), SMALL, PRACTICE_TITLE)
        if i == 0:
            # A wrong answer first: the hint button comes alive, one hint is taken.
            s.key("alt+g")
            s.type("x")
            s.key("Return")
            k.find("Leider nicht richtig.", SMALL, PRACTICE_TITLE)
            s.key("alt+t")
            k.find("Tipp 1:", SMALL, PRACTICE_TITLE)
        s.key("alt+g", "ctrl+a")
        # (A blank first, so that xdotool does not take "- (sin(x))" for an option; the dialog
        # reads the term without the blanks around it.)
        s.type(" " + term if term.startswith("-") else term)
        s.key("Return")
        k.find("Richtig!", SMALL, PRACTICE_TITLE)
        s.key("alt+n")
    k.find("9 von 10 beim ersten Versuch richtig", SMALL_BOLD, PRACTICE_TITLE)

    s.mark_clipboard()
    s.key("alt+k")
    report = s.wait_clipboard("UTF8_STRING").decode("utf-8")
    lines = report.split("\n")
    check_eq(lines[:2], ["Runde 4711 (Einfache Änderung)",
                         "9 von 10 beim ersten Versuch richtig, 1 mit Hilfe, 0 nicht gelöst"],
             "report head")
    check_eq(len(lines), 15, "lines of the report")
    check(lines[4].endswith("\tg(x) = x: falsch; g(x) = %s: richtig\tmit Hilfe richtig\t1" % terms[0]),
          "first task's line: %r" % lines[4])
    for i in range(1, 10):
        check(lines[4 + i].endswith("\tg(x) = %s: richtig\tbeim ersten Versuch richtig\t0" % terms[i]),
              "line of task %d: %r" % (i + 1, lines[4 + i]))

    # Closed: the pupil's picture is back as it was, the log too.
    s.close_window(dialog)
    s.wait_windows([PRACTICE_TITLE], gone=True)
    time.sleep(0.3)
    plot = s.picture(k.plot_origin())
    check(plot.rgb == pupil.rgb, "the pupil's picture did not come back after the round")
    check_eq(k.copy_log(), "a) f(x) = x^3-x\r\n", "the log after the round")
def case_live_preview(s, k):
    """"Live-Vorschau" from the plot window's menu: g dashed over the picture, following real
    clicks on the scroll bar; the bitmap ("Kopieren") stays without it."""
    before = s.picture(k.plot_origin())
    check_eq(before.count(RED), 0, "red pixels before the preview")
    s.focus(k.win[PLOT_TITLE])
    s.key("alt+a", "l")  # menu "Ansicht", "Live-Vorschau"
    time.sleep(0.5)
    # At the neutral amount g is f: nothing is drawn over f.
    check_eq(s.picture(k.plot_origin()).count(RED), 0, "red pixels at the neutral amount")
    s.shot(os.path.join(s.artifacts, "live_preview_0.png"), k.plot_origin())

    # Amount 2 by forty clicks on the arrow: g = f + 2 crosses x = 0 at y = 2.
    k.scroll_right(40)
    k.expect_label("Änderung um 2" + k.sep + "00", MAIN)
    deadline = time.monotonic() + 5
    while s.picture(k.plot_origin()).count(RED) < 50:
        check(time.monotonic() < deadline, "no preview after switching it on")
        time.sleep(0.1)
    shown = s.picture(k.plot_origin())
    s.shot(os.path.join(s.artifacts, "live_preview_2.png"), k.plot_origin())
    w, h = shown.width, shown.height
    for x in (-1.0, 0.0, 1.0):
        px, py = world_to_pixel(x, x ** 3 - x + 2, w, h)
        check(shown.near(RED, px, py, 4), "no preview of g at x=%.1f" % x)
    check(shown.rgb != before.rgb, "the screen did not change with the scroll bar")

    pic, _ = k.copy_picture()
    check_eq(pic.count(RED), 0, "red pixels in the copied bitmap")
    s.check_alive()


def case_undo(s, k):
    """Ctrl+Z and Ctrl+Y with real keys: typed in f and drawn, taken back from inside the f
    field (where the field's own undo would take the key), done again from the log window."""
    k.type_f("x^2")
    s.key("alt+o")  # "Originalfunktion zeichnen"
    time.sleep(0.3)
    drawn = k.copy_log()
    check(drawn.endswith("f(x) = x^2\r\n"), "f not in the log: %r" % drawn)
    pic, _ = k.copy_picture()
    blue = pic.count(BLUE)
    check(blue > 100, "no blue graph of f: %d pixels" % blue)

    # Ctrl+Z inside f's field: the drawing goes (graph and log entry), then the typing.
    s.focus(k.win[MAIN_TITLE])
    s.key("alt+f", "ctrl+z")
    time.sleep(0.3)
    pic, _ = k.copy_picture()
    check_eq(pic.count(BLUE), 0, "blue pixels after one Ctrl+Z")
    check_eq(k.f_text(), "x^2", "f after one Ctrl+Z")
    s.focus(k.win[MAIN_TITLE])
    s.key("alt+f", "ctrl+z")
    time.sleep(0.3)
    check_eq(k.f_text(), "x^3-x", "f after the typing was taken back")

    # Ctrl+Y twice from the log window: the typing and the drawing come back.
    s.focus(k.win[LOG_TITLE])
    s.key("ctrl+y")
    time.sleep(0.2)
    s.key("ctrl+shift+z")
    time.sleep(0.3)
    check_eq(k.f_text(), "x^2", "f after Ctrl+Y")
    check(k.copy_log().endswith("f(x) = x^2\r\n"), "the drawing did not come back")
    pic, _ = k.copy_picture()
    check_eq(pic.count(BLUE), blue, "blue pixels after Ctrl+Y")
    s.check_alive()


# Cases that start the program themselves.
def case_english(s, args, sep):
    """--lang en: the windows' titles and the main window's menu in English; the menu
    "Info" opens with its English mnemonic (Alt+I) and its item "Help" (H) shows the English
    help text."""
    titles = [MAIN_TITLE, "Change", "Coordinate system", "Log"]
    s.start_program(cwd=args.source_dir, args=["--lang", "en"], wait=False)
    win = s.wait_windows(titles)
    time.sleep(0.5)
    main_rect = s.geometry(win[MAIN_TITLE])
    for item in ("Exit", "Level", "Log", "Info"):
        s.wait_text(item, MAIN, main_rect, min_score=0.9)
    s.focus(win[MAIN_TITLE])
    s.key("alt+i")
    time.sleep(0.3)
    s.key("h")
    help_win = s.window("Help for Kurvilo")
    rect = s.geometry(help_win)
    s.wait_text("Help for Kurvilo", HELP_HEADING_FONT, rect, min_score=0.95)
    s.close_window(help_win)
    s.wait_windows(["Help for Kurvilo"], gone=True)
    s.close_window(win[MAIN_TITLE])
    check_eq(s.proc.wait(timeout=10), 0, "exit code after closing the main window")


OWN_START = {"installed": case_installed, "unpacked": case_unpacked,
             "open_at_start": case_open_at_start, "english": case_english}

CASES = {
    "road": case_road,
    "keyboard_road": case_keyboard_road,
    "screenshot": case_screenshot,
    "zoom": case_zoom,
    "copy_picture": case_copy_picture,
    "copy_log": case_copy_log,
    "help": case_help,
    "invalid_term": case_invalid_term,
    "menus": case_menus,
    "live_preview": case_live_preview,
    "installed": None,
    "unpacked": None,
    "open_at_start": None,
    "english": None,
    "drop_label": case_drop_label,
    "held_arrow": case_held_arrow,
    "close_during_box": case_close_during_box,
    "close_during_drag": case_close_during_drag,
    "close_during_file_dialog": case_close_during_file_dialog,
    "close_twice": case_close_twice,
    "recovery_after_kill": case_recovery_after_kill,
    "practice_round": case_practice_round,
    "undo": case_undo,
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("case", choices=sorted(CASES))
    ap.add_argument("--program", required=True)
    ap.add_argument("--screen-tool", required=True)
    ap.add_argument("--source-dir", required=True)
    ap.add_argument("--artifacts", required=True)
    ap.add_argument("--build-dir", required=True)
    ap.add_argument("--round-tool")
    args = ap.parse_args()
    global ROUND_TOOL
    ROUND_TOOL = args.round_tool
    lang = german_locale()
    sep = "," if lang else "."

    def body(s):
        if args.case in OWN_START:
            OWN_START[args.case](s, args, sep)
            return
        # As the run command starts it: from the source folder.
        s.start_program(cwd=args.source_dir)
        CASES[args.case](s, Kurvilo(s, sep))

    return harness.run_case(body, dict(program=args.program, screen_tool=args.screen_tool,
                                       source_dir=args.source_dir, artifacts=args.artifacts,
                                       name=args.case, lang=lang or "C.UTF-8"))


if __name__ == "__main__":
    sys.exit(main())
