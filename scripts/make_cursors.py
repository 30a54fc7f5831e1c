#!/usr/bin/env python3
"""Draws the program's 30 mouse cursors (32 x 32, black on white outline)
as XPM files in src/platform/cursors/, and the resource list. Run again after
changing a glyph."""
import os

OUT = os.path.join(os.path.dirname(__file__), '..', 'src', 'platform', 'cursors')

FONT = {  # 5 x 7 letters for the tool labels
    'M': ["X...X", "XX.XX", "X.X.X", "X...X", "X...X", "X...X", "X...X"],
    'C': [".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."],
    'E': ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    'R': ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    'W': ["X...X", "X...X", "X...X", "X.X.X", "X.X.X", "XX.XX", "X...X"],
    'A': [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    '+': [".....", "..X..", "..X..", "XXXXX", "..X..", "..X..", "....."],
    '-': [".....", ".....", ".....", "XXXXX", ".....", ".....", "....."],
}


class Img:
    def __init__(self):
        self.p = [[' '] * 32 for _ in range(32)]

    def dot(self, x, y, c='.'):
        if 0 <= x < 32 and 0 <= y < 32:
            self.p[y][x] = c

    def line(self, x0, y0, x1, y1, c='.'):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, x0, y0, x1, y1, c='.', fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.dot(x, y, c)
                elif fill:
                    self.dot(x, y, fill)

    def circle(self, cx, cy, r, c='.'):
        for y in range(cy - r - 1, cy + r + 2):
            for x in range(cx - r - 1, cx + r + 2):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if abs(d - r) < 0.6:
                    self.dot(x, y, c)

    def text(self, x, y, s):
        for ch in s:
            for j, row in enumerate(FONT[ch]):
                for i, v in enumerate(row):
                    if v == 'X':
                        self.dot(x + i, y + j)
            x += 6

    def outline(self):
        # A white rim around every black pixel keeps the cursor visible on black.
        src = [row[:] for row in self.p]
        for y in range(32):
            for x in range(32):
                if src[y][x] == ' ':
                    near = any(0 <= x + i < 32 and 0 <= y + j < 32 and src[y + j][x + i] == '.'
                               for i in (-1, 0, 1) for j in (-1, 0, 1))
                    if near:
                        self.p[y][x] = 'w'


def arrow_up(img, x, y):  # pointer with its tip at (x, y)
    for k in range(10):
        img.line(x - k // 2, y + k, x + k // 2, y + k)
    img.line(x, y + 10, x, y + 15)


def pencil(img, x, y):
    img.line(x, y, x + 16, y + 16)
    img.line(x + 2, y, x + 18, y + 16)
    img.line(x, y + 2, x + 16, y + 18)
    img.line(x + 18, y + 16, x + 16, y + 18)
    img.dot(x, y)


def magnifier(img, sign):
    img.circle(16, 16, 9)
    img.line(23, 23, 30, 30)
    img.line(24, 23, 31, 30)
    img.text(14, 13, sign)


def hand(img, x, y, open_):
    for i in range(4):
        top = y + (0 if i in (1, 2) else 3)
        img.rect(x + i * 4, top, x + i * 4 + 3, y + 12)
    img.rect(x - 4, y + 8, x, y + 13)
    img.rect(x, y + 12, x + 15, y + 20, fill='.' if not open_ else None)


def corner_arrow(img):
    for k in range(12):
        img.line(0, k, 12 - k, k)
    img.line(0, 0, 14, 14)


def horizontal(img, tip_x, to_right):
    d = -1 if to_right else 1
    img.line(tip_x, 16, tip_x + d * 20, 16)
    img.line(tip_x, 16, tip_x + d * 6, 10)
    img.line(tip_x, 16, tip_x + d * 6, 22)
    img.line(tip_x + d * 22, 8, tip_x + d * 22, 24)


def vertical(img, tip_y, down):
    d = -1 if down else 1
    img.line(16, tip_y, 16, tip_y + d * 20)
    img.line(16, tip_y, 10, tip_y + d * 6)
    img.line(16, tip_y, 22, tip_y + d * 6)
    img.line(8, tip_y + d * 22, 24, tip_y + d * 22)


def block_tool(img, label=None, extra=None):
    arrow_up(img, 16, 0)
    if label:
        img.text(13, 19, label)
    if extra:
        extra(img)


def shift(dx, dy):
    def f(img):
        cx, cy = 16, 23
        img.line(cx - 6 * dx - 6 * dy * 0, cy - 6 * dy, cx + 6 * dx, cy + 6 * dy)
        img.line(cx + 6 * dx, cy + 6 * dy, cx + 6 * dx - 3 * dx - 3 * dy, cy + 6 * dy - 3 * dy - 3 * dx)
        img.line(cx + 6 * dx, cy + 6 * dy, cx + 6 * dx - 3 * dx + 3 * dy, cy + 6 * dy - 3 * dy + 3 * dx)
    return f


CURSORS = [
    ('SMALL', 16, 16, lambda i: magnifier(i, '-')),
    ('LARGE', 16, 16, lambda i: magnifier(i, '+')),
    ('PEN', 3, 3, lambda i: pencil(i, 3, 3)),
    ('COPY', 0, 0, lambda i: (corner_arrow(i), i.rect(16, 18, 28, 28), i.text(17, 20, '+'))),
    ('HAND', 11, 0, lambda i: hand(i, 11, 0, False)),
    ('COPYCONT', 0, 0, lambda i: (corner_arrow(i), i.rect(14, 16, 24, 24), i.rect(18, 20, 28, 28))),
    ('PEN2', 0, 0, lambda i: pencil(i, 0, 0)),
    ('KEYOPEN', 3, 15, lambda i: (i.circle(7, 15, 4), i.line(11, 15, 28, 15), i.line(24, 15, 24, 20), i.line(28, 15, 28, 20))),
    ('PEN_BUN', 0, 0, lambda i: (pencil(i, 0, 0), i.text(22, 2, 'A'))),
    ('CROSS', 15, 16, lambda i: (i.line(15, 4, 15, 28), i.line(3, 16, 27, 16))),
    ('PENSNAP', 0, 0, lambda i: (pencil(i, 0, 0), i.circle(24, 6, 4))),
    ('HINSERT', 31, 16, lambda i: horizontal(i, 31, True)),
    ('HDELETE', 0, 16, lambda i: horizontal(i, 0, False)),
    ('VINSERT', 16, 31, lambda i: vertical(i, 31, True)),
    ('VDELETE', 16, 1, lambda i: vertical(i, 1, False)),
    ('HIRATE', 0, 0, lambda i: hand(i, 4, 2, True)),
    ('BMOVE', 16, 0, lambda i: block_tool(i, 'M')),
    ('BCOPY', 16, 0, lambda i: block_tool(i, 'C')),
    ('BERASE', 16, 0, lambda i: block_tool(i, 'E')),
    ('BROT', 16, 0, lambda i: block_tool(i, None, lambda j: (j.circle(16, 24, 5), j.line(21, 24, 23, 21)))),
    ('BMIRROR', 16, 0, lambda i: block_tool(i, None, lambda j: (j.line(16, 17, 16, 31), j.line(8, 24, 13, 20), j.line(8, 24, 13, 28), j.line(24, 24, 19, 20), j.line(24, 24, 19, 28)))),
    ('RSHIFT', 16, 0, lambda i: block_tool(i, None, shift(1, 0))),
    ('LSHIFT', 16, 0, lambda i: block_tool(i, None, shift(-1, 0))),
    ('USHIFT', 16, 0, lambda i: block_tool(i, None, shift(0, -1))),
    ('DSHIFT', 16, 0, lambda i: block_tool(i, None, shift(0, 1))),
    ('CROSS2', 15, 15, lambda i: (i.line(15, 0, 15, 31), i.line(0, 15, 31, 15), i.rect(12, 12, 18, 18))),
    ('BCOLOR', 16, 0, lambda i: block_tool(i, None, lambda j: j.rect(10, 18, 22, 28, fill='.'))),
    ('BWIDTH', 16, 0, lambda i: block_tool(i, None, lambda j: (j.rect(8, 20, 24, 23, fill='.'), j.line(8, 27, 24, 27)))),
    ('BMP', 3, 3, lambda i: (pencil(i, 3, 3), i.rect(18, 2, 30, 12))),
    ('CLIP', 0, 0, lambda i: (corner_arrow(i), i.rect(16, 14, 28, 30), i.rect(19, 12, 25, 15))),
]


def xpm(name, img):
    rows = ['"%s"' % ''.join(r) for r in img.p]
    return ('/* XPM */\nstatic const char* %s[] = {\n"32 32 3 1",\n"  c None",\n". c #000000",\n"w c #FFFFFF",\n'
            % name.lower()) + ',\n'.join(rows) + '};\n'


def main():
    os.makedirs(OUT, exist_ok=True)
    qrc = ['<RCC>', '  <qresource prefix="/cursors">']
    hot = []
    for name, hx, hy, draw in CURSORS:
        img = Img()
        draw(img)
        img.outline()
        with open(os.path.join(OUT, name + '.xpm'), 'w') as f:
            f.write(xpm(name, img))
        qrc.append('    <file alias="%s">%s.xpm</file>' % (name, name))
    qrc += ['  </qresource>', '</RCC>', '']
    with open(os.path.join(OUT, 'cursors.qrc'), 'w') as f:
        f.write('\n'.join(qrc))


if __name__ == '__main__':
    main()
