#!/usr/bin/env python3
"""Blanked-screen harness: CPU time and wake-ups of ZELTIK while its screen
blanker shows the wandering message in an 80x25 pseudo-terminal, and whether
a key brings the main screen back. Run by blank_bench.sh; see README.md for
what the figures mean."""

import os
import sys
import time

# Keeps bench/ free of __pycache__, which git does not ignore.
sys.dont_write_bytecode = True
from idle import (FRAME_CHECKS, FRAME_TIMEOUT_NS, QUIET_NS, Broken, bursts, harness_main, measure_in_pty,
                  task_counters, verdict)
from ptyrun import COLS, ROWS, machine_line
from vtscreen import Screen

MESSAGE = "ZELTIK has blanked the screen"
BLANK_TIMEOUT_NS = 10_000_000_000
WAKE_KEY = b" "
CPU_TARGET = 0.05       # per cent of one core
WAKE_TARGET = 1.0       # voluntary wake-ups a second


class Feeder:
    """Keeps the screen model up to date with the output read so far."""

    def __init__(self, pty):
        self.pty = pty
        self.screen = Screen(ROWS, COLS)
        self.fed = 0

    def catch_up(self):
        for _, data in self.pty.chunks[self.fed:]:
            self.screen.feed(data)
        self.fed = len(self.pty.chunks)

    def wait_for(self, shown, deadline_ns):
        """Reads until shown(screen) holds; False at the deadline or EOF."""
        while not self.pty.eof and time.monotonic_ns() < deadline_ns:
            self.catch_up()
            if shown(self.screen):
                return True
            self.pty.read(deadline_ns - time.monotonic_ns())
        self.catch_up()
        return shown(self.screen)


def message_place(screen):
    """(row, column) of the message text, or None when it is not shown."""
    for row in range(ROWS):
        col = screen.text(row).find(MESSAGE)
        if col >= 0:
            return row, col
    return None


def blank_apart_from_message(screen):
    """The screen shows the message and nothing outside its window's rows."""
    place = message_place(screen)
    if place is None:
        return False
    top = place[0] - 1
    return all(not screen.text(row).strip() for row in range(ROWS) if not top <= row <= top + 4)


def main_screen_shown(screen):
    return all(text in screen.text(row) for row, text in FRAME_CHECKS)


def measure(args):
    return measure_in_pty(args, "zeltik-blank-", run)


def run(args, pid, pty, t0):
    r = {}
    feeder = Feeder(pty)
    if not feeder.wait_for(main_screen_shown, t0 + FRAME_TIMEOUT_NS):
        raise Broken("the main screen never appeared")
    r["frame_ms"] = (pty.chunks[-1][0] - t0) / 1e6
    if not feeder.wait_for(blank_apart_from_message, time.monotonic_ns() + BLANK_TIMEOUT_NS):
        raise Broken("the screen did not blank within 10 s of the main screen")
    r["blank_ms"] = (pty.chunks[-1][0] - t0) / 1e6

    # Start just after a move of the message, so that the period holds as
    # many moves as it lasts seconds.
    pty.until_output(time.monotonic_ns() + 2_000_000_000)
    pty.until_quiet(QUIET_NS, time.monotonic_ns() + 2_000_000_000)
    feeder.catch_up()
    r["place_start"] = message_place(feeder.screen)
    start = task_counters(pid)
    end_at = start["t"] + int(args.seconds * 1e9)
    while not pty.eof and time.monotonic_ns() < end_at:
        pty.read(end_at - time.monotonic_ns())
    end = task_counters(pid)
    moves = bursts(pty.chunks[feeder.fed:], QUIET_NS)
    feeder.catch_up()
    r["start"], r["end"] = start, end
    r["moves"] = [len(data) for _, _, data in moves]
    r["place_end"] = message_place(feeder.screen)
    r["still_blank"] = blank_apart_from_message(feeder.screen)

    # A key ends the blanking: the main screen is back.
    os.write(pty.master, WAKE_KEY)
    sent = time.monotonic_ns()
    r["woke"] = feeder.wait_for(lambda s: main_screen_shown(s) and message_place(s) is None,
                                sent + 2_000_000_000)
    r["wake_ms"] = (pty.chunks[-1][0] - sent) / 1e6 if r["woke"] else None
    r["exited"] = pty.eof
    r["unknown"] = feeder.screen.unknown
    return r


def report(r, args):
    out = []
    say = out.append
    say(f"ZELTIK blanked-screen benchmark, {time.strftime('%Y-%m-%d %H:%M:%S %Z')}")
    say(f"machine: {machine_line()}")
    files = ", ".join(os.path.basename(f) for f in args.file)
    say(f"build/zeltik in a fresh temporary directory with {files}"
        f" (Screen Blank Time 1 s, message shown); new {COLS}x{ROWS} pty, TERM=xterm-256color LANG=C.UTF-8")
    say(f"main screen after {r['frame_ms']:.1f} ms; blanked, message shown, after {r['blank_ms']:.1f} ms")

    s, e = r["start"], r["end"]
    secs = (e["t"] - s["t"]) / 1e9
    on_cpu = e["cpu_ns"] - s["cpu_ns"]
    cpu = on_cpu / (e["t"] - s["t"]) * 100
    vol, invol = e["vol"] - s["vol"], e["invol"] - s["invol"]
    wake = vol / secs
    say(f"blanked period: {secs:.2f} s from {QUIET_NS // 10**6} ms after a move of the message;"
        f" {e['threads']} thread(s)")
    say("")
    say(f"{'blanked':<12}{'measured':<50}{'target':<11}verdict")
    say(f"{'CPU':<12}{f'{cpu:.4f} % of one core ({on_cpu / 1e6:.2f} ms on CPU)':<50}"
        f"{f'< {CPU_TARGET} %':<11}{verdict(cpu < CPU_TARGET)}")
    say(f"{'wake-ups':<12}{f'{wake:.2f} a second ({vol} voluntary; {invol} involuntary aside)':<50}"
        f"{f'<= {WAKE_TARGET:.0f} /s':<11}{verdict(wake <= WAKE_TARGET)}")
    moves = r["moves"]
    mean = sum(moves) / len(moves) if moves else 0
    say(f"{'output':<12}{f'{len(moves)} bursts, {mean:.1f} bytes each on average':<50}"
        f"{'1 /s':<11}{verdict(len(moves) <= round(secs))}")
    say(f"{'key':<12}" + (f"{'main screen back ' + format(r['wake_ms'], '.1f') + ' ms after the key':<50}"
                          if r["woke"] else f"{'the main screen did not come back within 2 s':<50}")
        + f"{'':<11}{verdict(r['woke'])}")
    say("")
    say("notes:")
    if r["place_start"] and r["place_end"]:
        (row0, col0), (row1, col1) = r["place_start"], r["place_end"]
        say(f"  the message text stood at row {row0 + 1}, column {col0 + 1} at the start of the period"
            f" and at row {row1 + 1}, column {col1 + 1} at its end")
    else:
        say("  the message was not found on the screen model")
    if not r["still_blank"]:
        say("  at the end of the period the screen showed more than the message: the blanking had ended")
    if moves:
        say(f"  bytes per burst: {', '.join(str(m) for m in moves)}")
    if r["unknown"]:
        say("  sequences the screen model does not follow: "
            + ", ".join(f"{k!r} x{v}" for k, v in r["unknown"].most_common()))
    if r["exited"]:
        say("  the program exited (or closed the terminal) during the measurement")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    sys.exit(harness_main("blank", __doc__, measure, report, "blanked period"))
