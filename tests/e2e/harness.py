# SPDX-License-Identifier: GPL-3.0-or-later
"""Driving the real Kurvilo program under its own X server.

Each test gets a fresh Xvfb on a free display (Xvfb picks the number itself through
-displayfd, so tests can run in parallel), starts the program there with the xcb platform
the way the run command does (from the source folder), and talks to it only from the
outside: real pointer and key events through xdotool (XTEST), the clipboard through xclip
in a second process, pictures of the screen and captions found on it through the
kurvilo_e2e_screen tool. Nothing calls into the program.

Standard library only.
"""

import os
import re
import signal
import socket
import struct
import subprocess
import sys
import time
import zlib

SCREEN_W, SCREEN_H = 1280, 1024
CLIP_MARK = b"-- e2e: nothing copied yet --"


class E2EFailure(AssertionError):
    pass


class Skip(Exception):
    pass


def need_tools(*names):
    import shutil

    missing = [n for n in names if shutil.which(n) is None]
    if missing:
        raise Skip("missing tools: " + " ".join(missing) + " (make test installs them)")


# --------------------------------------------------------------------------------------
# PNG and BMP decoding (enough for what Qt and our screen tool write)


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    out = bytearray(stride * height)
    pos = 0
    prev = bytearray(stride)
    for y in range(height):
        ftype = raw[pos]
        pos += 1
        line = bytearray(raw[pos:pos + stride])
        pos += stride
        if ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif ftype == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif ftype == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        elif ftype != 0:
            raise ValueError("bad PNG filter %d" % ftype)
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return out


class Picture:
    """An RGB picture: pixel(x, y) gives (r, g, b)."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def count(self, colour, x0=0, y0=0, x1=None, y1=None, tol=0):
        x1 = self.width if x1 is None else min(x1, self.width)
        y1 = self.height if y1 is None else min(y1, self.height)
        n = 0
        for y in range(max(0, y0), y1):
            for x in range(max(0, x0), x1):
                p = self.pixel(x, y)
                if all(abs(p[k] - colour[k]) <= tol for k in range(3)):
                    n += 1
        return n

    def near(self, colour, x, y, radius):
        return self.count(colour, x - radius, y - radius, x + radius + 1, y + radius + 1) > 0


def decode_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos = 8
    idat = b""
    width = height = depth = ctype = None
    palette = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace:
                raise ValueError("only 8-bit, non-interlaced PNG")
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = _unfilter(zlib.decompress(idat), width, height, bpp)
    if ctype == 2:
        rgb = raw
    elif ctype == 6:
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = raw[0::4], raw[1::4], raw[2::4]
    elif ctype == 0:
        rgb = bytearray(width * height * 3)
        rgb[0::3] = rgb[1::3] = rgb[2::3] = raw
    elif ctype == 4:
        rgb = bytearray(width * height * 3)
        rgb[0::3] = rgb[1::3] = rgb[2::3] = raw[0::2]
    else:
        rgb = bytearray()
        for i in raw:
            rgb += palette[3 * i:3 * i + 3]
    return Picture(width, height, bytes(rgb))


def decode_bmp(data):
    if data[:2] != b"BM":
        raise ValueError("not a BMP")
    offset = struct.unpack("<I", data[10:14])[0]
    width, height, _, bits = struct.unpack("<iiHH", data[18:30])
    if bits not in (24, 32):
        raise ValueError("only 24/32-bit BMP")
    flip = height > 0
    height = abs(height)
    step = bits // 8
    stride = (width * step + 3) & ~3
    rgb = bytearray(width * height * 3)
    for row in range(height):
        src = offset + row * stride
        y = height - 1 - row if flip else row
        for x in range(width):
            b, g, r = data[src + x * step:src + x * step + 3]
            i = (y * width + x) * 3
            rgb[i:i + 3] = bytes((r, g, b))
    return Picture(width, height, bytes(rgb))


# --------------------------------------------------------------------------------------
# A minimal X11 client: only for what xdotool cannot do, sending WM_DELETE_WINDOW as a
# window manager does when the close box of a window is clicked.


class XConnection:
    def __init__(self, display):
        num = int(display.lstrip(":").split(".")[0])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(5)
        self.sock.connect("/tmp/.X11-unix/X%d" % num)
        self.sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise E2EFailure("X server refused the connection")
        extra = struct.unpack("<H", head[6:8])[0]
        setup = self._read(extra * 4)
        self.id_base = struct.unpack("<I", setup[4:8])[0]
        vendor_len = struct.unpack("<H", setup[16:18])[0]
        formats = setup[21]
        screen = 32 + (vendor_len + 3) // 4 * 4 + 8 * formats
        self.root = struct.unpack("<I", setup[screen:screen + 4])[0]
        self.seq = 0
        self.events = []

    def _read(self, n):
        buf = b""
        while len(buf) < n:
            chunk = self.sock.recv(n - len(buf))
            if not chunk:
                raise E2EFailure("X connection closed")
            buf += chunk
        return buf

    def _reply(self, what):
        """The reply to the last request; events that come first are kept in self.events
        with the time they arrived."""
        while True:
            head = self._read(32)
            if head[0] == 1:
                extra = struct.unpack("<I", head[4:8])[0]
                return head + self._read(extra * 4)
            if head[0] == 0:
                raise E2EFailure("X error %d on %s" % (head[1], what))
            self.events.append((time.monotonic(), head))

    def intern_atom(self, name):
        b = name.encode()
        pad = (4 - len(b) % 4) % 4
        self.sock.sendall(struct.pack("<BBHHxx", 16, 0, 2 + (len(b) + pad) // 4, len(b)) + b +
                          b"\0" * pad)
        self.seq += 1
        return struct.unpack("<I", self._reply("InternAtom")[8:12])[0]

    def watch_maps(self):
        """Reports the windows mapped on the root from now on (SubstructureNotify)."""
        self.sock.sendall(struct.pack("<BxHIII", 2, 4, self.root, 0x800, 0x80000))
        self.seq += 1
        self.intern_atom("WM_NAME")  # a round trip: the selection is in force

    def window_name(self, window):
        for prop, codec in ((self.intern_atom("_NET_WM_NAME"), "utf-8"),
                            (self.intern_atom("WM_NAME"), "latin-1")):
            self.sock.sendall(struct.pack("<BBHIIIII", 20, 0, 6, window, prop, 0, 0, 256))
            self.seq += 1
            reply = self._reply("GetProperty")
            fmt = reply[1]
            n = struct.unpack("<I", reply[16:20])[0]
            if fmt == 8 and n:
                return reply[32:32 + n].decode(codec, "replace")
        return ""

    def next_map(self, timeout):
        """(arrival time, window) of the next MapNotify, or None after `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            while self.events:
                t, ev = self.events.pop(0)
                if ev[0] & 0x7F == 19:
                    return t, struct.unpack("<I", ev[8:12])[0]
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            self.sock.settimeout(left)
            try:
                head = self._read(32)
            except socket.timeout:
                return None
            finally:
                self.sock.settimeout(5)
            self.events.append((time.monotonic(), head))

    def close_window(self, window):
        protocols = self.intern_atom("WM_PROTOCOLS")
        delete = self.intern_atom("WM_DELETE_WINDOW")
        event = struct.pack("<BBHII5I", 33, 32, 0, window, protocols, delete, 0, 0, 0, 0)
        self.sock.sendall(struct.pack("<BBHII", 25, 0, 11, window, 0) + event)
        self.seq += 1
        self.intern_atom("WM_PROTOCOLS")  # a round trip: the event has been sent

    def close(self):
        self.sock.close()


# --------------------------------------------------------------------------------------


class Session:
    """One X server and one run of the program on it."""

    def __init__(self, program, screen_tool, source_dir, artifacts, name, lang=None):
        self.program = program
        self.screen_tool = screen_tool
        self.source_dir = source_dir
        self.artifacts = artifacts
        self.name = name
        self.lang = lang
        self.xvfb = None
        self.proc = None
        self.display = None
        self.config_dir = None
        os.makedirs(artifacts, exist_ok=True)
        self.log_path = os.path.join(artifacts, name + ".program.log")

    # ---- set-up and tear-down

    def start_x(self):
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(w)
        deadline = time.monotonic() + 15
        text = b""
        while not text.endswith(b"\n"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                raise E2EFailure("Xvfb did not start")
            chunk = os.read(r, 16)
            if not chunk:
                break
            text += chunk
        os.close(r)
        self.display = ":" + text.decode().strip()
        self.env = dict(os.environ)
        # LANGUAGE would choose the program's language past LANG and LC_ALL.
        for k in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "SESSION_MANAGER",
                  "LANGUAGE"):
            self.env.pop(k, None)
        self.env["DISPLAY"] = self.display
        self.env["QT_QPA_PLATFORM"] = "xcb"
        # Settings of its own for every run: no test sees another's (or the user's) choices.
        import tempfile

        self.config_dir = tempfile.TemporaryDirectory(prefix="kurvilo-e2e-config-")
        self.env["XDG_CONFIG_HOME"] = self.config_dir.name
        # And a data folder (the recovery files), kept across the runs of one test.
        self.data_dir = tempfile.TemporaryDirectory(prefix="kurvilo-e2e-data-")
        self.env["XDG_DATA_HOME"] = self.data_dir.name
        # Leak detection as under ctest, also when the tests are run by hand.
        self.env.setdefault("LSAN_OPTIONS", "detect_leaks=1:suppressions=%s:print_suppressions=0"
                            % os.path.join(self.source_dir, "tests", "lsan.supp"))
        if self.lang:
            self.env["LANG"] = self.lang
            self.env["LC_ALL"] = self.lang
        return self

    def start_program(self, cwd=None, wait=True, args=(), main_title="Kurvilo 4.1"):
        self.log_file = open(self.log_path, "wb")
        self.proc = subprocess.Popen([self.program, *args], cwd=cwd or self.source_dir,
                                     env=self.env, stdout=self.log_file,
                                     stderr=subprocess.STDOUT, start_new_session=True)
        if wait:
            self.wait_windows([main_title, "Änderung", "Koordinatensystem", "Protokoll"])
            time.sleep(0.3)  # let the first paint and the start-up settle
        return self

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
                self.proc.wait(timeout=5)
            except (subprocess.TimeoutExpired, ProcessLookupError):
                try:
                    os.killpg(self.proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                self.proc.wait(timeout=5)
        if self.xvfb is not None and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait(timeout=5)
        if self.config_dir is not None:
            self.config_dir.cleanup()
            self.config_dir = None
        if getattr(self, "data_dir", None) is not None:
            self.data_dir.cleanup()
            self.data_dir = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def program_output(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def check_alive(self):
        if self.proc.poll() is not None:
            raise E2EFailure("the program ended (exit %s); its output:\n%s" %
                             (self.proc.returncode, self.program_output()))

    # ---- running tools on the display

    def run(self, args, timeout=10, check=True, input=None):
        r = subprocess.run(args, env=self.env, capture_output=True, timeout=timeout, input=input)
        if check and r.returncode != 0:
            raise E2EFailure("%s failed (%d): %s" % (" ".join(args), r.returncode,
                                                     r.stderr.decode(errors="replace")))
        return r

    def xdo(self, *args, check=True):
        return self.run(["xdotool"] + [str(a) for a in args], check=check).stdout.decode()

    # ---- windows

    def windows(self, name, visible=True):
        args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + \
               ["--name", "^" + re.escape(name) + "$"]
        r = self.run(args, check=False)
        return [int(w) for w in r.stdout.split()]

    def wait_windows(self, names, timeout=20, gone=False):
        deadline = time.monotonic() + timeout
        while True:
            if self.proc is not None:
                self.check_alive()
            found = {n: self.windows(n) for n in names}
            if all((not found[n]) if gone else found[n] for n in names):
                return {n: (found[n][0] if found[n] else None) for n in names}
            if time.monotonic() > deadline:
                raise E2EFailure("windows %s %s: %s" % (names, "not gone" if gone else "not shown",
                                                        found))
            time.sleep(0.05)

    def window(self, name, timeout=10):
        return self.wait_windows([name], timeout)[name]

    def geometry(self, wid):
        out = self.xdo("getwindowgeometry", "--shell", wid)
        vals = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(vals["X"]), int(vals["Y"]), int(vals["WIDTH"]), int(vals["HEIGHT"])

    def close_window(self, wid):
        """What a window manager sends when the window's close box is clicked."""
        x = XConnection(self.display)
        try:
            x.close_window(wid)
        finally:
            x.close()

    # ---- input

    def click(self, x, y, button=1, repeat=1):
        # (xdotool's --sync would wait for ever when the pointer is there already; the
        # server handles the motion before the click that follows it anyway.)
        self.xdo("mousemove", int(x), int(y))
        time.sleep(0.03)
        self.xdo("click", "--repeat", repeat, "--delay", 30, button)
        time.sleep(0.1)

    def drag(self, x1, y1, x2, y2, button=1, steps=8):
        self.xdo("mousemove", int(x1), int(y1))
        time.sleep(0.03)
        self.xdo("mousedown", button)
        time.sleep(0.05)
        for i in range(1, steps + 1):
            self.xdo("mousemove", int(x1 + (x2 - x1) * i / steps),
                     int(y1 + (y2 - y1) * i / steps))
            time.sleep(0.02)
        self.xdo("mouseup", button)
        time.sleep(0.1)

    def key(self, *keys):
        for k in keys:
            self.xdo("key", "--delay", 30, k)
        time.sleep(0.1)

    def type(self, text):
        self.xdo("type", "--delay", 20, text)
        time.sleep(0.1)

    def focus(self, wid):
        self.xdo("windowfocus", "--sync", wid, check=False)
        time.sleep(0.05)

    # ---- clipboard (read in a second process)

    def clipboard_targets(self, selection="clipboard"):
        r = self.run(["xclip", "-selection", selection, "-t", "TARGETS", "-o"], check=False)
        return r.stdout.decode(errors="replace").split()

    def mark_clipboard(self, selection="clipboard"):
        """Puts a marker text on the clipboard (xclip keeps it until another program takes
        the clipboard over), so that a later read can tell the program's new content from
        an old one."""
        # xclip stays in the background as the owner: it must not hold our pipes open.
        subprocess.run(["xclip", "-selection", selection, "-i"], input=CLIP_MARK, env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10,
                       check=True)

    def wait_clipboard(self, target=None, selection="clipboard", timeout=5):
        """The clipboard's content once the program has replaced the marker."""
        deadline = time.monotonic() + timeout
        while True:
            data = self.clipboard(target, selection)
            if data is not None and data != CLIP_MARK:
                return data
            if time.monotonic() > deadline:
                raise E2EFailure("the program did not put %s on the %s selection" %
                                 (target or "text", selection))
            time.sleep(0.1)

    def visible_windows(self):
        r = self.run(["xdotool", "search", "--onlyvisible", "--name", ""], check=False)
        return {int(w) for w in r.stdout.split()}

    def wait_new_window(self, before, timeout=5):
        """A window that was not visible in `before` (a popup menu opening) is visible."""
        deadline = time.monotonic() + timeout
        while True:
            new = self.visible_windows() - before
            if new:
                return new
            self.check_alive()
            if time.monotonic() > deadline:
                raise E2EFailure("no new window (popup menu) shown")
            time.sleep(0.05)

    def wait_hidden(self, windows, timeout=5):
        deadline = time.monotonic() + timeout
        while self.visible_windows() & set(windows):
            self.check_alive()
            if time.monotonic() > deadline:
                raise E2EFailure("windows %s still shown" % sorted(windows))
            time.sleep(0.05)

    def clipboard(self, target=None, selection="clipboard"):
        args = ["xclip", "-selection", selection, "-o"]
        if target:
            args[3:3] = ["-t", target]
        r = self.run(args, check=False)
        if r.returncode != 0:
            return None
        return r.stdout

    # ---- the screen

    def shot(self, path, rect=None):
        args = [self.screen_tool, "shot", path] + ([str(v) for v in rect] if rect else [])
        self.run(args, timeout=20)
        return path

    def picture(self, rect=None):
        path = os.path.join(self.artifacts, self.name + ".tmp.png")
        self.shot(path, rect)
        with open(path, "rb") as f:
            pic = decode_png(f.read())
        os.remove(path)
        return pic

    def find_all(self, text, font, rect, min_score=0.85):
        """Where a caption stands on the screen within rect, best first: a list of
        (cx, cy, left, top, w, h); empty when it is not shown."""
        family, pixels, bold = font
        r = self.run([self.screen_tool, "find", text, family, str(pixels), "1" if bold else "0"] +
                     [str(v) for v in rect] + [str(min_score)], timeout=30, check=False)
        lines = [ln.split() for ln in r.stdout.decode().splitlines()]
        if r.returncode == 2 or not lines or any(len(v) != 7 for v in lines):
            raise E2EFailure("screen tool failed: " + r.stderr.decode(errors="replace"))
        self.last_score = float(lines[0][6])
        if r.returncode != 0:
            return []
        return [tuple(int(v) for v in ln[:6]) for ln in lines]

    def find_text(self, text, font, rect, min_score=0.85):
        """The best place of a caption within rect: (cx, cy, left, top, w, h) or None."""
        hits = self.find_all(text, font, rect, min_score)
        return hits[0] if hits else None

    def wait_text(self, text, font, rect, timeout=5, min_score=0.85):
        deadline = time.monotonic() + timeout
        while True:
            hit = self.find_text(text, font, rect, min_score)
            if hit:
                return hit
            if time.monotonic() > deadline:
                raise E2EFailure("text %r not shown in %s (best score %.2f)" %
                                 (text, rect, self.last_score))
            time.sleep(0.1)


def run_case(func, session_args, timeout=80):
    """Runs one test case with its own display, bounded in time; exit code for ctest."""

    def on_alarm(signum, frame):
        raise E2EFailure("test case timed out after %d s" % timeout)

    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(timeout)
    session = None
    try:
        need_tools("Xvfb", "xdotool", "xclip")
        session = Session(**session_args).start_x()
        func(session)
        print("PASS", session_args["name"])
        return 0
    except Skip as e:
        print("SKIP:", e)
        return 77
    except Exception as e:  # noqa: BLE001 - every fault is a test failure
        import traceback

        traceback.print_exc()
        if session is not None and session.display is not None:
            try:
                session.shot(os.path.join(session.artifacts, session_args["name"] + ".failure.png"))
            except Exception:  # noqa: BLE001
                pass
            out = session.program_output()
            if out:
                print("---- program output ----\n" + out)
        print("FAIL", session_args["name"], "-", e, file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        if session is not None:
            session.stop()
