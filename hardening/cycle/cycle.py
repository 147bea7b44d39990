#!/usr/bin/env python3
"""Run-and-return cycles under type-ahead. The shipped start batch MENU runs
in its own 80x25 pty on a menu folder made from the shipped files, with a
menu book of three pages whose choices are exit runs: each appends its own
mark (P2C3 for page 2, choice 3) to LOG and then waits on the fifo HOLD, so
that the harness knows when DEFAULT.BAT is running and decides when it ends.

Each cycle picks a page (PgDn/PgUp) and a choice, presses its digit and
types keys ahead at the moments of the hand-over where nobody is waiting
for them: while ZELTIK ends, while DEFAULT.BAT runs and, after HOLD is let
go, while the terminal is still in line mode (the start batch and the new
ZELTIK before it takes the terminal). Every such key must be discarded.
Then it checks what the user sees and what is left: the menu back on the
same page with the same choice highlighted, no DEFAULT.BAT in the folder,
exactly the one mark in LOG, and ZELTIK as deep in the process tree as in
the first cycle. Run by cycle_test.sh; see hardening/README.md."""

import argparse
import os
import random
import re
import select
import shutil
import subprocess
import sys
import tempfile
import termios
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench"))
from ptyrun import QUERIES, bench_env, reply_to, spawn, stop  # noqa: E402
from vtscreen import Screen  # noqa: E402

PAGES = 3
CHOICES = 5
TIMEOUT = 10.0
QUIET = 0.05
PG_DN, PG_UP = b"\x1b[6~", b"\x1b[5~"

# Keys a user may type ahead: every one of them would do something on the
# main screen (run a choice, quit, open a dialog, turn a page, move the
# highlight, open help) if it were not discarded.
AHEAD_KEYS = (
    [str(d).encode() for d in range(10)] * 3
    + [b"\r", b"\r", b"\x1b", b"\x1b", b"q", b"Q", b"y", b"Y", b"n"]
    + [c.encode() for c in "acdegimpst"]
    + [PG_DN, PG_UP, b"\x1b[A", b"\x1b[B", b"\x1b[C", b"\x1b[D", b"\x1bOP", b"\x1b[1;5H"]
)
# Ctrl-C, which in line mode interrupts: once in a cycle at most, since a
# second one within a second leaves to the shell on purpose, and not while
# ZELTIK ends, where it may end the chosen commands before they have run.
CTRL_C = b"\x03"
CTRL_C_SHARE = 0.04


def mark(page, choice):
    return f"P{page}C{choice}"


def make_folder(root, shipped, zkmenu):
    folder = tempfile.mkdtemp(prefix="menu-", dir=root)
    for name in ("MENU", "ZK-RUN.CFG", "ZELTIK.HLP"):
        shutil.copy2(os.path.join(shipped, name), folder)
    lines = []
    for p in range(1, PAGES + 1):
        lines.append(f"page: Cycle page {p}")
        for c in range(1, CHOICES + 1):
            lines += [
                f"choice {c % 10}: Mark {mark(p, c)}",
                f"  description: Appends {mark(p, c)} to LOG and waits for HOLD",
                f"  path: echo {mark(p, c)} >> LOG;cat HOLD >/dev/null",
            ]
    source = os.path.join(root, "cycle.menu")
    with open(source, "w") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run([zkmenu, source, os.path.join(folder, "ZELTIK.DAT")], check=True, stdout=subprocess.DEVNULL)
    os.mkfifo(os.path.join(folder, "HOLD"))
    return folder


class Terminal:
    """The pty the start batch runs in, read into a screen model."""

    def __init__(self, argv, cwd):
        self.pid, self.master, _ = spawn(argv, bench_env(), cwd)
        self.screen = Screen(25, 80)
        self.ended = False

    def pump(self, seconds):
        """Reads for up to seconds; returns when that time has passed."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                self.read_once()
            if self.ended:
                return

    def read_once(self):
        try:
            data = os.read(self.master, 65536)
        except OSError:
            data = b""
        if not data:
            self.ended = True
            return False
        self.screen.feed(data)
        for m in QUERIES.finditer(data):
            answer = reply_to(m.group(0), "xterm")
            if answer:
                os.write(self.master, answer)
        return True

    def until(self, test, timeout=TIMEOUT):
        """Reads until test() holds and the output has been quiet a while."""
        end = time.monotonic() + timeout
        quiet_from = None
        while time.monotonic() < end and not self.ended:
            ready, _, _ = select.select([self.master], [], [], QUIET / 5)
            if ready:
                self.read_once()
                quiet_from = None
                continue
            if test():
                if quiet_from is None:
                    quiet_from = time.monotonic()
                elif time.monotonic() - quiet_from >= QUIET:
                    return True
        return False

    def type(self, keys):
        os.write(self.master, keys)

    def line_mode(self):
        """Whether the terminal is in line mode: nobody has taken it yet."""
        try:
            return bool(termios.tcgetattr(self.master)[3] & termios.ICANON)
        except termios.error:
            return False

    def text(self, row):
        return self.screen.text(row)


def shown(term):
    """(page, choice) the menu screen shows, or None when it is not up."""
    if "Choice?" not in term.text(23):
        return None
    m = re.search(r"Menu (\d+)\s+OF", term.text(3))
    if not m:
        return None
    for row in range(6, 15, 2):
        line = term.text(row)
        for col, base in ((2, 0), (42, 5)):
            if line[col:col + 3] == "-\u25ba" + str((row - 6) // 2 + 1 + base)[-1]:
                return int(m.group(1)), (row - 6) // 2 + 1 + base
    return None


def process_depth(session, program):
    """How far below the session leader the process of that name is; None
    when none runs."""
    parents, names = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{entry}/comm") as f:
                names[int(entry)] = f.read().strip()
        except OSError:
            continue
        if int(fields[3]) == session:  # the session id
            parents[int(entry)] = int(fields[1])
    for pid, name in names.items():
        if name == program and pid in parents:
            depth = 0
            while pid != session and pid in parents:
                pid = parents[pid]
                depth += 1
            return depth
    return None


def session_processes(session):
    """The session's processes with their state, for a fault's report."""
    out = []
    for entry in sorted(os.listdir("/proc"), key=lambda e: (len(e), e)):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                head, tail = f.read().rsplit(")", 1)
            fields = tail.split()
            if int(fields[3]) != session:
                continue
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                argv = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
            with open(f"/proc/{entry}/wchan") as f:
                wchan = f.read()
        except OSError:
            continue
        out.append(f"{entry} parent {fields[1]} state {fields[0]} in {wchan or '-'}: {argv}")
    return out


def read_log(folder):
    try:
        with open(os.path.join(folder, "LOG")) as f:
            return f.read().split()
    except FileNotFoundError:
        return []


def release(folder, patience):
    """Lets the waiting command end, once it has opened HOLD (its mark is
    written just before); none may come when a Ctrl-C ended it."""
    end = time.monotonic() + patience
    while True:
        try:
            os.close(os.open(os.path.join(folder, "HOLD"), os.O_WRONLY | os.O_NONBLOCK))
            return
        except OSError:
            if time.monotonic() > end:
                return
            time.sleep(0.0005)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("-n", "--cycles", type=int, default=1000)
    ap.add_argument("-s", "--seed", type=int, default=None)
    ap.add_argument("--shipped", required=True, help="build/shipped, with MENU, ZK-RUN.CFG and ZELTIK.HLP")
    ap.add_argument("--zkmenu", required=True)
    ap.add_argument("--keep", help="where to keep the folder of a failing run")
    ap.add_argument("--no-start-keys", dest="start_keys", action="store_false",
                    help="type nothing while the start batch starts ZELTIK, the one moment whose keys can "
                         "arrive late when the machine is busy")
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else int(time.time()) % 100000
    rnd = random.Random(seed)

    root = tempfile.mkdtemp(prefix="zeltik-cycle-")
    folder = make_folder(root, args.shipped, args.zkmenu)
    term = Terminal([os.path.join(folder, "MENU")], folder)
    figures = {"ahead_end": 0, "ahead_batch": 0, "ahead_line_mode": 0, "ctrl_c": 0, "late": 0, "page_turns": 0}
    faults = []
    times = []
    first_depth = None
    page, choice = 1, 1
    done = 0
    t_start = time.monotonic()
    late = False  # a key of this cycle came as ZELTIK took the terminal

    def fault(n, why):
        if late:
            why += " (after a key typed as ZELTIK took the terminal, which it may have read as chosen)"
        faults.append(f"cycle {n}: {why}")
        print(f"cycle: cycle {n}: {why}", file=sys.stderr)
        rows = [term.text(r).rstrip() for r in range(25)]
        print("  screen:\n    " + "\n    ".join(r for r in rows if r), file=sys.stderr)
        print("  processes:\n    " + "\n    ".join(session_processes(term.pid)), file=sys.stderr)
        print(f"  LOG ends with {read_log(folder)[-3:]}; DEFAULT.BAT "
              f"{'is there' if os.path.exists(os.path.join(folder, 'DEFAULT.BAT')) else 'is not there'}",
              file=sys.stderr)

    try:
        if not term.until(lambda: shown(term) == (1, 1)):
            fault(0, "the menu did not come up on page 1, choice 1")
        for n in range(1, args.cycles + 1):
            if faults:
                break
            t0 = time.monotonic()
            # Turn to another page now and then, and see it shown.
            if rnd.random() < 0.3:
                key, step = (PG_DN, 1) if rnd.random() < 0.5 else (PG_UP, -1)
                term.type(key)
                page = (page - 1 + step) % PAGES + 1  # the page keys wrap round
                figures["page_turns"] += 1
                if not term.until(lambda: shown(term) is not None and shown(term)[0] == page):
                    fault(n, f"page {page} was not shown after a page key")
                    break
            choice = rnd.randint(1, CHOICES)
            before = len(read_log(folder))
            term.type(str(choice % 10).encode())
            # While ZELTIK ends: nothing reads the keys before the next start.
            for _ in range(rnd.choice([0, 0, 1, 3])):
                term.type(rnd.choice(AHEAD_KEYS))
                figures["ahead_end"] += 1
                time.sleep(rnd.random() * 0.003)
            # DEFAULT.BAT is running once the mark is in the log.
            end = time.monotonic() + TIMEOUT
            while len(read_log(folder)) == before and time.monotonic() < end and not term.ended:
                term.pump(0.002)
            if len(read_log(folder)) == before:
                fault(n, f"choice {choice} of page {page} did not run")
                break
            # The command waits on HOLD a moment after its mark.
            end = time.monotonic() + TIMEOUT
            batch_depth = None
            while batch_depth is None and time.monotonic() < end:
                batch_depth = process_depth(term.pid, "cat")
                if batch_depth is None:
                    time.sleep(0.0005)
            interrupted = False

            def ahead():
                """A key typed ahead in line mode."""
                nonlocal interrupted
                if not interrupted and rnd.random() < CTRL_C_SHARE:
                    interrupted = True
                    figures["ctrl_c"] += 1
                    return CTRL_C
                return rnd.choice(AHEAD_KEYS)

            for _ in range(rnd.choice([0, 1, 2, 5])):
                term.type(ahead())
                figures["ahead_batch"] += 1
            release(folder, 0.3 if interrupted else TIMEOUT)
            # The start batch and the new ZELTIK before it takes the terminal.
            late = False
            for _ in range(rnd.choice([0, 1, 3]) if args.start_keys else 0):
                time.sleep(rnd.random() * 0.004)
                if not term.line_mode():
                    break
                term.type(ahead())
                figures["ahead_line_mode"] += 1
                # Still in line mode after the key: ZELTIK has not even
                # taken the terminal, let alone read what is waiting.
                if not term.line_mode():
                    late = True
                    figures["late"] += 1
                    break
            if not term.until(lambda: shown(term) is not None):
                fault(n, f"the menu did not come back after choice {choice} of page {page}")
                break
            times.append(time.monotonic() - t0)
            depth = (batch_depth, process_depth(term.pid, "zeltik"))
            log = read_log(folder)
            if shown(term) != (page, choice):
                fault(n, f"the menu came back on page {shown(term)[0]}, choice {shown(term)[1]}, "
                         f"not page {page}, choice {choice}")
            elif log[before:] != [mark(page, choice)]:
                fault(n, f"LOG gained {log[before:]} instead of {mark(page, choice)}")
            elif os.path.exists(os.path.join(folder, "DEFAULT.BAT")):
                fault(n, "DEFAULT.BAT was left behind")
            else:
                if first_depth is None:
                    first_depth = depth
                if depth != first_depth:
                    fault(n, f"the command and zeltik ran {depth} processes deep, {first_depth} in the first cycle")
                else:
                    done += 1
    finally:
        if not term.ended:
            stop(term.pid, term.master)
        if faults and args.keep:
            shutil.copytree(folder, args.keep, dirs_exist_ok=True, ignore=shutil.ignore_patterns("HOLD"))
        shutil.rmtree(root, ignore_errors=True)

    elapsed = time.monotonic() - t_start
    times.sort()
    say = print
    say(f"ZELTIK run-and-return cycles, seed {seed}: {done} of {args.cycles} cycles came back whole")
    say(f"keys typed ahead: {figures['ahead_end']} while ZELTIK ended, {figures['ahead_batch']} while "
        f"DEFAULT.BAT ran, {figures['ahead_line_mode']} in line mode before ZELTIK took the terminal "
        f"(Ctrl-C {figures['ctrl_c']} times among them; {figures['late']} seen by then in raw mode); "
        f"{figures['page_turns']} page turns")
    if times:
        say(f"cycle time: median {times[len(times) // 2] * 1000:.1f} ms, slowest {times[-1] * 1000:.1f} ms; "
            f"{elapsed:.1f} s in all")
    if first_depth:
        say(f"processes below the start batch: the command {first_depth[0]} deep, zeltik {first_depth[1]} deep, "
            f"{'in every cycle' if not faults else 'in the first cycle'}")
    say(f"faults: {len(faults)}")
    for f in faults:
        say("  " + f)
    return 1 if faults or done != args.cycles else 0


if __name__ == "__main__":
    sys.exit(main())
