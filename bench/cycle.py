#!/usr/bin/env python3
"""Run-and-return harness: what one chosen command costs beyond the command
itself. A key on the menu ends ZELTIK, the start batch runs DEFAULT.BAT
(here the command `true`), and DEFAULT.BAT's last line starts the menu
again on the same choice; the cycle ends when that menu's frame is
complete. The floor does the least such a cycle can: a shell loop that
starts a minimal C program drawing one full screen, runs `sh -c true` and
starts itself again with exec. A third loop, when the ncurses floor is
given, does the least a round of ZELTIK's own protocol can. The loops run
side by side, one cycle of each in turn. Run by cycle_bench.sh; see
README.md."""

import argparse
import os
import shlex
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from measure import ESCAPES
from ptyrun import FLOOR_LAST_ROW, QUERIES, balanced_orders, bench_env, machine_line, reply_to, spawn, stop

QUIET_NS = 50_000_000
TIMEOUT_NS = 10_000_000_000
MARKERS = (b" F1 = Help ", b"OF")


class Loop:
    """One program loop in its own pty, read until its next frame."""

    def __init__(self, name, argv, cwd, frame_bytes=None, markers=MARKERS):
        self.name = name
        self.frame_bytes = frame_bytes  # the floor's exact frame size
        self.markers = markers          # or the texts that end a frame
        self.pid, self.master, _ = spawn(argv, bench_env(), cwd)
        self.cycles = []
        self.failures = []

    def frame(self, t0):
        """Reads until a whole frame has come after t0; its last byte's time,
        or None after the time-out."""
        buf = bytearray()
        qpos = 0
        last = marker_at = None
        while True:
            now = time.monotonic_ns()
            if marker_at is not None:
                wait = last + QUIET_NS - now
                if wait <= 0:
                    return last
            else:
                wait = t0 + TIMEOUT_NS - now
                if wait <= 0:
                    self.failures.append(bytes(buf[-300:]))
                    return None
            ready, _, _ = select.select([self.master], [], [], wait / 1e9)
            if not ready:
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:
                data = b""
            got = time.monotonic_ns()
            if not data:
                self.failures.append(b"(end of output) " + bytes(buf[-300:]))
                return None
            buf += data
            last = got
            for m in QUERIES.finditer(buf, qpos):
                answer = reply_to(m.group(0), "xterm")
                if answer:
                    os.write(self.master, answer)
                qpos = m.end()
            if marker_at is not None:
                continue
            if self.frame_bytes is not None:
                if len(buf) >= self.frame_bytes:
                    return got
            elif all(mk in ESCAPES.sub(b"", bytes(buf)) for mk in self.markers):
                marker_at = got

    def cycle(self, key):
        t0 = time.monotonic_ns()
        os.write(self.master, key)
        end = self.frame(t0)
        self.cycles.append((end - t0) / 1e6 if end is not None else None)

    def close(self):
        stop(self.pid, self.master)


def floor_frame_bytes(floor):
    out = subprocess.run([floor], input=b"k", stdout=subprocess.PIPE, check=True).stdout
    return len(out)


def zeltik_dir(root, shipped):
    """ZK-RUN.CFG and MENU as shipped, and a menu whose first choice runs `true`."""
    cwd = tempfile.mkdtemp(prefix="zeltik-", dir=root)
    for name in ("ZK-RUN.CFG", "MENU"):
        shutil.copy2(os.path.join(shipped, name), cwd)
    blank = " " * 30
    slots = ["Run true".ljust(30), "Runs the command true", "true"] + [blank, "", ""] * 9
    with open(os.path.join(cwd, "ZELTIK.DAT"), "wb") as f:
        f.write("\r\n".join(["1", "Cycle"] + slots + [""]).encode())
    return cwd


def floor_dir(root, floor):
    """The floor's loop, started once through a script that puts the pty in
    raw mode without echo, as ZELTIK keeps it, so one key ends each round."""
    cwd = tempfile.mkdtemp(prefix="floor-", dir=root)
    loop = os.path.join(cwd, "loop")
    with open(loop, "w") as f:
        f.write(f"#!/bin/sh\n{shlex.quote(floor)}\nsh -c true\nexec \"$0\"\n")
    start = os.path.join(cwd, "start")
    with open(start, "w") as f:
        f.write(f"#!/bin/sh\nstty raw -echo\nexec {shlex.quote(loop)}\n")
    for script in (loop, start):
        os.chmod(script, 0o755)
    return cwd, start


def protocol_floor_dir(root, ncurses_floor, start_only):
    """The least a round of ZELTIK's own protocol can do: a start batch
    script that starts a program drawing through ncursesw, then an
    interpreter (a program that ends at once) and the command's shell, and
    starts itself again with exec: as many program starts as a ZELTIK round
    has (zeltik, zkcmd, sh, MENU)."""
    cwd = tempfile.mkdtemp(prefix="protocol-", dir=root)
    loop = os.path.join(cwd, "loop")
    with open(loop, "w") as f:
        f.write(f"#!/bin/sh\n{shlex.quote(ncurses_floor)}\n{shlex.quote(start_only)} --exit\n"
                "sh -c true\nexec \"$0\"\n")
    os.chmod(loop, 0o755)
    return cwd, loop


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("-n", "--cycles", type=int, default=20)
    ap.add_argument("--floor", required=True, help="compiled floor program")
    ap.add_argument("--shipped", required=True, help="build/shipped, with MENU and ZK-RUN.CFG")
    ap.add_argument("--ncurses-floor", help="build/ncurses_floor, for the protocol's own floor")
    ap.add_argument("--start-only", help="a program that ends at once (the floor with --exit)")
    ap.add_argument("--out", help="also write the report here")
    args = ap.parse_args()

    root = tempfile.mkdtemp(prefix="zeltik-cycle-")
    protocol = None
    try:
        floor_cwd, loop = floor_dir(root, args.floor)
        floor = Loop("floor", [loop], floor_cwd, floor_frame_bytes(args.floor))
        loops = [floor]
        if args.ncurses_floor and args.start_only:
            pcwd, ploop = protocol_floor_dir(root, args.ncurses_floor, args.start_only)
            protocol = Loop("protocol", [ploop], pcwd, markers=(FLOOR_LAST_ROW.encode(),))
            loops.append(protocol)
        zcwd = zeltik_dir(root, args.shipped)
        zeltik = Loop("zeltik", [os.path.join(zcwd, "MENU")], zcwd)
        loops.append(zeltik)
        # The first frames, before any cycle.
        started = all([loop_.frame(time.monotonic_ns()) for loop_ in loops])
        if started:
            orders = balanced_orders(len(loops))
            for round_ in range(args.cycles):
                for loop_ in (loops[k] for k in orders[round_ % len(orders)]):
                    loop_.cycle(b"1" if loop_ is zeltik else b"k")
        for loop_ in loops:
            loop_.close()
    finally:
        shutil.rmtree(root, ignore_errors=True)

    out = []
    say = out.append
    say(f"ZELTIK run-and-return benchmark, {time.strftime('%Y-%m-%d %H:%M:%S %Z')}")
    say(f"machine: {machine_line()}")
    say(f"{args.cycles} cycles of each loop, one of each in turn, in balanced orders; 80x25 ptys,"
        " TERM=xterm-256color LANG=C.UTF-8")
    say("")
    say("cycle (ms)     median      min      max   cycles ok")
    for loop_ in loops:
        ms = [c for c in loop_.cycles if c is not None]
        say(f"{loop_.name:<10}{median(ms) or 0:>10.2f}{min(ms, default=0):>9.2f}{max(ms, default=0):>9.2f}"
            f"   {len(ms):>4}/{args.cycles}")
    say("")
    fm, zm = median(floor.cycles), median(zeltik.cycles)
    if fm and zm:
        ratio = zm / fm
        say(f"cycle        zeltik/floor (medians): {zm:.2f} / {fm:.2f} ms = {ratio:.2f}x   target <= 1.50x   "
            f"{'PASS' if ratio <= 1.5 else 'FAIL'}")
    else:
        say("cycle        not measured: a loop showed no frame (see the notes)")
    pm = median(protocol.cycles) if protocol else None
    if fm and pm:
        say(f"cycle        protocol/floor (medians): {pm:.2f} / {fm:.2f} ms = {pm / fm:.2f}x"
            "   (the least a round of start batch, ncursesw menu, interpreter and shell takes)")
        if zm:
            say(f"cycle        zeltik/protocol (medians): {zm:.2f} / {pm:.2f} ms = {zm / pm:.2f}x")
    for loop_ in loops:
        for failure in loop_.failures[:3]:
            say(f"  {loop_.name}: no frame; output ended with {failure!r}")
    text = "\n".join(out) + "\n"
    sys.stdout.write(text)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
