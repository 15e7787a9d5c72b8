"""The card faces: backs, pip cards, courts and aces, in every group size.

Picture index: 0 the back, 1 + 8 x suit + rank with suits diamonds, hearts,
spades, clubs and ranks seven, eight, nine, ten, jack, queen, king, ace.
The half-card groups are the top half of the whole card of the same width.
"""
import draw
from draw import Canvas

BLACK, WHITE, CREAM = (0, 0, 0), (255, 255, 255), (250, 246, 232)
RED, DARK_RED, GOLD = (204, 0, 0), (128, 0, 0), (216, 168, 48)
SKIN, SKIN_SHADE = (240, 196, 160), (200, 140, 100)
NAVY, BLUE = (16, 32, 96), (48, 88, 176)

# Card groups: base id -> (width, height, kind); "half" is the top half of a
# whole card twice as high, "mini" the miniature.
GROUPS = {
    1000: (101, 80, 'half'),
    1100: (60, 48, 'mini'),
    1200: (101, 160, 'whole'),
    2000: (118, 94, 'half'),
    2200: (118, 188, 'whole'),
}

JACK, QUEEN, KING, ACE = 4, 5, 6, 7


class CardSet:
    def __init__(self, name, suits, suit_colours, labels, robes, back, headwear, all_8bit):
        self.name = name
        self.suits = suits                  # four painters
        self.suit_colours = suit_colours    # frame and index colour per suit
        self.labels = labels                # eight rank labels
        self.robes = robes                  # (robe, trim) per suit
        self.back = back                    # (ground, lattice, medallion pips)
        self.headwear = headwear            # per court rank: jack, queen, king
        self.all_8bit = all_8bit

    def depth(self, group, index):
        """Colour depth of one picture: 1, 4 or 8 bits."""
        if self.all_8bit or group not in (1000, 1200):
            return 8
        if index == 0:
            return 4
        suit, rank = divmod(index - 1, 8)
        if rank in (JACK, QUEEN, KING):
            return 8
        return 4 if suit < 2 else 1


FRENCH = CardSet(
    'tarnis', draw.FRENCH_SUITS, [RED, RED, BLACK, BLACK],
    ['7', '8', '9', '10', 'J', 'Q', 'K', 'A'],
    [((226, 176, 40), RED), (RED, (226, 176, 40)), (BLUE, (226, 176, 40)), ((40, 40, 40), RED)],
    (DARK_RED, RED, draw.FRENCH_SUITS, [RED, RED, BLACK, BLACK]),
    ['cap', 'tiara', 'crown'], all_8bit=False)

GERMAN = CardSet(
    'german', draw.GERMAN_SUITS, [(150, 104, 16), (176, 16, 16), (16, 100, 40), (96, 56, 20)],
    ['7', '8', '9', '10', 'U', 'O', 'K', 'A'],
    [((226, 176, 40), (176, 16, 16)), ((176, 16, 16), (226, 176, 40)),
     ((40, 130, 60), (226, 176, 40)), ((120, 72, 30), (226, 176, 40))],
    ((20, 84, 44), (52, 140, 80), draw.GERMAN_SUITS, [None] * 4),
    ['cap', 'hat', 'crown'], all_8bit=True)


def _pip_rows(rank, h):
    """(x fraction, y fraction) of each pip of a seven to ten."""
    top, bottom = 0.2, 0.8
    left, right, mid = 0.31, 0.69, 0.5
    if rank in (0, 1):  # seven, eight
        rows = [top, 0.5, bottom]
        pips = [(x, y) for y in rows for x in (left, right)]
        pips.append((mid, (top + 0.5) / 2))
        if rank == 1:
            pips.append((mid, (0.5 + bottom) / 2))
        return pips
    step = (bottom - top) / 3
    rows = [top + step * i for i in range(4)]
    pips = [(x, y) for y in rows for x in (left, right)]
    if rank == 2:  # nine
        pips.append((mid, 0.5))
    else:  # ten
        pips.append((mid, (rows[0] + rows[1]) / 2))
        pips.append((mid, (rows[2] + rows[3]) / 2))
    return pips


def _corner(c, cs, suit, rank, w, h):
    label = cs.labels[rank]
    colour = cs.suit_colours[suit]
    size = w * 0.19
    x, y = w * 0.05, h * 0.02
    cx = x + w * 0.085
    narrow = len(label) > 1
    c.text((cx, y), label, size, colour, anchor='ma', narrow=narrow)
    cs.suits[suit](c, cx, y + size * 1.3, w * 0.13, colour)


def _figure(c, cs, suit, rank, box):
    """A court figure in box, drawn twice: upright on top, turned below."""
    x0, y0, x1, y1 = box
    fw, fh = x1 - x0, y1 - y0
    robe, trim = cs.robes[suit]
    hair = [(90, 60, 30), (200, 150, 60), (60, 40, 20), (120, 90, 50)][(suit + rank) % 4]
    for turned in (False, True):
        def P(u, v):
            if turned:
                u, v = 1 - u, 1 - v
            return (x0 + u * fw, y0 + v * fh)

        def box_of(u0, v0, u1, v1):
            (a, b), (d, e) = P(u0, v0), P(u1, v1)
            return (min(a, d), min(b, e), max(a, d), max(b, e))

        hw = cs.headwear[rank - JACK]
        if hw == 'tiara':  # long hair behind the head
            c.ellipse(box_of(0.27, 0.07, 0.73, 0.36), fill=hair)
        # robe with a trim down the middle and a white collar
        c.polygon([P(0.2, 0.29), P(0.8, 0.29), P(0.95, 0.5), P(0.05, 0.5)], fill=robe)
        c.polygon([P(0.43, 0.3), P(0.57, 0.3), P(0.6, 0.5), P(0.4, 0.5)], fill=trim)
        c.ellipse(box_of(0.33, 0.26, 0.67, 0.33), fill=WHITE, outline=BLACK, width=0.3)
        # head
        c.ellipse(box_of(0.36, 0.11, 0.64, 0.28), fill=SKIN, outline=BLACK, width=0.3)
        for eu in (0.45, 0.55):
            c.ellipse(box_of(eu - 0.018, 0.175, eu + 0.018, 0.19), fill=BLACK)
        c.line([P(0.47, 0.235), P(0.53, 0.235)], (150, 40, 40), 0.5)
        if hw == 'cap':
            c.ellipse(box_of(0.31, 0.07, 0.69, 0.15), fill=trim, outline=BLACK, width=0.3)
            c.line([P(0.62, 0.09), P(0.78, 0.01)], robe, 1.0)
        elif hw == 'tiara':
            c.polygon([P(0.38, 0.12), P(0.42, 0.07), P(0.46, 0.11), P(0.5, 0.05), P(0.54, 0.11),
                       P(0.58, 0.07), P(0.62, 0.12)], fill=(226, 176, 40), outline=BLACK, width=0.3)
        elif hw == 'hat':
            c.ellipse(box_of(0.26, 0.1, 0.74, 0.15), fill=(60, 40, 20))
            c.ellipse(box_of(0.36, 0.04, 0.64, 0.13), fill=(60, 40, 20))
            c.line([P(0.6, 0.06), P(0.8, 0.0)], trim, 1.0)
            c.line([P(0.43, 0.215), P(0.57, 0.215)], hair, 0.8)
        else:  # crown and beard
            c.polygon([P(0.35, 0.13), P(0.35, 0.04), P(0.42, 0.09), P(0.5, 0.02), P(0.58, 0.09),
                       P(0.65, 0.04), P(0.65, 0.13)], fill=(226, 176, 40), outline=BLACK, width=0.3)
            c.polygon([P(0.38, 0.22), P(0.62, 0.22), P(0.5, 0.31)], fill=(150, 130, 110))
        # what the figure holds
        if rank == JACK:
            c.line([P(0.86, 0.48), P(0.86, 0.03)], (110, 70, 30), 0.8)
            c.polygon([P(0.86, 0.04), P(0.96, 0.09), P(0.86, 0.13)], fill=(160, 160, 170))
        elif rank == QUEEN and hw == 'tiara':
            c.line([P(0.84, 0.48), P(0.84, 0.22)], (30, 110, 40), 0.7)
            c.ellipse(box_of(0.79, 0.17, 0.89, 0.23), fill=RED)
        else:
            c.line([P(0.86, 0.48), P(0.86, 0.12)], (226, 176, 40), 0.9)
            c.ellipse(box_of(0.82, 0.07, 0.9, 0.13), fill=(226, 176, 40), outline=BLACK, width=0.3)
        px, py = P(0.15, 0.09)
        cs.suits[suit](c, px, py, fw * 0.17, cs.suit_colours[suit], flip=turned)


def _back(c, cs, w, h, margin):
    ground, lattice, suits, colours = cs.back
    c.rect((margin, margin, w - margin, h - margin), fill=ground, radius=w * 0.04)
    step = w * 0.11
    k = -h
    while k < w + h:
        c.line([(k, margin), (k + h, margin + h)], lattice, max(0.8, w / 90))
        c.line([(k + h, margin), (k, margin + h)], lattice, max(0.8, w / 90))
        k += step
    # clean border over the lattice ends
    c.rect((0, 0, w, margin), fill=WHITE)
    c.rect((0, h - margin, w, h), fill=WHITE)
    c.rect((0, 0, margin, h), fill=WHITE)
    c.rect((w - margin, 0, w, h), fill=WHITE)
    c.rect((margin, margin, w - margin, h - margin), outline=GOLD, width=max(1, w / 60),
           radius=w * 0.04)
    cx, cy = w / 2, h / 2
    rx, ry = w * 0.26, min(h * 0.2, w * 0.3)
    c.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=CREAM, outline=GOLD, width=max(1, w / 50))
    s = min(rx, ry) * 0.55
    for i, (dx, dy) in enumerate([(0, -0.5), (0.5, 0), (0, 0.5), (-0.5, 0)]):
        col = colours[i] or None
        suits[i](c, cx + dx * rx * 0.95, cy + dy * ry * 0.95, s, col)


def whole_card(cs, index, w, h):
    """The whole card, w x h, as an RGB picture."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), fill=WHITE)
    margin = w * 0.06
    if index == 0:
        _back(c, cs, w, h, margin)
    else:
        suit, rank = divmod(index - 1, 8)
        colour = cs.suit_colours[suit]
        paint = cs.suits[suit]
        if rank == ACE:
            paint(c, w / 2, h / 2, w * 0.46, colour)
        elif rank in (JACK, QUEEN, KING):
            box = (w * 0.24, h * 0.1, w * 0.76, h * 0.9)
            c.rect(box, fill=CREAM)
            _figure(c, cs, suit, rank, box)
            c.rect(box, outline=colour, width=max(1, w / 80))
            c.line([(box[0], h / 2), (box[2], h / 2)], colour, max(0.6, w / 140))
        else:
            for fx, fy in _pip_rows(rank, h):
                paint(c, fx * w, fy * h, w * 0.19, colour, flip=fy > 0.5 + 1e-6)
        # the corner index, and the same turned half round in the lower corner
        cw, ch = int(w * 0.27), int(h * 0.3)
        corner = Canvas(cw, ch)
        _corner(corner, cs, suit, rank, w, h)
        ink = corner.image.convert('L').point(lambda v: 255 if v < 250 else 0)
        c.image.paste(corner.image, (0, 0), ink)
        c.image.paste(corner.image.rotate(180), ((w - cw) * c.s, (h - ch) * c.s), ink.rotate(180))
    c.rect((0, 0, w, h), outline=BLACK, width=1, radius=w * 0.06)
    return c.result()


def mini_card(cs, index):
    """The 60 x 48 miniature: index and suit large, readable at a glance."""
    w, h = 60, 48
    c = Canvas(w, h)
    if index == 0:
        big = Canvas(w, 2 * h)
        _back(big, cs, w, 2 * h, 3)
        c.image.paste(big.image.crop((0, h // 2 * c.s, w * c.s, (h // 2 + h) * c.s)), (0, 0))
    else:
        suit, rank = divmod(index - 1, 8)
        colour = cs.suit_colours[suit]
        paint = cs.suits[suit]
        label = cs.labels[rank]
        c.text((14, 1), label, 20, colour, anchor='ma', narrow=len(label) > 1)
        paint(c, 14, 32, 14, colour)
        if rank in (JACK, QUEEN, KING):
            box = (27, 4, 57, 44)
            c.rect(box, fill=CREAM)
            _figure(c, cs, suit, rank, (box[0], box[1], box[2], box[1] + 2 * (box[3] - box[1])))
            c.rect(box, outline=colour, width=1)
        else:
            paint(c, 42, 24, 24 if rank == ACE else 19, colour)
    c.rect((0, 0, w, h), outline=BLACK, width=1, radius=4)
    return c.result()


def card_picture(cs, group, index):
    w, h, kind = GROUPS[group]
    if kind == 'mini':
        return mini_card(cs, index)
    if kind == 'whole':
        return whole_card(cs, index, w, h)
    return whole_card(cs, index, w, 2 * h).crop((0, 0, w, h))
