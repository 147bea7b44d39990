#!/usr/bin/env python3
"""Idle harness: CPU time, wake-ups and terminal output of ZELTIK sitting on
its main screen in an 80x25 pseudo-terminal, and the output of one Down key,
each set beside the bytes that rewriting only the changed cells would take.
Run by idle_bench.sh; see README.md for what the figures mean."""

import argparse
import os
import re
import select
import shutil
import sys
import tempfile
import time

# Keeps bench/ free of __pycache__, which git does not ignore.
sys.dont_write_bytecode = True
from ptyrun import (COLS, QUERIES, ROWS, bench_env, machine_line, read_proc, reply_to,
                    spawn, stop)
from vtscreen import Screen, changed_cells, rewrite_bytes

QUIET_NS = 100_000_000        # this long without output ends a burst
TICK_END_NS = 50_000_000      # quiet after a tick before the key is sent
FRAME_TIMEOUT_NS = 10_000_000_000
DOWN = b"\x1b[B"
# What the first frame must show, as (0-based row, text), to trust the model.
FRAME_CHECKS = ((23, " F1 = Help "), (3, "Menu 1  OF 3"))


class Broken(Exception):
    """The harness could not measure (not a figure that missed its target)."""


class Pty:
    """Reads the program's output, time-stamped, answering its queries as
    xterm does (so ESC [ ? u goes unanswered)."""

    def __init__(self, master):
        self.master = master
        self.chunks = []          # (monotonic ns, bytes), all output so far
        self.queries = []
        self.eof = False
        self._tail = b""

    def read(self, timeout_ns):
        """One read; returns the bytes, or b"" when nothing came in time."""
        if self.eof:
            return b""
        ready, _, _ = select.select([self.master], [], [], max(0, timeout_ns) / 1e9)
        if not ready:
            return b""
        try:
            data = os.read(self.master, 65536)
        except OSError:
            data = b""
        if not data:
            self.eof = True
            return b""
        self.chunks.append((time.monotonic_ns(), data))
        # Queries may be split over reads; keep a short tail to join them.
        buf = self._tail + data
        end = 0
        for m in QUERIES.finditer(buf):
            answer = reply_to(m.group(0), "xterm")
            self.queries.append((m.group(0), answer is not None))
            if answer:
                os.write(self.master, answer)
            end = m.end()
        self._tail = buf[max(end, len(buf) - 16):]
        return data

    def until_quiet(self, quiet_ns, deadline_ns):
        """Reads until quiet_ns pass without output (or the deadline)."""
        while not self.eof:
            now = time.monotonic_ns()
            last = self.chunks[-1][0] if self.chunks else now
            wait = min(last + quiet_ns, deadline_ns) - now
            if wait <= 0:
                return
            self.read(wait)

    def until_output(self, deadline_ns):
        while not self.eof and time.monotonic_ns() < deadline_ns:
            if self.read(deadline_ns - time.monotonic_ns()):
                return True
        return False


def bursts(chunks, quiet_ns):
    """Groups (time, bytes) chunks into bursts split by quiet_ns of silence."""
    out = []
    for t, data in chunks:
        if out and t - out[-1][1] < quiet_ns:
            out[-1][1] = t
            out[-1][2] += data
        else:
            out.append([t, t, bytes(data)])
    return [(start, end, bytes(data)) for start, end, data in out]


def task_counters(pid):
    """Nanoseconds on CPU and context switches, summed over all threads."""
    cpu_ns = vol = invol = threads = 0
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        raise Broken(f"/proc/{pid}/task is gone: the program exited")
    for tid in tids:
        fields = read_proc(pid, f"task/{tid}/schedstat").split()
        if not fields:
            continue
        threads += 1
        cpu_ns += int(fields[0])
        for line in read_proc(pid, f"task/{tid}/status").splitlines():
            if line.startswith("voluntary_ctxt_switches:"):
                vol += int(line.split()[1])
            elif line.startswith("nonvoluntary_ctxt_switches:"):
                invol += int(line.split()[1])
    if not threads:
        raise Broken(f"/proc/{pid}/task/*/schedstat unreadable")
    return {"t": time.monotonic_ns(), "cpu_ns": cpu_ns, "vol": vol,
            "invol": invol, "threads": threads}


def replay(screen, data):
    """Feeds one burst; returns its cost figures."""
    before, pen = screen.snapshot(), screen.pen
    screen.feed(data)
    after = screen.snapshot()
    needed, runs = rewrite_bytes(before, after, pen)
    return {"bytes": len(data), "cells": len(changed_cells(before, after)),
            "needed": needed, "runs": runs, "data": data}


def measure_in_pty(args, prefix, run):
    """Starts zeltik in a fresh directory holding the given files, in a new
    pty, and hands both to run; stops it and removes the directory after."""
    cwd = tempfile.mkdtemp(prefix=prefix)
    try:
        for path in args.file:
            shutil.copy2(path, cwd)
        pid, master, t0 = spawn([os.path.abspath(args.zeltik)], bench_env(), cwd)
        try:
            return run(args, pid, Pty(master), t0)
        finally:
            stop(pid, master)
    finally:
        shutil.rmtree(cwd, ignore_errors=True)


def measure(args):
    return measure_in_pty(args, "zeltik-idle-", run)


def run(args, pid, pty, t0):
    r = {"pid": pid}
    screen = Screen(ROWS, COLS)

    # 1. The first frame: the model shows the checked texts, then quiet.
    fed = 0
    deadline = t0 + FRAME_TIMEOUT_NS
    while not pty.eof and time.monotonic_ns() < deadline:
        if not pty.read(deadline - time.monotonic_ns()):
            continue
        for _, data in pty.chunks[fed:]:
            screen.feed(data)
        fed = len(pty.chunks)
        if all(text in screen.text(row) for row, text in FRAME_CHECKS):
            break
    pty.until_quiet(QUIET_NS, deadline)
    for _, data in pty.chunks[fed:]:
        screen.feed(data)
    fed = len(pty.chunks)
    r["frame_ms"] = (pty.chunks[-1][0] - t0) / 1e6 if pty.chunks else None
    r["frame_ok"] = all(text in screen.text(row) for row, text in FRAME_CHECKS)
    r["frame_rows"] = {row: screen.text(row) for row, _ in FRAME_CHECKS}
    if pty.eof or not pty.chunks:
        raise Broken("no output, or the program exited before its first frame")

    # 2. Start the idle period just after a clock tick, so that it holds
    #    exactly as many ticks as it lasts seconds.
    if not pty.until_output(time.monotonic_ns() + 3_000_000_000):
        r["no_tick"] = True
    pty.until_quiet(QUIET_NS, time.monotonic_ns() + 2_000_000_000)
    for _, data in pty.chunks[fed:]:
        screen.feed(data)
    fed = len(pty.chunks)
    start = task_counters(pid)
    end_at = start["t"] + int(args.seconds * 1e9)
    while not pty.eof and time.monotonic_ns() < end_at:
        pty.read(end_at - time.monotonic_ns())
    end = task_counters(pid)
    idle = pty.chunks[fed:]
    fed = len(pty.chunks)
    r["start"], r["end"] = start, end
    r["ticks"] = [replay(screen, data) for _, _, data in bursts(idle, QUIET_NS)]

    # 3. One Down key, sent just after the next tick has been written.
    r["down"] = None
    if pty.until_output(time.monotonic_ns() + 2_000_000_000):
        pty.until_quiet(TICK_END_NS, time.monotonic_ns() + 1_000_000_000)
        for _, data in pty.chunks[fed:]:
            screen.feed(data)
        fed = len(pty.chunks)
        sent = time.monotonic_ns()
        os.write(pty.master, DOWN)
        pty.until_quiet(QUIET_NS, sent + 2_000_000_000)
        if len(pty.chunks) > fed:
            r["down"] = replay(screen, b"".join(d for _, d in pty.chunks[fed:]))
            r["down"]["first_ms"] = (pty.chunks[fed][0] - sent) / 1e6
            r["down"]["last_ms"] = (pty.chunks[-1][0] - sent) / 1e6
    r["exited"] = pty.eof
    r["queries"] = pty.queries
    r["unknown"] = screen.unknown
    r["cursor_visible"] = screen.cursor_visible
    return r


def escaped(data):
    """Output shown readably: ESC as \\e, other controls as \\xNN, and a line
    break before each cursor position."""
    out = []
    for ch in data.decode("utf-8", "replace"):
        if ch == "\x1b":
            out.append("\\e")
        elif ch < " " or ch == "\x7f":
            out.append(f"\\x{ord(ch):02x}")
        else:
            out.append(ch)
    return re.sub(r"(?<!^)(\\e\[\d+;\d+H)", r"\n      \1", "".join(out))


def verdict(ok):
    return "PASS" if ok else "FAIL"


def report(r, args):
    out = []
    say = out.append
    say(f"ZELTIK idle benchmark, {time.strftime('%Y-%m-%d %H:%M:%S %Z')}")
    say(f"machine: {machine_line()}")
    say(f"build/zeltik in a fresh temporary directory with {', '.join(os.path.basename(f) for f in args.file)};"
        f" new {COLS}x{ROWS} pty, TERM=xterm-256color LANG=C.UTF-8; ESC[?u not answered")
    frame = "shows" if r["frame_ok"] else "does NOT show"
    say(f"first frame after {r['frame_ms']:.1f} ms; the screen model {frame} "
        + " and ".join(f"{t!r} on row {row + 1}" for row, t in FRAME_CHECKS))
    if not r["frame_ok"]:
        for row, text in r["frame_rows"].items():
            say(f"  row {row + 1}: {text!r}")

    s, e = r["start"], r["end"]
    secs = (e["t"] - s["t"]) / 1e9
    on_cpu = e["cpu_ns"] - s["cpu_ns"]
    cpu = on_cpu / (e["t"] - s["t"]) * 100
    vol, invol = e["vol"] - s["vol"], e["invol"] - s["invol"]
    wake = (vol + invol) / secs
    say(f"idle period: {secs:.2f} s from {QUIET_NS // 10**6} ms after a clock tick;"
        f" {e['threads']} thread(s)")
    say("")
    say(f"{'idle':<12}{'measured':<50}{'target':<11}verdict")
    say(f"{'CPU':<12}{f'{cpu:.4f} % of one core ({on_cpu / 1e6:.2f} ms on CPU)':<50}"
        f"{'< 0.1 %':<11}{verdict(cpu < 0.1)}")
    say(f"{'wake-ups':<12}{f'{wake:.2f} a second ({vol} voluntary + {invol} involuntary)':<50}"
        f"{'<= 5 /s':<11}{verdict(wake <= 5)}")
    say("")

    def row(label, written, cells, needed):
        ratio = written / needed if needed else float("inf")
        per = written / cells if cells else float("inf")
        say(f"{label:<24}{written:>8.1f}{cells:>9.1f}{needed:>9.1f}{ratio:>10.2f}x"
            f"{per:>10.1f}   {'<= 2.00x':<11}{verdict(ratio <= 2.0)}")

    say(f"{'output':<24}{'bytes':>8}{'changed':>9}{'bytes':>9}{'written/':>11}"
        f"{'bytes per':>10}   {'target':<11}verdict")
    say(f"{'':<24}{'written':>8}{'cells':>9}{'needed':>9}{'needed':>11}{'cell':>10}")
    ticks = r["ticks"]
    if ticks:
        n = len(ticks)
        row(f"clock tick (mean of {n})", sum(t["bytes"] for t in ticks) / n,
            sum(t["cells"] for t in ticks) / n, sum(t["needed"] for t in ticks) / n)
    else:
        say(f"{'clock tick':<24}no output at all while idle: the clock did not tick".ljust(82) + "FAIL")
    d = r["down"]
    if d:
        row("Down key", d["bytes"], d["cells"], d["needed"])
    else:
        say(f"{'Down key':<24}no output within 2 s of the key".ljust(82) + "FAIL")
    say("reference (bytes per changed cell, from the issue): minimal C program 1.5, whiptail 2.7, dialog 10.8")
    say("")

    say("notes:")
    say("  bytes needed: for each maximal run of changed cells in a row one ESC[row;colH, then each")
    say("  cell's UTF-8 bytes, with one ESC[...m wherever the pen must change: only what differs, in the")
    say("  short 3X/9X and 4X/10X colour forms (38;5;n/48;5;n beyond 16 colours), or 0 and all that is")
    say("  set when that is shorter. The pen at the start is what the program's earlier output left set;")
    say("  a cell counts as changed when what shows of it does: on a plain blank the foreground, bold")
    say("  and blink do not show. " + ("The cursor is visible, yet moving it back is not counted"
        if r["cursor_visible"] else "The cursor is hidden, so parking it is not counted"))
    if ticks:
        sizes = {}
        for t in ticks:
            key = (t["bytes"], t["cells"], t["needed"])
            sizes[key] = sizes.get(key, 0) + 1
        say("  ticks (bytes written/changed cells/bytes needed x times): "
            + ", ".join(f"{b}/{c}/{nd} x{k}" for (b, c, nd), k in sorted(sizes.items())))
        quiet = [t for t in ticks if not t["cells"]]
        if quiet:
            say(f"  {len(quiet)} bursts while idle changed no cell on screen")
        if len(ticks) > round(secs) + 1:
            say(f"  {len(ticks)} bursts of output in {secs:.1f} s: more than one a second")
        one = max(ticks, key=lambda t: t["bytes"] - t["needed"])
        say(f"  a tick as written ({one['bytes']} bytes, {one['needed']} needed):")
        say("      " + escaped(one["data"]))
    if r.get("no_tick"):
        say("  no clock tick came within 3 s of the first frame")
    if d:
        say(f"  Down key: output began {d['first_ms']:.1f} ms after the key and ended after"
            f" {d['last_ms']:.1f} ms; {d['runs']} runs of changed cells; as written:")
        say("      " + escaped(d["data"]))
    if r["queries"]:
        seen = {}
        for q, answered in r["queries"]:
            seen[(q, answered)] = seen.get((q, answered), 0) + 1
        say("  queries: " + ", ".join(f"{q!r} x{k} ({'answered' if a else 'not answered'})"
                                      for (q, a), k in seen.items()))
    if r["unknown"]:
        say("  sequences the screen model does not follow (cell figures may be off): "
            + ", ".join(f"{k!r} x{v}" for k, v in r["unknown"].most_common()))
    if r["exited"]:
        say("  the program exited (or closed the terminal) during the measurement")
    return "\n".join(out) + "\n"


def harness_main(name, doc, measure, report, period):
    """The command line both zeltik harnesses share: run measure, print
    report and also write it to --out; 1 when the harness cannot measure."""
    ap = argparse.ArgumentParser(description=doc)
    ap.add_argument("--zeltik", required=True, help="build/zeltik")
    ap.add_argument("--file", action="append", default=[],
                    help="file copied into the working directory (the shipped files)")
    ap.add_argument("--seconds", type=float, default=10.0, help=f"length of the {period}")
    ap.add_argument("--out", help="also write the report here")
    args = ap.parse_args()
    if not os.access(args.zeltik, os.X_OK):
        print(f"{name}: {args.zeltik} is not an executable", file=sys.stderr)
        return 1
    try:
        r = measure(args)
    except Broken as e:
        print(f"{name}: cannot measure: {e}", file=sys.stderr)
        return 1
    text = report(r, args)
    sys.stdout.write(text)
    if args.out:
        os.makedirs(os.path.dirname(args.out) or ".", exist_ok=True)
        with open(args.out, "w") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(harness_main("idle", __doc__, measure, report, "idle period"))
