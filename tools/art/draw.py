"""Drawing helpers: a supersampled canvas, suit symbols and text.

Shapes are drawn at SCALE times the final size and scaled down once, which
gives smooth edges at every card size; the caller then reduces the result to
the colour table it needs.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFont

SCALE = 4
FONT_DIR = '/usr/share/fonts/truetype/liberation'


def font(size, bold=True, narrow=False, mono=False):
    if mono:
        name = 'LiberationMono-Bold.ttf' if bold else 'LiberationMono-Regular.ttf'
    elif narrow:
        name = 'LiberationSansNarrow-Bold.ttf' if bold else 'LiberationSansNarrow-Regular.ttf'
    else:
        name = 'LiberationSans-Bold.ttf' if bold else 'LiberationSans-Regular.ttf'
    return ImageFont.truetype(os.path.join(FONT_DIR, name), max(1, int(round(size))))


class Canvas:
    """A picture of width x height drawn in final-pixel coordinates."""

    def __init__(self, width, height, background=(255, 255, 255), scale=SCALE):
        self.width, self.height, self.s = width, height, scale
        self.image = Image.new('RGB', (width * scale, height * scale), background)
        self.draw = ImageDraw.Draw(self.image)

    def _p(self, points):
        return [(x * self.s, y * self.s) for x, y in points]

    def rect(self, box, fill=None, outline=None, width=1, radius=0):
        x0, y0, x1, y1 = box
        b = [x0 * self.s, y0 * self.s, x1 * self.s - 1, y1 * self.s - 1]
        w = max(1, int(round(width * self.s))) if outline else 0
        if radius:
            self.draw.rounded_rectangle(b, radius * self.s, fill=fill, outline=outline, width=w)
        else:
            self.draw.rectangle(b, fill=fill, outline=outline, width=w)

    def ellipse(self, box, fill=None, outline=None, width=1):
        x0, y0, x1, y1 = box
        w = max(1, int(round(width * self.s))) if outline else 0
        self.draw.ellipse([x0 * self.s, y0 * self.s, x1 * self.s, y1 * self.s], fill=fill,
                          outline=outline, width=w)

    def circle(self, cx, cy, r, fill=None, outline=None, width=1):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def polygon(self, points, fill=None, outline=None, width=1):
        self.draw.polygon(self._p(points), fill=fill)
        if outline:
            self.line(list(points) + [points[0]], outline, width)

    def line(self, points, fill, width=1):
        self.draw.line(self._p(points), fill=fill, width=max(1, int(round(width * self.s))),
                       joint='curve')

    def arc(self, box, start, end, fill, width=1):
        x0, y0, x1, y1 = box
        self.draw.arc([x0 * self.s, y0 * self.s, x1 * self.s, y1 * self.s], start, end,
                      fill=fill, width=max(1, int(round(width * self.s))))

    def text(self, xy, text, size, fill, anchor='la', bold=True, narrow=False, mono=False):
        f = font(size * self.s, bold, narrow, mono)
        self.draw.text((xy[0] * self.s, xy[1] * self.s), text, font=f, fill=fill, anchor=anchor)

    def text_width(self, text, size, bold=True, narrow=False):
        return font(size * self.s, bold, narrow).getlength(text) / self.s

    def paste(self, other, xy):
        """Pastes another canvas of the same scale."""
        self.image.paste(other.image, (int(xy[0] * self.s), int(xy[1] * self.s)))

    def result(self):
        return self.image.resize((self.width, self.height), Image.Resampling.LANCZOS)


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def vertical_gradient(c, box, top, bottom, steps=None):
    x0, y0, x1, y1 = box
    n = steps or max(2, int((y1 - y0) * 2))
    for i in range(n):
        t = i / (n - 1)
        ya = y0 + (y1 - y0) * i / n
        yb = y0 + (y1 - y0) * (i + 1) / n + 0.5
        c.rect((x0, ya, x1, yb), fill=lerp(top, bottom, t))


# --- suit symbols ---------------------------------------------------------
# Each is drawn centred at (cx, cy) inside a square of side s; flip turns it
# upside down (the pips of a card's lower half).

def _fy(cy, dy, flip):
    return cy - dy if flip else cy + dy


def diamond(c, cx, cy, s, colour, flip=False):
    c.polygon([(cx, cy - s * 0.5), (cx + s * 0.37, cy), (cx, cy + s * 0.5), (cx - s * 0.37, cy)],
              fill=colour)


def heart(c, cx, cy, s, colour, flip=False):
    r = s * 0.255
    for dx in (-0.235, 0.235):
        c.circle(cx + dx * s, _fy(cy, -0.17 * s, flip), r, fill=colour)
    c.polygon([(cx - s * 0.485, _fy(cy, -0.1 * s, flip)), (cx + s * 0.485, _fy(cy, -0.1 * s, flip)),
               (cx, _fy(cy, 0.48 * s, flip))], fill=colour)
    c.polygon([(cx - s * 0.1, _fy(cy, -0.3 * s, flip)), (cx + s * 0.1, _fy(cy, -0.3 * s, flip)),
               (cx, _fy(cy, 0.1 * s, flip))], fill=colour)


def spade(c, cx, cy, s, colour, flip=False):
    r = s * 0.24
    for dx in (-0.225, 0.225):
        c.circle(cx + dx * s, _fy(cy, 0.1 * s, flip), r, fill=colour)
    c.polygon([(cx - s * 0.46, _fy(cy, 0.06 * s, flip)), (cx + s * 0.46, _fy(cy, 0.06 * s, flip)),
               (cx, _fy(cy, -0.5 * s, flip))], fill=colour)
    _stem(c, cx, cy, s, colour, flip)


def club(c, cx, cy, s, colour, flip=False):
    r = s * 0.2
    c.circle(cx, _fy(cy, -0.25 * s, flip), r, fill=colour)
    c.circle(cx - 0.235 * s, _fy(cy, 0.07 * s, flip), r, fill=colour)
    c.circle(cx + 0.235 * s, _fy(cy, 0.07 * s, flip), r, fill=colour)
    c.circle(cx, _fy(cy, 0.0, flip), r * 0.6, fill=colour)
    _stem(c, cx, cy, s, colour, flip)


def _stem(c, cx, cy, s, colour, flip):
    c.polygon([(cx - s * 0.05, _fy(cy, 0.1 * s, flip)), (cx + s * 0.05, _fy(cy, 0.1 * s, flip)),
               (cx + s * 0.2, _fy(cy, 0.5 * s, flip)), (cx - s * 0.2, _fy(cy, 0.5 * s, flip))],
              fill=colour)


FRENCH_SUITS = [diamond, heart, spade, club]

# German suits: bells, hearts, leaves, acorns, in the places of the French ones.
GOLD, GOLD_DARK, RED, RED_DARK = (226, 176, 40), (150, 104, 16), (208, 24, 24), (130, 10, 10)
LEAF, LEAF_DARK, ACORN, ACORN_CAP = (40, 150, 60), (16, 90, 36), (200, 160, 60), (110, 66, 24)


def bell(c, cx, cy, s, colour=None, flip=False):
    r = s * 0.36
    by = _fy(cy, 0.08 * s, flip)
    c.circle(cx, by, r, fill=GOLD, outline=GOLD_DARK, width=max(0.6, s / 24))
    band = s * 0.09
    yb = _fy(by, -0.12 * s, flip)
    c.rect((cx - r * 0.97, yb - band / 2, cx + r * 0.97, yb + band / 2), fill=RED)
    c.circle(cx, _fy(by, 0.2 * s, flip), s * 0.07, fill=GOLD_DARK)
    c.line([(cx, _fy(by, 0.27 * s, flip)), (cx, _fy(by, 0.35 * s, flip))], GOLD_DARK, max(0.6, s / 22))
    c.circle(cx, _fy(by, -r - s * 0.06, flip), s * 0.075, outline=GOLD_DARK, width=max(0.6, s / 22))


def german_heart(c, cx, cy, s, colour=None, flip=False):
    heart(c, cx, cy, s, RED, flip)
    c.circle(cx - 0.2 * s, _fy(cy, -0.22 * s, flip), s * 0.07, fill=(240, 120, 120))


def leaf(c, cx, cy, s, colour=None, flip=False):
    top, bottom = _fy(cy, -0.5 * s, flip), _fy(cy, 0.3 * s, flip)
    pts = []
    for i in range(21):
        t = i / 20
        w = math.sin(math.pi * t) ** 0.8 * 0.34 * s
        pts.append((cx + w, top + (bottom - top) * t))
    for i in range(20, -1, -1):
        t = i / 20
        w = math.sin(math.pi * t) ** 0.8 * 0.34 * s
        pts.append((cx - w, top + (bottom - top) * t))
    c.polygon(pts, fill=LEAF)
    c.line([(cx, top + (bottom - top) * 0.12), (cx, _fy(cy, 0.5 * s, flip))], LEAF_DARK,
           max(0.6, s / 16))
    for k in (0.35, 0.55, 0.75):
        y = top + (bottom - top) * k
        d = (bottom - top) * 0.12
        c.line([(cx, y), (cx + 0.18 * s, y - d)], LEAF_DARK, max(0.5, s / 26))
        c.line([(cx, y), (cx - 0.18 * s, y - d)], LEAF_DARK, max(0.5, s / 26))


def acorn(c, cx, cy, s, colour=None, flip=False):
    nut_top, nut_bottom = _fy(cy, -0.08 * s, flip), _fy(cy, 0.5 * s, flip)
    ya, yb = min(nut_top, nut_bottom), max(nut_top, nut_bottom)
    c.ellipse((cx - 0.26 * s, ya, cx + 0.26 * s, yb), fill=ACORN, outline=ACORN_CAP,
              width=max(0.5, s / 30))
    cap = _fy(cy, -0.02 * s, flip)
    cap_top = _fy(cy, -0.34 * s, flip)
    ya, yb = min(cap, cap_top), max(cap, cap_top)
    c.ellipse((cx - 0.32 * s, ya - (yb - ya) * 0.3 if not flip else ya,
               cx + 0.32 * s, yb if not flip else yb + (yb - ya) * 0.3), fill=ACORN_CAP)
    c.line([(cx, cap_top), (cx + 0.05 * s, _fy(cy, -0.5 * s, flip))], ACORN_CAP, max(0.7, s / 12))
    for dx in (-0.16, 0.0, 0.16):
        c.line([(cx + dx * s - 0.07 * s, ya + (yb - ya) * 0.2), (cx + dx * s + 0.07 * s, yb)],
               (150, 100, 50), max(0.4, s / 40))


GERMAN_SUITS = [bell, german_heart, leaf, acorn]
