"""A minimal xterm screen model: enough of the VT/xterm control sequences to
follow what a full-screen curses-style program draws, so that two moments of
its screen can be compared cell by cell. Sequences it does not know are
counted in `unknown`, so a report can say when the model may be wrong.

Written for the benchmarks instead of using pyte because pyte 0.8 takes
`ESC [ > 4 ; 1 m` (modifyOtherKeys) for SGR 4;1 and keeps bold set by
90-97 after a later 30-37, which would misread a screen drawn with bright
colours."""

import codecs
from collections import Counter, namedtuple

# fg/bg: "d" (default), 0-255 (0-15 the 16 basic colours), or an (r, g, b) tuple.
Pen = namedtuple("Pen", "fg bg bold blink reverse underline")
DEFAULT_PEN = Pen("d", "d", False, False, False, False)
Cell = namedtuple("Cell", "ch pen")


def look(cell):
    """What can be seen of a cell: on a plain blank, the foreground, bold and
    blink do not show, so a change in them alone changes nothing visible."""
    p = cell.pen
    if cell.ch == " " and not p.reverse and not p.underline:
        return (" ", p.bg)
    return (cell.ch, p)


class Screen:
    def __init__(self, rows, cols):
        self.rows, self.cols = rows, cols
        self.pen = DEFAULT_PEN
        self.y = self.x = 0
        self.wrap_pending = False
        self.autowrap = True
        self.cursor_visible = True
        self.top, self.bottom = 0, rows - 1
        self.saved = (0, 0, DEFAULT_PEN)
        self.unknown = Counter()
        self._decoder = codecs.getincrementaldecoder("utf-8")("replace")
        self._state = self._ground
        self._seq = ""
        self.cells = [[self._blank()] * cols for _ in range(rows)]

    # -- reading bytes ---------------------------------------------------

    def feed(self, data):
        for ch in self._decoder.decode(data):
            self._state(ch)

    def text(self, row):
        return "".join(c.ch for c in self.cells[row])

    def snapshot(self):
        return [list(r) for r in self.cells]

    def _ground(self, ch):
        if ch == "\x1b":
            self._seq = ""
            self._state = self._escape
        elif ch >= " " and ch != "\x7f":
            self._put(ch)
        else:
            self._control(ch)

    def _control(self, ch):
        if ch == "\r":
            self.x, self.wrap_pending = 0, False
        elif ch in "\n\x0b\x0c":
            self._linefeed()
        elif ch == "\b":
            self.x, self.wrap_pending = max(0, self.x - 1), False
        elif ch == "\t":
            self.x, self.wrap_pending = min(self.cols - 1, (self.x // 8 + 1) * 8), False
        elif ch not in "\x07\x0e\x0f\x00":
            self.unknown[repr(ch)] += 1

    def _escape(self, ch):
        self._seq += ch
        if ch == "[":
            self._seq = ""
            self._state = self._csi
        elif ch == "]":
            self._seq = ""
            self._state = self._osc
        elif ch in "P^_":
            self._seq = ""
            self._state = self._string
        elif " " <= ch <= "/":
            pass  # intermediate, e.g. the "(" of ESC ( B
        else:
            self._state = self._ground
            seq = self._seq
            if seq == "7":
                self.saved = (self.y, self.x, self.pen)
            elif seq == "8":
                self.y, self.x, self.pen = self.saved
                self.wrap_pending = False
            elif seq == "M":
                if self.y == self.top:
                    self._scroll(-1)
                else:
                    self.y = max(0, self.y - 1)
            elif seq == "D":
                self._linefeed()
            elif seq == "E":
                self.x = 0
                self._linefeed()
            elif seq == "c":
                self.__init__(self.rows, self.cols)
            elif seq[:1] in "()*+" and len(seq) == 2 and seq[1] == "B":
                pass  # ASCII charset: what UTF-8 output uses anyway
            elif seq not in ("=", ">"):
                self.unknown["ESC " + seq] += 1

    def _osc(self, ch):
        # Titles and colour queries change no cell.
        if ch == "\x07":
            self._state = self._ground
        elif ch == "\x1b":
            self._state = self._string_end
        else:
            self._seq += ch

    def _string(self, ch):
        if ch == "\x1b":
            self._state = self._string_end

    def _string_end(self, ch):
        self._state = self._ground
        if ch != "\\":
            self._ground("\x1b")
            self._state(ch)

    def _csi(self, ch):
        if "@" <= ch <= "~":
            self._state = self._ground
            self._dispatch(self._seq, ch)
        elif ch == "\x1b":
            self.unknown["CSI " + self._seq + " (cut off)"] += 1
            self._ground(ch)
        elif ch < " ":
            self._control(ch)
        else:
            self._seq += ch

    # -- CSI -------------------------------------------------------------

    def _dispatch(self, body, final):
        prefix = body[:1] if body[:1] in "?<=>" else ""
        inter = "".join(c for c in body if " " <= c <= "/")
        raw = body[len(prefix):].rstrip(" !\"#$%&'()*+,-./")
        params = [int(p) if p.isdigit() else None for p in raw.split(";")] if raw else []

        def arg(i, default):
            v = params[i] if i < len(params) else None
            return v if v else default

        name = f"CSI {body}{final}"
        if inter:
            self.unknown[name] += 1
            return
        if prefix == "?":
            if final in "hl":
                for p in params:
                    self._private_mode(p, final == "h", name)
            elif final == "u":
                pass  # kitty keyboard query: no cell changes
            else:
                self.unknown[name] += 1
            return
        if prefix:
            # ESC[>...m modifyOtherKeys, ESC[>c device attributes: no drawing.
            if final not in "mcq":
                self.unknown[name] += 1
            return
        if final != "m":
            self.wrap_pending = False
        if final in "Hf":
            self.y = min(self.rows - 1, arg(0, 1) - 1)
            self.x = min(self.cols - 1, arg(1, 1) - 1)
        elif final == "A":
            self.y = max(self.top if self.y >= self.top else 0, self.y - arg(0, 1))
        elif final in "Be":
            self.y = min(self.bottom if self.y <= self.bottom else self.rows - 1, self.y + arg(0, 1))
        elif final in "Ca":
            self.x = min(self.cols - 1, self.x + arg(0, 1))
        elif final == "D":
            self.x = max(0, self.x - arg(0, 1))
        elif final in "G`":
            self.x = min(self.cols - 1, arg(0, 1) - 1)
        elif final == "d":
            self.y = min(self.rows - 1, arg(0, 1) - 1)
        elif final == "J":
            self._erase_display(arg(0, 0))
        elif final == "K":
            self._erase_line(arg(0, 0))
        elif final == "X":
            self._erase(self.y, self.x, min(self.cols, self.x + arg(0, 1)))
        elif final == "@":
            row, n = self.cells[self.y], arg(0, 1)
            row[self.x:] = ([self._blank()] * n + row[self.x:])[: self.cols - self.x]
        elif final == "P":
            row, n = self.cells[self.y], arg(0, 1)
            row[self.x:] = (row[self.x + n:] + [self._blank()] * n)[: self.cols - self.x]
        elif final == "L":
            self._lines(arg(0, 1))
        elif final == "M":
            self._lines(-arg(0, 1))
        elif final == "S":
            self._scroll(arg(0, 1))
        elif final == "T":
            self._scroll(-arg(0, 1))
        elif final == "m":
            self._sgr(params or [0])
        elif final == "r":
            top, bottom = arg(0, 1) - 1, min(self.rows, arg(1, self.rows)) - 1
            if top < bottom:
                self.top, self.bottom = top, bottom
                self.y = self.x = 0
        elif final in "hlctn":
            pass  # ANSI modes, device attributes, window ops, reports
        else:
            self.unknown[name] += 1

    def _private_mode(self, mode, on, name):
        if mode == 25:
            self.cursor_visible = on
        elif mode == 7:
            self.autowrap = on
        elif mode in (47, 1047, 1049):
            # A switch of screen shows a blank one on entry; what is
            # restored on leaving is not followed.
            self.cells = [[Cell(" ", DEFAULT_PEN)] * self.cols for _ in range(self.rows)]
        elif mode in (1, 12, 1000, 1002, 1003, 1004, 1006, 1015, 2004, 2026):
            pass  # keys, blinking cursor, mouse, focus, paste, sync: no cells
        else:
            self.unknown[name] += 1

    def _sgr(self, params):
        fg, bg, bold, blink, reverse, underline = self.pen
        i = 0
        while i < len(params):
            p = params[i] or 0
            if p == 0:
                fg, bg, bold, blink, reverse, underline = DEFAULT_PEN
            elif p == 1:
                bold = True
            elif p == 22:
                bold = False
            elif p == 4:
                underline = True
            elif p == 24:
                underline = False
            elif p in (5, 6):
                blink = True
            elif p == 25:
                blink = False
            elif p == 7:
                reverse = True
            elif p == 27:
                reverse = False
            elif 30 <= p <= 37:
                fg = p - 30
            elif 90 <= p <= 97:
                fg = p - 90 + 8
            elif p == 39:
                fg = "d"
            elif 40 <= p <= 47:
                bg = p - 40
            elif 100 <= p <= 107:
                bg = p - 100 + 8
            elif p == 49:
                bg = "d"
            elif p in (38, 48):
                kind = params[i + 1] if i + 1 < len(params) else None
                if kind == 5 and i + 2 < len(params):
                    colour, i = params[i + 2] or 0, i + 2
                elif kind == 2 and i + 4 < len(params):
                    colour, i = tuple(v or 0 for v in params[i + 2:i + 5]), i + 4
                else:
                    self.unknown[f"SGR {p} malformed"] += 1
                    break
                if p == 38:
                    fg = colour
                else:
                    bg = colour
            elif p in (2, 3, 8, 9, 21, 23, 28, 29):
                pass  # dim, italic, hidden, struck: not followed
            else:
                self.unknown[f"SGR {p}"] += 1
            i += 1
        self.pen = Pen(fg, bg, bold, blink, reverse, underline)

    # -- drawing ---------------------------------------------------------

    def _blank(self):
        # Erasing takes the current background, as xterm does (bce).
        return Cell(" ", Pen("d", self.pen.bg, False, False, False, False))

    def _put(self, ch):
        if self.wrap_pending:
            self.x = 0
            self._linefeed()
        self.cells[self.y][self.x] = Cell(ch, self.pen)
        if self.x == self.cols - 1:
            self.wrap_pending = self.autowrap
        else:
            self.x += 1

    def _linefeed(self):
        self.wrap_pending = False
        if self.y == self.bottom:
            self._scroll(1)
        elif self.y < self.rows - 1:
            self.y += 1

    def _scroll(self, n):
        """Moves the scrolling region's lines up by n (down when n < 0)."""
        region = self.cells[self.top:self.bottom + 1]
        n = max(-len(region), min(len(region), n))
        blanks = [[self._blank()] * self.cols for _ in range(abs(n))]
        region = region[n:] + blanks if n >= 0 else blanks + region[:n]
        self.cells[self.top:self.bottom + 1] = region

    def _lines(self, n):
        """Inserts (n > 0) or deletes lines at the cursor, inside the region."""
        if not self.top <= self.y <= self.bottom:
            return
        top, self.top = self.top, self.y
        self._scroll(-n)
        self.top = top
        self.x = 0

    def _erase(self, row, start, end):
        blank = self._blank()
        for x in range(start, end):
            self.cells[row][x] = blank

    def _erase_line(self, how):
        if how == 0:
            self._erase(self.y, self.x, self.cols)
        elif how == 1:
            self._erase(self.y, 0, self.x + 1)
        elif how == 2:
            self._erase(self.y, 0, self.cols)

    def _erase_display(self, how):
        if how == 0:
            self._erase_line(0)
            rows = range(self.y + 1, self.rows)
        elif how == 1:
            self._erase_line(1)
            rows = range(0, self.y)
        elif how == 2:
            rows = range(self.rows)
        else:
            return  # 3: scrollback only
        for y in rows:
            self._erase(y, 0, self.cols)


# -- what rewriting only the changed cells costs ---------------------------

def colour_params(colour, base):
    """SGR parameters for a colour, base 30 (foreground) or 40 (background):
    the short 3X/4X and 9X/10X forms for the 16 basic colours, 38;5;n or
    48;5;n beyond them, 38;2;r;g;b for direct colour."""
    if colour == "d":
        return [str(base + 9)]
    if isinstance(colour, tuple):
        return [str(base + 8), "2"] + [str(v) for v in colour]
    if colour < 8:
        return [str(base + colour)]
    if colour < 16:
        return [str(base + 60 + colour - 8)]
    return [str(base + 8), "5", str(colour)]


def sgr_bytes(old, new):
    """Length of the shortest single ESC [ ... m taking the terminal from pen
    old to pen new: either only what differs, or 0 and then all that is set."""
    changed = []
    if new.fg != old.fg:
        changed += colour_params(new.fg, 30)
    if new.bg != old.bg:
        changed += colour_params(new.bg, 40)
    for on, off, field in (("1", "22", "bold"), ("5", "25", "blink"),
                           ("7", "27", "reverse"), ("4", "24", "underline")):
        if getattr(new, field) != getattr(old, field):
            changed.append(on if getattr(new, field) else off)
    reset = ["0"]
    if new.fg != "d":
        reset += colour_params(new.fg, 30)
    if new.bg != "d":
        reset += colour_params(new.bg, 40)
    for on, field in (("1", "bold"), ("5", "blink"), ("7", "reverse"), ("4", "underline")):
        if getattr(new, field):
            reset.append(on)
    best = min(len(";".join(changed)), len(";".join(reset)))
    return 3 + best  # ESC [ ... m


def changed_cells(before, after):
    """(row, col) of every cell whose look differs, row by row."""
    return [(y, x) for y, (a, b) in enumerate(zip(before, after))
            for x in range(len(a)) if look(a[x]) != look(b[x])]


def rewrite_bytes(before, after, pen):
    """Bytes a program that knows both screens and the terminal's current pen
    needs to bring the terminal from before to after: for each maximal run of
    changed cells in a row, one ESC [ row ; col H, then each cell's UTF-8
    bytes, preceded by an SGR whenever the pen must change. A plain blank
    takes the current foreground, bold and blink as they are."""
    total = 0
    runs = 0
    prev = None
    for y, x in changed_cells(before, after):
        if prev != (y, x - 1):
            total += len(f"\x1b[{y + 1};{x + 1}H")
            runs += 1
        prev = (y, x)
        cell = after[y][x]
        want = cell.pen
        if look(cell) == (" ", want.bg):
            want = pen._replace(bg=want.bg, reverse=False, underline=False)
        if want != pen:
            total += sgr_bytes(pen, want)
            pen = want
        total += len(cell.ch.encode())
    return total, runs


def _selftest():
    """Checks the model on the sequences it exists for; run by idle_bench.sh."""
    s = Screen(3, 5)
    s.feed(b"\x1b[>4;1m\x1b[96m\x1b[44mab\x1b[37mc")
    assert s.cells[0][0].pen == Pen(14, 4, False, False, False, False), s.cells[0][0]
    assert s.cells[0][2].pen.fg == 7 and not s.cells[0][2].pen.bold
    s.feed(b"\x1b[1;4Hxy")                       # fills the last column: wrap pending
    assert s.y == 0 and s.wrap_pending
    s.feed(b"z")
    assert s.text(0) == "abcxy" and s.text(1) == "z    "
    s.feed(b"\x1b[42m\x1b[2;1H\x1b[2X")          # erases take the background
    assert look(s.cells[1][0]) == (" ", 2) and s.cells[1][2].ch == " "
    s.feed(b"\x1b[3;2H\x1b[1;5;7m\xe2\x96\xba\x1b[0m\x1b[K")
    assert s.cells[2][1] == Cell("\u25ba", Pen(7, 2, True, True, True, False))
    assert look(s.cells[2][2]) == (" ", "d")
    s.feed(b"\x1b[?1049h\x1b[?25l\x1b[22;0;0t\x1b[?u\x1b(B\x1b>")
    assert s.text(0) == "     " and not s.cursor_visible and not s.unknown, s.unknown
    plain = Pen(7, 0, False, False, False, False)
    assert sgr_bytes(plain, Pen(14, 4, False, False, False, False)) == len("\x1b[96;44m")
    assert sgr_bytes(Pen(7, 0, True, False, False, False), plain) == len("\x1b[22m")
    assert sgr_bytes(plain, plain._replace(fg=208)) == len("\x1b[38;5;208m")
    a = [[Cell(" ", plain)] * 4]
    b = [[Cell("1", plain._replace(fg=14)), a[0][1], Cell("2", plain), Cell(" ", plain._replace(fg=3))]]
    # Only cells 0 and 2 change (3's new foreground does not show): two runs.
    assert changed_cells(a, b) == [(0, 0), (0, 2)]
    assert rewrite_bytes(a, b, plain) == (len("\x1b[1;1H\x1b[96m1\x1b[1;3H\x1b[37m2"), 2)


if __name__ == "__main__":
    _selftest()
    print("vtscreen: self-test passed")
