#!/usr/bin/env python3
"""Makes doc/main-screen.svg, the README's picture of the main screen, from a real run.

    scripts/screenshot.py [--build BUILD-DIR] [--output SVG-FILE]

Starts the built zeltik on the shipped files in a tmux pane of 80x25, waits
for the main screen, captures it with its colours (tmux capture-pane -e) and
writes it as an SVG: one rectangle per run of a background colour, the
characters as monospace text, line-drawing characters included, in the 16
colours of the PC. Run it again at release time, after the build, so the
picture shows the screen as the program draws it. Needs tmux and Python 3.
"""

import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
from xml.sax.saxutils import escape

COLUMNS, ROWS = 80, 25
# A cell as wide as DejaVu Sans Mono's characters and as high as its
# line-drawing characters, so that lines meet across cells.
CELL_WIDTH, CELL_HEIGHT, FONT_SIZE = 10.35, 20, 17.2
# The baseline of a row's text, down from the top of its cell.
BASELINE = 16
SHIPPED_FILES = ("ZK-RUN.CFG", "ZELTIK.DAT", "ZELTIK.HLP", "SCRN1.OVL")
# The main screen is drawn when its prompt and the pointer of choice 1 show.
READY_MARKS = (" F1 = Help ", "-\u25ba1")
WAIT_SECONDS = 10

# The 16 colours of the PC's text screen, in the ANSI order that the
# terminal receives them in (0 black, 1 red, 2 green, 3 brown, 4 blue ...).
PALETTE = (
    "#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
    "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff",
)
DEFAULT_FOREGROUND, DEFAULT_BACKGROUND = 7, 0

SGR = re.compile(r"\x1b\[([0-9;:]*)m")


class Style:
    """The colours of one cell, as SGR sequences leave them."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.foreground = DEFAULT_FOREGROUND
        self.background = DEFAULT_BACKGROUND
        self.bold = False
        self.reverse = False

    def colours(self):
        """The cell's (foreground, background) as colour strings."""
        foreground = self.foreground
        # A terminal of 8 colours shows the bright ones as bold.
        if self.bold and isinstance(foreground, int) and foreground < 8:
            foreground += 8
        pair = (colour_text(foreground), colour_text(self.background))
        return (pair[1], pair[0]) if self.reverse else pair

    def apply(self, parameters):
        numbers = [int(p) if p else 0 for p in re.split("[;:]", parameters)] if parameters else [0]
        i = 0
        while i < len(numbers):
            n = numbers[i]
            if n == 0:
                self.reset()
            elif n == 1:
                self.bold = True
            elif n == 22:
                self.bold = False
            elif n == 7:
                self.reverse = True
            elif n == 27:
                self.reverse = False
            elif 30 <= n <= 37:
                self.foreground = n - 30
            elif 90 <= n <= 97:
                self.foreground = n - 90 + 8
            elif n == 39:
                self.foreground = DEFAULT_FOREGROUND
            elif 40 <= n <= 47:
                self.background = n - 40
            elif 100 <= n <= 107:
                self.background = n - 100 + 8
            elif n == 49:
                self.background = DEFAULT_BACKGROUND
            elif n in (38, 48):
                colour, used = extended_colour(numbers[i + 1:])
                if colour is not None:
                    if n == 38:
                        self.foreground = colour
                    else:
                        self.background = colour
                i += used
            # Blink, underline and the rest do not change the picture's colours.
            i += 1


def extended_colour(numbers):
    """A 256-colour (5;N) or direct (2;R;G;B) colour, and how many numbers it took."""
    if len(numbers) >= 2 and numbers[0] == 5:
        return numbers[1], 2
    if len(numbers) >= 4 and numbers[0] == 2:
        return "#%02x%02x%02x" % tuple(min(255, v) for v in numbers[1:4]), 4
    return None, len(numbers)


def colour_text(colour):
    if isinstance(colour, str):
        return colour
    if colour < 16:
        return PALETTE[colour]
    if colour < 232:  # the 6x6x6 cube of xterm's 256 colours
        steps = (0, 95, 135, 175, 215, 255)
        colour -= 16
        return "#%02x%02x%02x" % (steps[colour // 36], steps[colour // 6 % 6], steps[colour % 6])
    grey = 8 + 10 * (colour - 232)
    return "#%02x%02x%02x" % (grey, grey, grey)


def parse_capture(text):
    """The screen's rows, each a list of COLUMNS (character, foreground, background)."""
    style = Style()
    blank = (" ",) + Style().colours()
    rows = []
    for line in text.split("\n")[:ROWS]:
        cells = []
        position = 0
        for match in SGR.finditer(line):
            cells.extend((ch,) + style.colours() for ch in line[position:match.start()])
            style.apply(match.group(1))
            position = match.end()
        cells.extend((ch,) + style.colours() for ch in line[position:])
        # Rows and row ends the capture leaves out are blank.
        rows.append((cells + [blank] * COLUMNS)[:COLUMNS])
    return rows + [[blank] * COLUMNS] * (ROWS - len(rows))


def runs(row, key):
    """(first column, cells) for each stretch of the row whose cells share key(cell)."""
    start = 0
    for column in range(1, len(row) + 1):
        if column == len(row) or key(row[column]) != key(row[start]):
            yield start, row[start:column]
            start = column


def render_svg(rows):
    width, height = COLUMNS * CELL_WIDTH, ROWS * CELL_HEIGHT
    out = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%d" viewBox="0 0 %g %d">'
        % (width, height, width, height),
        "<title>ZELTIK main screen (80x25) with the shipped demo menu</title>",
        '<rect width="%g" height="%d" fill="%s"/>' % (width, height, PALETTE[DEFAULT_BACKGROUND]),
    ]
    for y, row in enumerate(rows):
        for x, cells in runs(row, lambda cell: cell[2]):
            if cells[0][2] != PALETTE[DEFAULT_BACKGROUND]:
                out.append('<rect x="%g" y="%d" width="%g" height="%d" fill="%s"/>'
                           % (x * CELL_WIDTH, y * CELL_HEIGHT, len(cells) * CELL_WIDTH, CELL_HEIGHT,
                              cells[0][2]))
    out.append('<g font-family="DejaVu Sans Mono, Menlo, Consolas, monospace" font-size="%g">' % FONT_SIZE)
    for y, row in enumerate(rows):
        # Blanks only show their background; each character sits on its own cell.
        for x, cells in runs(row, lambda cell: (cell[0] == " ", cell[1])):
            if cells[0][0] == " ":
                continue
            positions = " ".join("%g" % round((x + i) * CELL_WIDTH, 2) for i in range(len(cells)))
            out.append('<text x="%s" y="%d" fill="%s">%s</text>'
                       % (positions, y * CELL_HEIGHT + BASELINE, cells[0][1],
                          escape("".join(cell[0] for cell in cells))))
    out.append("</g>")
    out.append("</svg>")
    return "\n".join(out) + "\n"


def capture_main_screen(zeltik, shipped):
    """The main screen of zeltik, started on the shipped files, as capture-pane -e gives it."""
    tmux = ["tmux", "-L", "zk-screenshot-%d" % os.getpid(), "-f", "/dev/null"]
    with tempfile.TemporaryDirectory() as folder:
        for name in SHIPPED_FILES:
            shutil.copy(shipped / name, folder)
        # TERM with 16 colours and the mouse, so the Next and Prev buttons show.
        command = "cd '%s' && TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 '%s'" % (folder, zeltik)
        subprocess.run(tmux + ["new-session", "-d", "-x", str(COLUMNS), "-y", str(ROWS), "-s", "shot",
                               command], check=True)
        try:
            deadline = time.monotonic() + WAIT_SECONDS
            plain = ""
            while time.monotonic() < deadline:
                plain = subprocess.run(tmux + ["capture-pane", "-p", "-t", "shot"], check=True,
                                       capture_output=True, text=True).stdout
                if all(mark in plain for mark in READY_MARKS):
                    return subprocess.run(tmux + ["capture-pane", "-p", "-e", "-N", "-t", "shot"],
                                          check=True, capture_output=True, text=True).stdout
                time.sleep(0.1)
            raise RuntimeError("the main screen did not show within %d seconds; the pane held:\n%s"
                               % (WAIT_SECONDS, plain))
        finally:
            subprocess.run(tmux + ["kill-server"], capture_output=True)


def main():
    top = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", type=pathlib.Path, default=top / "build",
                        help="the build folder with zeltik and shipped/ (default: build/)")
    parser.add_argument("--output", type=pathlib.Path, default=top / "doc" / "main-screen.svg",
                        help="the picture to write (default: doc/main-screen.svg)")
    options = parser.parse_args()
    zeltik = (options.build / "zeltik").resolve()
    shipped = (options.build / "shipped").resolve()
    if not zeltik.is_file() or not all((shipped / name).is_file() for name in SHIPPED_FILES):
        sys.exit("screenshot: build ZELTIK first (scripts/build.sh): %s and %s/ are needed" % (zeltik, shipped))
    if shutil.which("tmux") is None:
        sys.exit("screenshot: tmux is needed (apt-get install tmux)")
    try:
        capture = capture_main_screen(zeltik, shipped)
    except RuntimeError as error:
        sys.exit("screenshot: %s" % error)
    options.output.parent.mkdir(parents=True, exist_ok=True)
    options.output.write_text(render_svg(parse_capture(capture)), encoding="utf-8")
    print("screenshot: wrote %s" % options.output)


if __name__ == "__main__":
    main()
