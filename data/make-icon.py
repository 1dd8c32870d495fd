#!/usr/bin/env python3
"""Draws Quarvelo's 48x48 icon as pixel art: three cards that form a VEK (two
red squares, two blue discs, two green diamonds: every attribute all equal or
all different). Writes it as the XPM that is compiled into the program,
src/app/quarvelo_icon.xpm, and, through ImageMagick's convert, as
data/icon.png for the desktop. Both outputs are committed; run this only after
changing the picture."""
import os
import subprocess
import sys

W = H = 48
img = [[' ' for _ in range(W)] for _ in range(H)]
PALETTE = {' ': 'None', 'k': '#2A2A2A', 'w': '#FFFFFF', 'g': '#C8C8C8',
           'r': '#D42A2A', 'b': '#2A4ED4', 'n': '#23A24A'}

def card(x0, y0, w, h):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            edge = x in (x0, x0 + w - 1) or y in (y0, y0 + h - 1)
            corner = (x in (x0, x0 + w - 1)) and (y in (y0, y0 + h - 1))
            if corner:
                img[y][x] = ' '
            elif edge:
                img[y][x] = 'k'
            else:
                img[y][x] = 'w'
    # rounded corners: the pixel diagonal inside each cut corner is outline
    for cx, cy in ((x0 + 1, y0 + 1), (x0 + w - 2, y0 + 1), (x0 + 1, y0 + h - 2), (x0 + w - 2, y0 + h - 2)):
        img[cy][cx] = 'k'
    # a thin shade along the right and bottom inside edge gives the card depth
    for y in range(y0 + 2, y0 + h - 2):
        img[y][x0 + w - 2] = 'g'
    for x in range(x0 + 2, x0 + w - 2):
        img[y0 + h - 2][x] = 'g'

def fill(cond, c, box):
    x0, y0, x1, y1 = box
    for y in range(y0, y1):
        for x in range(x0, x1):
            if cond(x + 0.5, y + 0.5):
                img[y][x] = c

def square(x0, y0, size, c):
    for y in range(y0, y0 + size):
        for x in range(x0, x0 + size):
            img[y][x] = c

def disc(cx, cy, r, c):
    fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c,
         (int(cx - r) - 1, int(cy - r) - 1, int(cx + r) + 2, int(cy + r) + 2))

def diamond(cx, cy, r, c):
    fill(lambda x, y: abs(x - cx) + abs(y - cy) <= r, c,
         (int(cx - r) - 1, int(cy - r) - 1, int(cx + r) + 2, int(cy + r) + 2))

# three cards in a staircase, the front one lowest and to the right
cw, ch = 24, 32
cards = [(3, 3), (12, 8), (21, 13)]
card(*cards[0], cw, ch)
square(cards[0][0] + 2, cards[0][1] + 5, 6, 'r')
square(cards[0][0] + 2, cards[0][1] + 13, 6, 'r')
card(*cards[1], cw, ch)
disc(cards[1][0] + 5, cards[1][1] + 7, 3.2, 'b')
disc(cards[1][0] + 5, cards[1][1] + 15, 3.2, 'b')
card(*cards[2], cw, ch)
fx, fy = cards[2]
diamond(fx + 12, fy + 9, 5.5, 'n')
diamond(fx + 12, fy + 21, 5.5, 'n')
rows = [''.join(r) for r in img]
used = sorted(set(''.join(rows)))
out = ['/* XPM */',
       "/* Quarvelo's icon: three cards that form a VEK. Drawn by data/make-icon.py. */",
       'static const char* const quarvelo_icon_xpm[] = {',
       f'    "{W} {H} {len(used)} 1",']
for k in used:
    out.append(f'    "{k} c {PALETTE[k]}",')
for i, r in enumerate(rows):
    out.append(f'    "{r}"' + (',' if i < H - 1 else '};'))
here = os.path.dirname(os.path.abspath(__file__))
xpm = os.path.join(here, '..', 'src', 'app', 'quarvelo_icon.xpm')
with open(xpm, 'w') as f:
    f.write('\n'.join(out) + '\n')
try:
    subprocess.run(['convert', xpm, os.path.join(here, 'icon.png')], check=True)
except (OSError, subprocess.CalledProcessError) as e:
    sys.exit(f'icon.png not written (needs ImageMagick convert): {e}')
