#!/usr/bin/env python3
"""The idle client's processor time and memory, with the client run as the
README runs it (`tools/dev run`: the demo folder, the demo servers, the client
in demo/bin/).

  bench/idle_cpu.py world  [--seconds 60] [--keep-demo] [--out DIR]
  bench/idle_cpu.py login  [--seconds 60] [--keep-demo] [--window]
  (both: [--perf FILE] records the client with perf over the idle stretch)

world: on an X display of its own (Xvfb, as tools/dev walk), logs in through
the README's road (account, password, the group, the character, the greeting
and the newcomer's guide) with mouse and keys, then leaves the client idle in
the demo world.
login: the client stays at the login screen; windowless (SDL's dummy video
driver, no display) unless --window.

Then it reads the client process's processor time (user + system, from
/proc/PID/stat) at the start and the end of the idle stretch, and prints it as
a share of one core over that time, with the resident memory (VmRSS) at the
end. The client is closed with SIGTERM as tools/dev walk closes it. Run it
under `taskset -c ...` to keep it off cores others measure on.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(TOP, "tools", "walk"))

import road  # noqa: E402
from walk import Walk, WalkError  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def client_pid(session, timeout=1800):
    """The client among the run's processes (its own session): the one whose
    command is orvek."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as f:
                    stat = f.read()
            except OSError:
                continue
            name = stat[stat.index("(") + 1:stat.rindex(")")]
            fields = stat[stat.rindex(")") + 2:].split()
            if name == "orvek" and int(fields[3]) == session:  # field 6: the session
                return int(entry)
        time.sleep(0.5)
    raise WalkError("no client process within %d s" % timeout)


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def measure(pid, seconds):
    """(share of one core in per cent, RSS in MB) over the next seconds."""
    t0, c0 = time.monotonic(), cpu_ticks(pid)
    time.sleep(seconds)
    t1, c1 = time.monotonic(), cpu_ticks(pid)
    return 100.0 * (c1 - c0) / TICKS / (t1 - t0), rss_kb(pid) / 1024.0


def run_world(walk, seconds):
    walk.start()
    for title, play in road.ROAD[:5]:  # the login, the group, the character, the greeting, the guide
        walk.step(title)
        play(walk)
    walk.alive()
    return client_pid(walk.run.pid)


def run_login_windowless(walk, seconds):
    """tools/dev run without a display: SDL's dummy video driver."""
    home = os.path.join(walk.scratch, "home")
    os.makedirs(os.path.join(home, "config"))
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"), ORVEK_NO_AUDIO="1",
               SDL_VIDEODRIVER="dummy")
    walk.env = env
    if not walk.args.keep_demo and os.path.isdir(os.path.join(TOP, "demo")):
        shutil.rmtree(os.path.join(TOP, "demo"))
    walk.run_log = os.path.join(walk.out, "run.log")
    walk.run = subprocess.Popen([os.path.join(TOP, "tools", "dev"), "run"], cwd=TOP, env=env,
                                stdout=open(walk.run_log, "w"), stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, start_new_session=True)
    return client_pid(walk.run.pid)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("where", choices=["world", "login"])
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--settle", type=float, default=10,
                        help="seconds left to the client before the measurement (the login's logo, loading)")
    parser.add_argument("--window", action="store_true", help="login: on an X display rather than windowless")
    parser.add_argument("--keep-demo", action="store_true", help="keep an existing demo/ folder")
    parser.add_argument("--out", help="folder for the run's log and screenshots (default: a new one under /tmp)")
    parser.add_argument("--perf", metavar="FILE", help="also record the client with perf over the idle stretch")
    args = parser.parse_args()
    args.out = os.path.abspath(args.out or tempfile.mkdtemp(prefix="orvek-idle-"))
    args.start_timeout = 1800
    os.makedirs(args.out, exist_ok=True)
    walk = Walk(args)
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt()))
    status = 0
    try:
        if args.where == "world":
            pid = run_world(walk, args.seconds)
        elif args.window:
            walk.start()
            pid = client_pid(walk.run.pid)
        else:
            pid = run_login_windowless(walk, args.seconds)
        time.sleep(args.settle)
        walk.alive()
        perf = None
        if args.perf:
            perf = subprocess.Popen(["perf", "record", "-q", "-g", "-F", "499", "-o", args.perf, "-p", str(pid)],
                                    stdout=subprocess.DEVNULL)
        share, rss = measure(pid, args.seconds)
        if perf:
            perf.send_signal(signal.SIGINT)
            perf.wait()
        walk.alive()
        mode = args.where + (" (window)" if args.window else " (windowless)" if args.where == "login" else "")
        print("idle %s: %.1f%% of a core over %.0f s, RSS %.0f MB (pid %d, load %s)" %
              (mode, share, args.seconds, rss, pid, " ".join(open("/proc/loadavg").read().split()[:3])), flush=True)
    except (WalkError, KeyboardInterrupt) as e:
        print("idle_cpu: %s" % (e or "interrupted"), file=sys.stderr)
        status = 1
    finally:
        walk.stop()
    sys.exit(status)


if __name__ == "__main__":
    main()
