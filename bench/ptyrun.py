"""What the benchmark harnesses share: starting a program in its own 80x25
pseudo-terminal, answering its terminal queries as xterm would, reading
/proc, and stopping it. Standard library only."""

import fcntl
import os
import platform
import re
import select
import signal
import struct
import termios
import time

ROWS, COLS = 25, 80

QUERIES = re.compile(
    rb"\x1b\[(?:0?c|>0?c|6n|\?u|>0?q|\?[0-9]+\$p)|\x1b\](?:10|11);\?(?:\x07|\x1b\\)"
)


def reply_to(query, mode):
    """What a terminal of the given kind answers; None when it stays silent."""
    if mode == "none":
        return None
    if query in (b"\x1b[c", b"\x1b[0c"):
        return b"\x1b[?62;22c"
    if query in (b"\x1b[>c", b"\x1b[>0c"):
        return b"\x1b[>41;380;0c"
    if query == b"\x1b[6n":
        return b"\x1b[1;1R"
    if query == b"\x1b[?u":
        # xterm ignores the kitty keyboard query; a kitty-protocol terminal
        # reports its current flags.
        return b"\x1b[?0u" if mode == "kitty" else None
    if query.startswith(b"\x1b[>") and query.endswith(b"q"):
        return b"\x1bP>|XTerm(380)\x1b\\"
    if query.endswith(b"$p"):
        return b"\x1b[?" + query[3:-2] + b";0$y"
    if query.startswith(b"\x1b]"):
        code = query[2:4]
        colour = b"ffff/ffff/ffff" if code == b"10" else b"0000/0000/0000"
        return b"\x1b]" + code + b";rgb:" + colour + b"\x1b\\"
    return None


# The last row of bench/floor.c's frame, which the ncurses floor draws too:
# the text that ends that frame however ncurses splits it.
FLOOR_LAST_ROW = "".join(chr(ord("A") + (ROWS + col) % 26) for col in range(COLS))


def balanced_orders(n):
    """Orders of n programs, one for each round in turn, in which each
    program comes right after every other equally often within a round (a
    Williams design: n orders for an even n, twice as many for an odd n). A
    program started right after another pays for the clearing up of the
    processes that one left, so no program may always follow the same one."""
    first = [0] + [(k + 1) // 2 if k % 2 else n - k // 2 for k in range(1, n)]
    orders = [[(i + shift) % n for i in first] for shift in range(n)]
    if n % 2:
        orders += [order[::-1] for order in orders]
    return orders


def read_proc(pid, name):
    try:
        with open(f"/proc/{pid}/{name}") as f:
            return f.read()
    except OSError:
        return ""


def bench_env():
    """The whole environment a measured program gets."""
    return {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": os.environ.get("HOME", "/"),
        "TERM": "xterm-256color",
        "LANG": "C.UTF-8",
    }


def spawn(argv, env, cwd):
    """Starts argv in cwd on a new 80x25 pty as its session's controlling
    terminal. Returns (pid, pty master fd, monotonic ns just before spawn)."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
    # After setsid, opening the slave by name makes it the controlling tty.
    actions = [
        (os.POSIX_SPAWN_OPEN, 0, os.ttyname(slave), os.O_RDWR, 0),
        (os.POSIX_SPAWN_DUP2, 0, 1),
        (os.POSIX_SPAWN_DUP2, 0, 2),
    ]
    # posix_spawn has no working-directory action in Python; change ours.
    here = os.getcwd()
    os.chdir(cwd)
    try:
        t0 = time.monotonic_ns()
        pid = os.posix_spawn(argv[0], argv, env, file_actions=actions, setsid=True)
    finally:
        os.chdir(here)
    os.close(slave)
    return pid, master, t0


def stop(pid, master):
    """SIGTERMs the program's process group (SIGKILL after 2 s), reaps it and
    closes the master. Returns (wait status, rusage, whether SIGKILLed)."""
    try:
        os.killpg(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    # Keep draining so a program restoring the screen cannot block on output.
    hard = False
    deadline = time.monotonic_ns() + 2_000_000_000
    while True:
        done, wstatus, usage = os.wait4(pid, os.WNOHANG)
        if done:
            break
        if time.monotonic_ns() > deadline and not hard:
            os.killpg(pid, signal.SIGKILL)
            hard = True
        ready, _, _ = select.select([master], [], [], 0.01)
        if ready:
            try:
                os.read(master, 65536)
            except OSError:
                pass
    os.close(master)
    return wstatus, usage, hard


def machine_line():
    cpu = ""
    try:
        with open("/proc/cpuinfo") as f:
            lines = f.read().splitlines()
    except OSError:
        lines = []
    for line in lines:
        if line.startswith("model name"):
            cpu = line.split(":", 1)[1].strip()
            break
    return f"{platform.system()} {platform.release()} {platform.machine()}, {cpu}, {os.cpu_count()} CPUs"
