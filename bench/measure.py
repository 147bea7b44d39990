#!/usr/bin/env python3
"""Start-up harness: time to first complete frame and peak RSS of terminal
programs, each started in its own 80x25 pseudo-terminal. Run by
startup_bench.sh; see README.md for what the figures mean."""

import argparse
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Keeps bench/ free of __pycache__, which git does not ignore.
sys.dont_write_bytecode = True
from ptyrun import (COLS, FLOOR_LAST_ROW, QUERIES, ROWS, balanced_orders, bench_env, machine_line,
                    read_proc, reply_to, spawn, stop)

QUIET_NS = 50_000_000
TIMEOUT_NS = 10_000_000_000

# Escape sequences are removed before looking for a screen's text, because
# curses programs split words with attribute changes and cursor moves.
ESCAPES = re.compile(
    rb"\x1b(?:\[[0-?]*[ -/]*[@-~]"        # CSI
    rb"|\][^\x07\x1b]*(?:\x07|\x1b\\)"    # OSC
    rb"|P[^\x1b]*\x1b\\"                  # DCS
    rb"|[()*+][0-~]"                      # charset designation
    rb"|[ -/]*[0-~])"                     # other two-byte escapes
    rb"|[\x0e\x0f]"                       # shift out / shift in
)

def kib_field(text, field):
    m = re.search(rf"^{field}:\s+(\d+) kB", text, re.M)
    return int(m.group(1)) if m else None


def smaps_by_mapping(pid):
    """Resident KiB per mapped file (or [heap], [anon] ...), largest first."""
    totals = {}
    name = "[anon]"
    for line in read_proc(pid, "smaps").splitlines():
        head = line.split(maxsplit=5)
        if head and re.match(r"^[0-9a-f]+-[0-9a-f]+$", head[0]):
            name = head[5] if len(head) == 6 else "[anon]"
        elif line.startswith("Rss:"):
            totals[name] = totals.get(name, 0) + int(line.split()[1])
    return sorted(totals.items(), key=lambda kv: -kv[1])


class Program:
    def __init__(self, name, argv, markers=None, expect_bytes=None, files=()):
        self.name = name
        self.argv = argv
        self.markers = markers or []      # texts that end the first frame
        self.expect_bytes = expect_bytes  # or an exact output size
        self.files = files                # copied into a fresh working dir
        self.runs = []


def run_once(prog, env, workroot, index, query_mode):
    cwd = tempfile.mkdtemp(prefix=f"{prog.name}-{index}-", dir=workroot)
    for path in prog.files:
        shutil.copy2(path, cwd)
    stamp = os.path.join(cwd, "stamp")
    run_env = dict(env, BENCH_STAMP=stamp) if prog.name == "floor" else env

    pid, master, t0 = spawn(prog.argv, run_env, cwd)

    buf = bytearray()
    last_byte = None    # time of the newest chunk
    marker_at = None    # time the markers were all on screen
    frame = None        # time of the first complete frame
    queries = []
    chunks = []
    qpos = 0
    eof = False
    while frame is None and not eof:
        now = time.monotonic_ns()
        if marker_at is not None:
            wait = last_byte + QUIET_NS - now
            if wait <= 0:
                frame = last_byte
                break
        else:
            wait = t0 + TIMEOUT_NS - now
            if wait <= 0:
                break
        ready, _, _ = select.select([master], [], [], wait / 1e9)
        if not ready:
            continue
        try:
            data = os.read(master, 65536)
        except OSError:
            data = b""
        got = time.monotonic_ns()
        if not data:
            eof = True
            break
        buf += data
        last_byte = got
        chunks.append((got - t0, len(data)))

        found = None
        for m in QUERIES.finditer(buf, qpos):
            found = m
            answer = reply_to(m.group(0), query_mode)
            queries.append((m.group(0), answer is not None))
            if answer:
                os.write(master, answer)
        qpos = found.end() if found else max(qpos, len(buf) - 16)

        if prog.expect_bytes is not None:
            if len(buf) >= prog.expect_bytes:
                frame = got
        elif marker_at is None:
            text = ESCAPES.sub(b"", bytes(buf))
            if all(mk.encode() in text for mk in prog.markers):
                marker_at = got

    status = read_proc(pid, "status")
    hwm = kib_field(status, "VmHWM")
    rollup = read_proc(pid, "smaps_rollup")
    private = sum(kib_field(rollup, f) or 0 for f in ("Private_Clean", "Private_Dirty"))
    smaps = smaps_by_mapping(pid)

    wstatus, usage, hard = stop(pid, master)

    lag = None
    if prog.name == "floor" and frame is not None:
        try:
            with open(stamp) as f:
                lag = frame - int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    shutil.rmtree(cwd, ignore_errors=True)

    return {
        "ms": (frame - t0) / 1e6 if frame is not None else None,
        "first_ms": chunks[0][0] / 1e6 if chunks else None,
        "marker_ms": (marker_at - t0) / 1e6 if marker_at is not None else None,
        "hwm": hwm,
        "private": private if rollup else None,
        "maxrss": usage.ru_maxrss,
        "bytes": len(buf),
        "queries": queries,
        "sigkill": hard,
        "status": wstatus,
        "lag": lag,
        "smaps": smaps,
        "output": bytes(buf),
        "chunks": chunks,
    }


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def fmt(value, layout):
    return format(value, layout) if value is not None else "-".rjust(len(format(0, layout)))


def report(programs, args):
    out = []
    say = out.append
    say(f"ZELTIK start-up benchmark, {time.strftime('%Y-%m-%d %H:%M:%S %Z')}")
    say(f"machine: {machine_line()}")
    say(f"{args.runs} runs per program, interleaved; each in a new {COLS}x{ROWS} pty, "
        f"TERM=xterm-256color LANG=C.UTF-8; terminal queries answered as: {args.queries}")
    say("")
    say("                first frame (ms)            first byte   peak RSS (MiB)")
    say("program       median      min      max      median     median  private   runs ok")
    for p in programs:
        ms = [r["ms"] for r in p.runs if r["ms"] is not None]
        ok = len(ms)
        hwm = median(r["hwm"] for r in p.runs)
        priv = median(r["private"] for r in p.runs)
        say(f"{p.name:<10}{fmt(median(ms), '9.2f')}{fmt(min(ms) if ms else None, '9.2f')}"
            f"{fmt(max(ms) if ms else None, '9.2f')}"
            f"{fmt(median(r['first_ms'] for r in p.runs), '12.2f')}  "
            f"{fmt(hwm / 1024 if hwm else None, '9.2f')}{fmt(priv / 1024 if priv else None, '9.2f')}"
            f"   {ok:>3}/{len(p.runs)}")
    say("")

    by = {p.name: p for p in programs}
    verdicts = []
    floor, dialog, zeltik = by.get("floor"), by.get("dialog"), by.get("zeltik")
    ncurses = by.get("ncurses")
    if zeltik is None:
        say("zeltik: not measured (build/zeltik missing or not built)")
    else:
        zt = median(r["ms"] for r in zeltik.runs)
        ft = median(r["ms"] for r in floor.runs) if floor else None
        if zt is not None and ft:
            ratio = zt / ft
            verdict = "PASS" if ratio <= 1.3 else "FAIL"
            verdicts.append(verdict)
            say(f"first frame  zeltik/floor (medians): {zt:.2f} / {ft:.2f} ms = {ratio:.2f}x"
                f"   target <= 1.30x   {verdict}")
        else:
            say("first frame  zeltik/floor: not available (no complete frame seen)")
        zr = median(r["hwm"] for r in zeltik.runs)
        fr = median(r["hwm"] for r in floor.runs) if floor else None
        if zr and fr:
            verdict = "PASS" if zr <= 2 * fr else "FAIL"
            verdicts.append(verdict)
            say(f"peak RSS     zeltik vs floor (medians): {zr / 1024:.2f} vs {fr / 1024:.2f} MiB"
                f" = {zr / fr:.2f}x   target <= 2.00x   {verdict}")
        else:
            say("peak RSS     zeltik vs floor: not available")
        dr = median(r["hwm"] for r in dialog.runs) if dialog else None
        if zr and dr:
            verdict = "PASS" if zr <= dr else "FAIL"
            verdicts.append(verdict)
            say(f"peak RSS     zeltik vs dialog (medians): {zr / 1024:.2f} vs {dr / 1024:.2f} MiB"
                f" = {zr / dr:.2f}x   target <= 1.00x   {verdict}")
        else:
            say("peak RSS     zeltik vs dialog: not available")
    ft = median(r["ms"] for r in floor.runs) if floor else None
    nt = median(r["ms"] for r in ncurses.runs) if ncurses else None
    if nt is not None and ft:
        say(f"first frame  ncurses/floor (medians): {nt:.2f} / {ft:.2f} ms = {nt / ft:.2f}x"
            "   (the least a program drawing through ncursesw takes)")
        zt = median(r["ms"] for r in zeltik.runs) if zeltik else None
        if zt is not None:
            say(f"first frame  zeltik/ncurses (medians): {zt:.2f} / {nt:.2f} ms = {zt / nt:.2f}x")
    say("")

    say("notes:")
    if floor:
        lag = median(r["lag"] for r in floor.runs)
        if lag is not None:
            say(f"  harness lag (floor write() returned -> last byte read), median: {lag / 1e6:.3f} ms")
        if floor.expect_bytes:
            say(f"  floor frame: {floor.expect_bytes} bytes in one write()")
    for p in programs:
        seen = {}
        for r in p.runs:
            for q, answered in r["queries"]:
                seen[(q, answered)] = seen.get((q, answered), 0) + 1
        if seen:
            items = ", ".join(f"{q!r} x{n} ({'answered' if a else 'not answered'})"
                              for (q, a), n in seen.items())
            say(f"  {p.name} sent terminal queries: {items}")
        missing = [i for i, r in enumerate(p.runs) if r["ms"] is None]
        if missing:
            say(f"  {p.name}: no complete frame within {TIMEOUT_NS // 10**9} s in runs {missing};"
                f" last output: {p.runs[missing[0]]['output'][-120:]!r}")
        killed = sum(r["sigkill"] for r in p.runs)
        if killed:
            say(f"  {p.name}: ignored SIGTERM for 2 s in {killed} runs (SIGKILLed)")
        late = [i for i, r in enumerate(p.runs)
                if r["ms"] is not None and r["marker_ms"] is not None
                and r["ms"] - r["marker_ms"] > 10]
        if p.markers:
            say(f"  {p.name}: last frame text seen after {fmt(median(r['marker_ms'] for r in p.runs), '.2f')} ms"
                f" (median); {median(r['bytes'] for r in p.runs):.0f} bytes by the frame's end")
        if late:
            say(f"  {p.name}: in runs {late} more output came over 10 ms after the frame text"
                f" (a later redraw such as a clock tick) and is counted in that run's time")
    say(f"  wait4 ru_maxrss is not used: it reported {median(r['maxrss'] for p in programs for r in p.runs) / 1024:.1f} MiB"
        " for every program, the spawning Python's own peak, inherited at exec")
    for p in programs:
        if p.name == "floor" or not p.runs:
            continue
        top = p.runs[-1]["smaps"][:8]
        say(f"  {p.name} resident memory by mapping (last run, KiB): "
            + ", ".join(f"{os.path.basename(n) or n} {k}" for n, k in top))
    return "\n".join(out) + "\n", verdicts


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("-n", "--runs", type=int, default=20)
    ap.add_argument("--floor", required=True, help="compiled floor program")
    ap.add_argument("--dialog", default=shutil.which("dialog"))
    ap.add_argument("--ncurses-floor", help="build/ncurses_floor: the floor's frame through ncursesw")
    ap.add_argument("--zeltik", help="build/zeltik")
    ap.add_argument("--zeltik-file", action="append", default=[],
                    help="file copied into each run's working directory")
    ap.add_argument("--queries", choices=("xterm", "kitty", "none"), default="xterm")
    ap.add_argument("--trace", action="store_true",
                    help="print every run's reads (time, bytes) to stderr")
    ap.add_argument("--out", help="also write the report here")
    args = ap.parse_args()

    env = bench_env()
    floor_bytes = len(subprocess.run([args.floor], stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, check=True).stdout)
    programs = [Program("floor", [args.floor], expect_bytes=floor_bytes)]
    if args.dialog:
        items = []
        for i, word in enumerate(("One", "Two", "Three", "Four", "Five",
                                  "Six", "Seven", "Eight", "Nine", "Ten"), 1):
            items += [str(i), word]
        programs.append(Program("dialog", [args.dialog, "--menu", "Pick", "20", "60", "10"] + items,
                                markers=["<Cancel>"]))
    else:
        print("measure: dialog not found; skipping it", file=sys.stderr)
    if args.ncurses_floor and os.access(args.ncurses_floor, os.X_OK):
        programs.append(Program("ncurses", [os.path.abspath(args.ncurses_floor)], markers=[FLOOR_LAST_ROW]))
    if args.zeltik and os.access(args.zeltik, os.X_OK):
        programs.append(Program("zeltik", [os.path.abspath(args.zeltik)],
                                markers=[" F1 = Help ", "OF"], files=args.zeltik_file))

    workroot = tempfile.mkdtemp(prefix="zeltik-bench-")
    try:
        orders = balanced_orders(len(programs))
        for i in range(args.runs):
            for p in (programs[k] for k in orders[i % len(orders)]):
                r = run_once(p, env, workroot, i, args.queries)
                p.runs.append(r)
                if args.trace:
                    print(f"{p.name} run {i}: frame {r['ms']} ms; reads (ms, bytes): "
                          + " ".join(f"{t / 1e6:.2f}:{n}" for t, n in r["chunks"]), file=sys.stderr)
            print(f"\rmeasure: round {i + 1}/{args.runs}", end="", file=sys.stderr, flush=True)
        print(file=sys.stderr)
    finally:
        shutil.rmtree(workroot, ignore_errors=True)

    text, _ = report(programs, args)
    sys.stdout.write(text)
    if args.out:
        os.makedirs(os.path.dirname(args.out) or ".", exist_ok=True)
        with open(args.out, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
