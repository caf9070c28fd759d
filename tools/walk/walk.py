#!/usr/bin/env python3
"""Plays the README's demo road as a person would, on an X display of its own.

  tools/dev walk [--out DIR] [--keep-demo] [--start-timeout SECONDS]

Starts Xvfb at 1280x1024x24 on a display number it picks free, runs
`tools/dev run` there with a scratch HOME and XDG_CONFIG_HOME (the player's
own config folder is never touched) and an instance block of its own (other
clients on the machine neither warn nor minimise it), finds the client's window and plays the
road with xdotool's mouse moves, clicks and keys only. Every position is taken
from the screen: the window's origin and size from X, the figures (the
player, Ann, the NPCs, the monsters) found by their colours in a screenshot of
the window, the buttons at their places in the window's layout. Each step waits
for what it expects to see (a part of the window changing, then settling) and
saves a screenshot of the whole screen, NN-name.png, in the output folder it
prints. A step whose answer does not come is retried, then reported as failed,
and the walk goes on; the exit status is 1 when any step failed, 0 otherwise.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The X display's screen.
SCREEN = (1280, 1024)
TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Colours of the demo's figures (the demo-data writer paints them flat).
PLAYER = (238, 153, 51)
ANN = (238, 136, 204)
NPC = (68, 170, 255)
MONSTER = (170, 68, 68)
# The herb on the ground: its item picture, a blue gem.
HERB = (68, 102, 187)
# The red square of a window's × button.
CLOSE_RED = (153, 51, 51)
LAMP = (153, 136, 85)
# The chat line's pink strip at the bottom left of the game panel.
CHAT_LINE = (149, 109, 130)
# One tile of the view, in pixels.
TILE_W, TILE_H = 64, 32
# The game panel's ten buttons, from the left: their captions.
PANEL = ["人物", "包裹", "合成", "小屋", "伙伴", "组队", "交易", "任务", "技能", "设置"]
# The HUD's feature buttons under the mini map, each row from the right: its
# captions and the buttons' widths on the screen (a two-character caption's
# button 32 pixels, a three-character one's 40), each 24 high, a row every 35,
# ending 120 pixels from the screen's right edge.
HUD_ROWS = [[("轻松玩", 40), ("商城", 32), ("旅团", 32), ("花园", 32), ("餐厅", 32), ("城堡", 32)],
            [("图册", 32), ("藏宝格", 40), ("扭蛋", 32), ("保保箱", 40), ("育儿", 32)]]


def log(text):
    print(text, flush=True)


class WalkError(Exception):
    pass


class Display:
    """Xvfb on a free display number; closed with the walk."""

    def __init__(self, scratch):
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(scratch, "xvfb.log"), "w"))
        os.close(write)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise WalkError("Xvfb did not start (see %s/xvfb.log)" % scratch)
            chunk = os.read(read, 16)
            if not chunk:
                raise WalkError("Xvfb did not name its display (see %s/xvfb.log)" % scratch)
            number += chunk
        os.close(read)
        self.name = ":" + number.decode().strip()

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Walk:
    def __init__(self, args):
        self.args = args
        self.top = TOP
        self.out = args.out
        self.scratch = tempfile.mkdtemp(prefix="orvek-walk-")
        self.failed = []
        self.count = 0
        self.display = None
        self.run = None
        self.env = None
        self.window = None
        self.block = None

    # ---- X ----
    def x(self, *command, check=True):
        result = subprocess.run(["xdotool", *command], env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise WalkError("xdotool %s: %s" % (" ".join(command), result.stderr.strip()))
        return result.stdout

    def geometry(self):
        values = {}
        for line in self.x("getwindowgeometry", "--shell", self.window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        self.ox, self.oy, self.w, self.h = values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def grab(self, box=None):
        """The window's pixels (or a box of it: x, y, w, h) as RGB bytes."""
        x, y, w, h = box or (0, 0, self.w, self.h)
        data = subprocess.run(
            ["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, self.ox + x, self.oy + y), "+repage",
             "-depth", "8", "rgb:-"], env=self.env, capture_output=True).stdout
        return w, h, data

    def grab_screen(self):
        """The whole screen's pixels as RGB bytes, as `grab` gives a box."""
        return self.grab((-self.ox, -self.oy) + SCREEN)

    def crop(self, frame, box):
        """A box of the window cut from a grab of the whole screen, as `grab` gives it."""
        x, y, w, h = box
        width, data = frame[0], frame[2]
        start = lambda row: ((self.oy + y + row) * width + self.ox + x) * 3
        return w, h, b"".join(data[start(row):start(row) + 3 * w] for row in range(h))

    def keep(self, name, frame=None):
        """Saves a grab of the whole screen (or, without one, the screen as it
        is now) as the next screenshot."""
        self.count += 1
        path = os.path.join(self.out, "%02d-%s.png" % (self.count, name))
        if frame:
            subprocess.run(["convert", "-size", "%dx%d" % frame[:2], "-depth", "8", "rgb:-", path], input=frame[2],
                           check=True)
        else:
            subprocess.run(["import", "-window", "root", path], env=self.env, check=True)
        log("  screenshot %s" % path)
        return path

    def shot(self, name):
        return self.keep(name)

    def move(self, x, y):
        self.x("mousemove", str(self.ox + x), str(self.oy + y))

    def click(self, x, y, button=1, mods=(), double=False):
        self.move(x, y)
        time.sleep(0.05)  # the client sees the pointer over the place before the press
        for mod in mods:
            self.x("keydown", mod)
        self.x("click", *(["--repeat", "2", "--delay", "120"] if double else []), str(button))
        for mod in reversed(mods):
            self.x("keyup", mod)

    def key(self, *names):
        for name in names:
            self.x("key", "--delay", "60", name)

    def type(self, text):
        self.x("type", "--delay", "90", text)

    # ---- conditions ----
    @staticmethod
    def differing(a, b):
        """How many pixels differ between two grabs of one box."""
        if len(a[2]) != len(b[2]):
            return a[0] * a[1]
        pa, pb = a[2], b[2]
        if pa == pb:
            return 0
        return sum(1 for i in range(0, len(pa), 3) if pa[i:i + 3] != pb[i:i + 3])

    def wait_change(self, before, box=None, least=200, timeout=15.0):
        """Until the box shows at least `least` pixels other than `before`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            now = self.grab(box)
            if self.differing(before, now) >= least:
                return now
            time.sleep(0.2)
        return None

    def settle(self, box=None, timeout=5.0, most=40):
        """Until two grabs 0.3 s apart differ in at most `most` pixels (or the time is up)."""
        deadline = time.monotonic() + timeout
        last = self.grab(box)
        while time.monotonic() < deadline:
            time.sleep(0.3)
            now = self.grab(box)
            if self.differing(last, now) <= most:
                return True
            last = now
        return False

    def act(self, what, action, box=None, least=200, tries=3, timeout=10.0):
        """Does the action until the box changes; False (noted) when it never does."""
        for attempt in range(tries):
            before = self.grab(box)
            action()
            if self.wait_change(before, box, least, timeout):
                self.settle(box)
                return True
            log("  %s: no change after try %d" % (what, attempt + 1))
        self.fail("%s: the screen did not change" % what)
        return False

    def pixel(self, x, y):
        data = self.grab((x, y, 1, 1))[2]
        return tuple(data[:3]) if len(data) >= 3 else (0, 0, 0)

    def wait_for(self, what, test, timeout=20.0, required=False):
        """Until test() holds; False (noted) when the time is up, or the walk
        ends there when the road cannot go on without it."""
        if self.wait_for_quietly(test, timeout):
            return True
        if required:
            self.shot("failed")
            raise WalkError("%s: not seen within %d s" % (what, timeout))
        self.fail("%s: not seen within %d s" % (what, timeout))
        return False

    def wait_for_quietly(self, test, timeout):
        """Until test() holds (True), or False when the time is up; a miss is
        not noted (the caller tries again)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.alive()
            if test():
                return True
            time.sleep(0.25)
        return False

    def fail(self, text):
        log("  FAILED: " + text)
        self.failed.append("%02d %s" % (self.count + 1, text))

    # ---- what the screen shows ----
    def blobs(self, colour, box=None, step=4, slack=6, wide=False):
        """Places of the figures of a colour: the centres of the clusters of
        its pixels, sampled every `step` pixels, biggest first, each as
        (x, y, samples, width, height)."""
        x0, y0 = (box or (0, 0))[:2]
        w, h, data = self.grab(box)
        hits = []
        for y in range(0, h, step):
            row = y * w * 3
            for x in range(0, w, step):
                i = row + x * 3
                if all(abs(data[i + k] - colour[k]) <= slack for k in range(3)):
                    hits.append((x, y))
        clusters = []
        for px, py in hits:
            for c in clusters:
                # A cluster grows down from its first column, or any way when
                # wide figures (a fallen one lies) are looked for.
                if (wide or abs(c["x"] - px) <= 3 * step) and c["y0"] - 3 * step <= py <= c["y1"] + 3 * step and \
                        c["x0"] - 3 * step <= px <= c["x1"] + 3 * step:
                    c["pts"].append((px, py))
                    c["x0"], c["x1"] = min(c["x0"], px), max(c["x1"], px)
                    c["y0"], c["y1"] = min(c["y0"], py), max(c["y1"], py)
                    break
            else:
                clusters.append({"x": px, "x0": px, "x1": px, "y0": py, "y1": py, "pts": [(px, py)]})
        found = []
        for c in clusters:
            if len(c["pts"]) < 6:
                continue
            # (middle x, middle y, samples, width, height)
            found.append((x0 + (c["x0"] + c["x1"]) // 2, y0 + (c["y0"] + c["y1"]) // 2, len(c["pts"]),
                          c["x1"] - c["x0"] + step, c["y1"] - c["y0"] + step))
        return sorted(found, key=lambda b: -b[2])

    def world_box(self):
        """The part of the window that shows only the world (left of the mini
        map, above the chat box and the panel)."""
        return (0, 100, self.w - 130, self.h - 240)

    def player(self):
        """The player's figure; a window over it ends the walk if it stays 10 s."""
        deadline = time.monotonic() + 10
        while True:
            found = self.blobs(PLAYER, self.world_box())
            if found:
                return found[0][:2]
            if time.monotonic() > deadline:
                self.shot("failed")
                raise WalkError("the player's figure is not on the screen")
            time.sleep(0.5)

    def tile(self, dx, dy):
        """The middle of the tile (dx, dy) from the player's."""
        # The orange of the figure ends where its legs start: its tile's middle is 30
        # pixels below the orange's middle.
        px, py = self.player()
        return px + dx * TILE_W, py + 30 + dy * TILE_H

    def minimap_tile_box(self):
        """The line under the mini map with the map's number and the player's tile."""
        return (self.w - 118, 120, 112, 16)

    def chat_line(self):
        """The chat line's box (x, y, w, h), found by its colour in the
        window's lower left quarter; None when it is not there."""
        x0, y0 = 0, self.h // 2
        w, h, data = self.grab((x0, y0, self.w // 2, self.h - y0))
        xs, ys = [], []
        for y in range(0, h, 2):
            for x in range(0, w, 2):
                i = (y * w + x) * 3
                if all(abs(data[i + k] - CHAT_LINE[k]) <= 6 for k in range(3)):
                    xs.append(x)
                    ys.append(y)
        if len(xs) < 40:
            return None
        return x0 + min(xs), y0 + min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    @staticmethod
    def dark_run(pixels, gap=6):
        """How many of the pixels, from the first, belong to a dark layer
        (each channel under 70); text on it breaks it for at most `gap`."""
        run = light = 0
        for i in range(0, len(pixels) - 2, 3):
            if max(pixels[i:i + 3]) < 70:
                run, light = run + light + 1, 0
            else:
                light += 1
                if light > gap:
                    break
        return run

    def partner_list(self):
        """The list of private partners ("/" on the empty chat line) as its
        box (x, y, w, h), or None: a dark layer standing on the chat line at
        its left end, at least 100 pixels tall over the lighter town."""
        line = self.chat_line()
        if not line:
            return None
        x, bottom = line[0] + 8, line[1]
        column = self.grab((x, 0, 1, bottom))[2]
        upward = b"".join(column[i:i + 3] for i in range(len(column) - 3, -1, -3))
        height = self.dark_run(upward, gap=16)  # over the marked name's light row
        if height < 100:
            return None
        top = bottom - height
        width = self.dark_run(self.grab((line[0], top + height // 2, self.w // 2, 1))[2])
        return line[0], top, width, height

    def panel(self, caption):
        """The middle of the pictogram of the game panel's button of that
        caption: the buttons stand 38 apart from x 415 at the top of the
        panel, whose 60 rows end at the window's bottom."""
        i = PANEL.index(caption)
        return self.w - 800 + 434 + 38 * i, self.h - 60 + 19

    def hud(self, caption):
        for row, buttons in enumerate(HUD_ROWS):
            right = self.w - 120
            for name, width in buttons:
                if name == caption:
                    return right - width // 2, 37 + 35 * row
                right -= width
        raise WalkError("no HUD button %s" % caption)

    # ---- the run ----
    def start(self):
        self.display = Display(self.scratch)
        log("display %s (Xvfb %dx%dx24)" % ((self.display.name,) + SCREEN))
        home = os.path.join(self.scratch, "home")
        os.makedirs(os.path.join(home, "config"))
        env = dict(os.environ)
        # Builds keep the machine's compiler cache although HOME moves.
        if "CCACHE_DIR" not in env and shutil.which("ccache"):
            env["CCACHE_DIR"] = subprocess.run(["ccache", "-k", "cache_dir"], capture_output=True,
                                               text=True).stdout.strip()
        # The client's instance block of its own: clients of other walks or runs on
        # this machine share the default one, and the instance rule would show
        # this client their warning box (which took the typed account) or
        # minimise it while another starts (its greeting's OK then never showed).
        self.block = "orvek-walk-%d" % os.getpid()
        env.update(DISPLAY=self.display.name, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   ORVEK_NO_AUDIO="1", ORVEK_INSTANCE_BLOCK=self.block)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        self.env = env
        if not self.args.keep_demo and os.path.isdir(os.path.join(TOP, "demo")):
            log("removing demo/ to start afresh (--keep-demo keeps it)")
            shutil.rmtree(os.path.join(TOP, "demo"))
        self.run_log = os.path.join(self.out, "run.log")
        log("tools/dev run (its output: %s)" % self.run_log)
        self.run = subprocess.Popen([os.path.join(TOP, "tools", "dev"), "run"], cwd=TOP, env=env,
                                    stdout=open(self.run_log, "w"), stderr=subprocess.STDOUT,
                                    stdin=subprocess.DEVNULL, start_new_session=True)
        deadline = time.monotonic() + self.args.start_timeout
        while True:
            ids = self.x("search", "--onlyvisible", "--class", "orvek", check=False).split()
            if ids:
                self.window = ids[0]
                break
            if self.run.poll() is not None:
                raise WalkError("tools/dev run ended (status %d) before a window showed; its last lines:\n%s" %
                                (self.run.returncode, self.tail(self.run_log)))
            if time.monotonic() > deadline:
                raise WalkError("no client window within %d s; the run's last lines:\n%s" %
                                (self.args.start_timeout, self.tail(self.run_log)))
            time.sleep(0.5)
        # SDL places the window after it maps it: the place once it stays put.
        self.geometry()
        for _ in range(40):
            time.sleep(0.25)
            last = (self.ox, self.oy, self.w, self.h)
            self.geometry()
            if last == (self.ox, self.oy, self.w, self.h) and (self.ox, self.oy) != (0, 0):
                break
        log("client window %s: %dx%d at (%d, %d)" % (self.window, self.w, self.h, self.ox, self.oy))
        if (self.w, self.h) != (800, 600):
            log("  note: the layout positions are those of the 800x600 window; this one is %dx%d" % (self.w, self.h))

    @staticmethod
    def tail(path, lines=15):
        try:
            with open(path, errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return ""

    def stop(self):
        status = None
        if self.run and self.run.poll() is None:
            # SIGTERM closes the client as its close button does; the servers stop with it.
            os.kill(self.run.pid, signal.SIGTERM)
            try:
                status = self.run.wait(30)
            except subprocess.TimeoutExpired:
                log("the run did not end within 30 s of SIGTERM: killed")
                os.killpg(self.run.pid, signal.SIGKILL)
                self.run.wait()
        elif self.run:
            status = self.run.returncode
        if self.display:
            self.display.close()
        if self.block:
            try:
                os.unlink(os.path.join("/dev/shm", self.block))
            except OSError:
                pass
        shutil.rmtree(self.scratch, ignore_errors=True)
        return status

    def alive(self):
        if self.run.poll() is not None:
            raise WalkError("the run ended (status %d); its last lines:\n%s" % (self.run.returncode,
                                                                                  self.tail(self.run_log)))

    def step(self, title):
        self.alive()
        self.geometry()
        log("== " + title)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", help="folder for the screenshots (default: a new one under /tmp)")
    parser.add_argument("--keep-demo", action="store_true", help="keep an existing demo/ folder")
    parser.add_argument("--start-timeout", type=int, default=1800,
                        help="seconds to wait for the client's window (the first run builds)")
    args = parser.parse_args()
    args.out = os.path.abspath(args.out or tempfile.mkdtemp(prefix="orvek-walk-shots-"))
    os.makedirs(args.out, exist_ok=True)
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            sys.exit("walk: %s is missing (tools/dev walk installs it)" % tool)
    log("screenshots: " + args.out)
    walk = Walk(args)
    # A SIGTERM ends the walk as Ctrl+C does: the run and the display are closed.
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt()))
    from road import ROAD
    status = 2
    try:
        walk.start()
        for title, play in ROAD:
            walk.step(title)
            play(walk)
        walk.step("the end")
    except WalkError as e:
        walk.fail(str(e))
    except KeyboardInterrupt:
        walk.fail("interrupted")
    finally:
        status = walk.stop()
    log("the run ended with status %s" % status)
    if status not in (0, None):
        walk.failed.append("the run's exit status was %s, not 0" % status)
    log("screenshots: " + args.out)
    if walk.failed:
        log("%d failed:" % len(walk.failed))
        for line in walk.failed:
            log("  " + line)
        sys.exit(1)
    log("every step showed what it waited for")


if __name__ == "__main__":
    main()
