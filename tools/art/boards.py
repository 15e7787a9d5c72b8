"""The smaller pictures: boards and boxes the views write on, plates, signs,
icons, and the pictures of the dialogs. Each painter takes the size from the
picture list and answers an RGB picture of exactly that size.
"""
import draw
from draw import Canvas, lerp, vertical_gradient

WOOD, WOOD_DARK, WOOD_LIGHT = (150, 96, 48), (96, 58, 26), (196, 140, 80)
PAPER, PAPER_EDGE, INK = (250, 242, 220), (200, 176, 120), (40, 30, 20)
RED, GOLD, GREEN = (190, 30, 30), (216, 168, 48), (32, 112, 60)
BOX_PAPER = (250, 236, 200)


def _grain(c, box, base):
    x0, y0, x1, y1 = box
    c.rect(box, fill=base)
    n = max(3, int((y1 - y0) / 5))
    for k in range(n):
        y = y0 + (y1 - y0) * (k + 0.5) / n
        c.line([(x0, y), (x1, y + (k % 3 - 1) * 0.8)], lerp(base, (0, 0, 0), 0.12), 0.6)


def board(w, h, **_):
    """A wooden board with a light inner field (plates, bars, corners)."""
    c = Canvas(w, h)
    _grain(c, (0, 0, w, h), WOOD)
    c.rect((0, 0, w, h), outline=WOOD_DARK, width=max(1, h / 14))
    c.rect((2.5, 2.5, w - 2.5, h - 2.5), fill=lerp(WOOD_LIGHT, (255, 255, 255), 0.55), radius=2)
    return c.result()


def bar(w, h, **_):
    """The bar along the bottom of the table: a plain board for the game line."""
    c = Canvas(w, h)
    _grain(c, (0, 0, w, h), WOOD_DARK)
    c.rect((1, 1, w - 1, h - 1), fill=(240, 234, 214), radius=3)
    c.line([(0, 0.5), (w, 0.5)], WOOD_LIGHT, 1)
    return c.result()


def paper_box(w, h, title_rule=True, **_):
    """A parchment box with a ruled heading line (the result tables)."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), fill=(255, 255, 255))
    c.rect((0, 0, w, h), fill=PAPER, outline=PAPER_EDGE, width=1.5, radius=4)
    if title_rule:
        c.line([(5, 18), (w - 5, 18)], PAPER_EDGE, 1)
    return c.result()


def result_panel(w, h, **_):
    """The board on which the result of a game is written.

    The table draws pictures opaque: the corners outside the rounding are
    the board's own wood, not a pale square over the room.
    """
    c = Canvas(w, h, background=WOOD_DARK)
    c.rect((0, 0, w, h), fill=WOOD_DARK, radius=10)
    _grain(c, (6, 6, w - 6, h - 6), WOOD)
    c.rect((12, 12, w - 12, h - 12), fill=(244, 238, 220), outline=WOOD_DARK, width=2, radius=6)
    for x in (20, w - 20):
        for y in (20, h - 20):
            c.circle(x, y, 3, fill=GOLD, outline=WOOD_DARK, width=0.8)
    return c.result()


def question_box(w, h, border=4, **_):
    """The box of the bidding questions and the game-kind choice (drawn
    opaque: the corners are wood, like its frame)."""
    c = Canvas(w, h, background=WOOD_DARK)
    c.rect((0, 0, w, h), fill=WOOD_DARK, radius=8)
    # The paper is a colour of the palette: the table paints the suit buttons on it in the same colour.
    c.rect((border, border, w - border, h - border), fill=BOX_PAPER, outline=GOLD, width=1.5,
           radius=max(2, border + 2))
    return c.result()


def bubble(w, h, **_):
    """The seat's information card, shown where a speech bubble would be.

    It fills its whole rectangle: the table draws pictures opaque, and the
    corners around a round bubble showed as a pale box over every room.
    """
    c = Canvas(w, h, background=(120, 120, 112))
    c.rect((1, 1, w - 1, h - 1), fill=(255, 255, 250), outline=(80, 80, 80), width=1.5)
    c.rect((4, 4, w - 4, h - 4), outline=(200, 196, 180), width=1)
    return c.result()


def plate(w, h, **_):
    """A brass name plate (drawn opaque: the corners are brass too)."""
    c = Canvas(w, h, background=(120, 84, 20))
    c.rect((0, 0, w, h), fill=(120, 84, 20), radius=5)
    vertical_gradient(c, (2, 2, w - 2, h - 2), (236, 204, 120), (196, 150, 60))
    c.rect((2, 2, w - 2, h - 2), outline=(150, 110, 40), width=1, radius=4)
    for x in (6, w - 6):
        c.circle(x, h / 2, 1.8, fill=(110, 80, 30))
    return c.result()


def meter(w, h, **_):
    """The hunger-and-thirst meter: two glass tubes in a wooden frame."""
    c = Canvas(w, h)
    _grain(c, (0, 0, w, h), WOOD)
    c.rect((0, 0, w, h), outline=WOOD_DARK, width=1.5)
    for x0 in (5, 13):
        c.rect((x0, 5, x0 + 7, h - 5), fill=(250, 250, 250), outline=(90, 90, 90), width=0.8, radius=2)
    return c.result()


def emblem(w, h, **_):
    """A small brass emblem at the middle of the table."""
    c = Canvas(w, h, background=(32, 112, 60))
    c.ellipse((1, 1, w - 1, h - 1), fill=(220, 180, 80), outline=(120, 84, 20), width=1)
    draw.club(c, w / 2, h / 2, h * 0.55, (60, 40, 10))
    return c.result()


def marker(w, h, kind='dealer', **_):
    """The dealer's marker (a deck) and the forehand's marker (a pointing 1)."""
    c = Canvas(w, h, background=(255, 255, 250))
    c.circle(w / 2, h / 2, w / 2 - 0.5, fill=(250, 236, 190), outline=(120, 84, 20), width=1)
    if kind == 'dealer':
        for k in range(3):
            c.rect((w * 0.3 + k, h * 0.25 + k, w * 0.62 + k, h * 0.7 + k), fill=(150, 20, 30),
                   outline=(255, 255, 255), width=0.7)
    else:
        c.text((w / 2, h / 2), '1', h * 0.62, (30, 60, 140), anchor='mm')
    return c.result()


def arrow(w, h, pointing='down', **_):
    """The seat indicator's small markers."""
    c = Canvas(w, h, background=(240, 234, 214))
    pts = {'down': [(0, 0), (w, 0), (w / 2, h)], 'up': [(0, h), (w, h), (w / 2, 0)],
           'left': [(w, 0), (w, h), (0, h / 2)], 'right': [(0, 0), (0, h), (w, h / 2)]}[pointing]
    c.polygon(pts, fill=RED)
    return c.result()


def suit_symbol(w, h, suit=0, **_):
    c = Canvas(w, h, background=(240, 234, 214))
    draw.FRENCH_SUITS[suit](c, w / 2, h / 2, min(w, h) * 0.98, RED if suit < 2 else (0, 0, 0))
    return c.result()


def indicator_plate(w, h, **_):
    """The seat indicator's plate; the letters are written on it."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), fill=(240, 234, 214), outline=WOOD_DARK, width=1, radius=3)
    return c.result()


def corner(w, h, **_):
    """The board at the top-right corner of the table; the clock is written on it."""
    c = Canvas(w, h)
    _grain(c, (0, 0, w, h), WOOD)
    c.rect((0, 0, w, h), outline=WOOD_DARK, width=1.5, radius=3)
    c.circle(12, h / 2, 8, fill=(250, 250, 240), outline=WOOD_DARK, width=1)
    c.line([(12, h / 2), (12, h / 2 - 5.5)], INK, 1)
    c.line([(12, h / 2), (16, h / 2)], INK, 1)
    c.rect((w - 47, h - 16, w - 2, h - 2), fill=(239, 239, 239), radius=2)
    return c.result()


def sign(w, h, text='', colour=RED, **_):
    """A round sign with a word, or an empty band when the program writes it."""
    c = Canvas(w, h)
    c.circle(w / 2, h / 2, min(w, h) / 2 - 1, fill=colour, outline=(90, 10, 10), width=2)
    c.rect((w * 0.14, h * 0.42, w * 0.86, h * 0.58), fill=(255, 255, 255), radius=2)
    c.rect((w * 0.2, h * 0.68, w * 0.8, h * 0.92), fill=(255, 255, 255), radius=3)
    if text:
        c.text((w / 2, h * 0.8), text, h * 0.14, colour, anchor='mm')
    return c.result()


def throw_out(w, h, text='', **_):
    """The player shown the door: an open door with a boot and a word."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), fill=(239, 239, 239))
    c.rect((w * 0.1, h * 0.08, w * 0.5, h * 0.95), fill=(40, 30, 20))
    c.polygon([(w * 0.5, h * 0.08), (w * 0.64, h * 0.14), (w * 0.64, h * 0.9), (w * 0.5, h * 0.95)],
              fill=WOOD)
    c.polygon([(w * 0.2, h * 0.7), (w * 0.42, h * 0.7), (w * 0.46, h * 0.8), (w * 0.2, h * 0.8)],
              fill=(60, 40, 20))
    c.text((w * 0.82, h * 0.45), text, h * 0.2, RED, anchor='mm')
    return c.result()


def lobby(w, h, part='B', lang='de', signtop=None, signbottom=None, **_):
    """The reception: B the pub's hall with the bar, A the floor in front of
    it, C the reception's wall beside them. The reception's buttons stand in
    a column on C, its rooms and capital at the top and the rules of the games
    at the bottom; C's sign hangs in the band between them (signtop to
    signbottom), its desk stands behind the rules at the bottom."""
    c = Canvas(w, h)
    if part == 'B':
        vertical_gradient(c, (0, 0, w, h * 0.65), (150, 96, 52), (110, 66, 32))
        c.rect((0, h * 0.65, w, h), fill=(120, 80, 44))
        c.rect((w * 0.05, h * 0.1, w * 0.95, h * 0.42), fill=(80, 46, 20))
        for s in range(3):
            y = h * (0.19 + 0.1 * s)
            c.rect((w * 0.05, y, w * 0.95, y + 3), fill=(60, 34, 14))
            for b in range(int(w / 18)):
                bx = w * 0.07 + b * 18
                if bx > w * 0.92:
                    break
                col = [(40, 110, 40), (120, 40, 20), (200, 170, 60), (60, 60, 120)][(b + s) % 4]
                c.rect((bx, y - h * 0.07, bx + 8, y), fill=col, radius=2)
        c.rect((w * 0.02, h * 0.55, w * 0.98, h * 0.8), fill=WOOD, radius=6)
        c.rect((w * 0.02, h * 0.55, w * 0.98, h * 0.59), fill=WOOD_DARK)
        for k in range(3):
            x = w * (0.3 + 0.2 * k)
            c.rect((x, h * 0.43, x + w * 0.012, h * 0.55), fill=(200, 200, 200))
            c.rect((x - w * 0.01, h * 0.41, x + w * 0.022, h * 0.44), fill=(180, 180, 180))
        c.circle(w * 0.5, h * 0.33, h * 0.09, fill=(230, 186, 148))
        c.rect((w * 0.44, h * 0.42, w * 0.56, h * 0.55), fill=(250, 250, 250))
    elif part == 'A':
        c.rect((0, 0, w, h), fill=(120, 80, 44))
        for k in range(12):
            x = w * k / 12
            c.line([(x, 0), (x - w * 0.05, h)], (96, 62, 32), 1)
        for k in range(3):
            x = w * (0.2 + 0.3 * k)
            c.ellipse((x - w * 0.1, h * 0.3, x + w * 0.1, h * 0.7), fill=WOOD_DARK)
            c.ellipse((x - w * 0.09, h * 0.32, x + w * 0.09, h * 0.62), fill=(32, 112, 60))
    else:
        top = signtop if signtop is not None else h * 0.4
        bottom = signbottom if signbottom is not None else h * 0.7
        c.rect((0, 0, w, h), fill=(150, 96, 52))
        for k in range(1, int(h / 40) + 1):
            c.line([(0, k * 40), (w, k * 40)], (140, 88, 46), 1)
        # The desk, behind the rules at the bottom.
        desk = bottom + 6
        c.rect((w * 0.04, desk, w * 0.96, h - 4), fill=(110, 66, 32), radius=4)
        c.rect((w * 0.04, desk, w * 0.96, desk + 6), fill=WOOD_DARK, radius=2)
        c.circle(w * 0.88, desk + 14, 6, fill=(224, 156, 28), outline=(120, 80, 10), width=1)
        c.rect((w * 0.88 - 8, desk + 18, w * 0.88 + 8, desk + 21), fill=(120, 80, 10))
        # The sign, as large as its band allows, on two short cords.
        word = 'Reception' if lang == 'en' else 'Empfang'
        sign_h = min(bottom - top - 8, w * 0.42)
        sign_y = top + (bottom - top - sign_h) / 2
        x0, x1 = w * 0.08, w * 0.92
        c.line([(w * 0.3, top), (w * 0.3, sign_y)], (40, 40, 40), 1.5)
        c.line([(w * 0.7, top), (w * 0.7, sign_y)], (40, 40, 40), 1.5)
        c.rect((x0, sign_y, x1, sign_y + sign_h), fill=WOOD_DARK, radius=8)
        c.rect((x0 + 4, sign_y + 4, x1 - 4, sign_y + sign_h - 4), fill=(240, 228, 190), radius=6)
        size = sign_h * 0.42
        while size > 8 and c.text_width(word, size) > (x1 - x0) - 16:
            size -= 1
        c.text((w / 2, sign_y + sign_h / 2), word, size, (90, 40, 10), anchor='mm')
    return c.result()
