"""The program's own pictures: extra card-sized pictures and the pictures of
the dialogs (about, sound, keyboard, pub entry, note, cemetery, restaurant,
information dialogs, game end) and the decorations beside the hand.
"""
import textwrap

import boards
import draw
from draw import Canvas, lerp, vertical_gradient

INK = (40, 30, 20)
FELT = (32, 112, 60)


def card_extra(w, h, kind='place', **_):
    """Card-sized pictures beside the faces: an empty place, the deck, a pile
    laid away, an unknown card, the dealer's place and a blank face."""
    c = Canvas(w, h, background=FELT)
    if kind == 'place':
        for k in range(0, int(w + h), 8):
            pass
        c.rect((3, 3, w - 3, h - 3), outline=(200, 230, 200), width=1.2, radius=6)
    elif kind in ('deck', 'pile'):
        for k in range(4):
            off = k * 1.5
            c.rect((6 + off, 6 + off, w - 14 + off, h - 4), fill=(150, 20, 30),
                   outline=(255, 255, 255), width=1, radius=5)
        if kind == 'pile':
            c.line([(10, 10), (w - 10, h - 6)], (255, 255, 255), 2)
    elif kind == 'unknown':
        c.rect((1, 1, w - 1, h), fill=(255, 255, 255), outline=(0, 0, 0), width=1, radius=6)
        c.text((w / 2, h * 0.55), '?', h * 0.6, (120, 120, 120), anchor='mm')
    elif kind == 'star':
        c.rect((3, 3, w - 3, h - 3), outline=(200, 230, 200), width=1.2, radius=6)
        c.text((w / 2, h / 2), '*', h * 0.7, (240, 210, 90), anchor='mm')
    else:
        c.rect((1, 1, w - 1, h), fill=(255, 255, 255), outline=(0, 0, 0), width=1, radius=6)
    return c.result()


def speaker(w, h, **_):
    c = Canvas(w, h, background=(212, 208, 200))
    c.polygon([(w * 0.15, h * 0.38), (w * 0.35, h * 0.38), (w * 0.6, h * 0.15), (w * 0.6, h * 0.85),
               (w * 0.35, h * 0.62), (w * 0.15, h * 0.62)], fill=(40, 40, 40))
    c.arc((w * 0.45, h * 0.3, w * 0.8, h * 0.7), 300, 60, (40, 40, 40), 1.2)
    c.arc((w * 0.45, h * 0.15, w * 0.95, h * 0.85), 300, 60, (40, 40, 40), 1.2)
    return c.result()


def keyboard(w, h, **_):
    """A card between the four arrow keys (the card-selection keys)."""
    c = Canvas(w, h, background=(212, 208, 200))
    c.rect((w * 0.32, h * 0.3, w * 0.68, h * 0.7), fill=(255, 255, 255), outline=(0, 0, 0), width=1, radius=3)
    draw.heart(c, w / 2, h / 2, w * 0.2, (204, 0, 0))
    for (x, y, pts) in ((0.5, 0.12, 'up'), (0.5, 0.88, 'down'), (0.12, 0.5, 'left'), (0.88, 0.5, 'right')):
        cx, cy, s = x * w, y * h, w * 0.09
        tri = {'up': [(cx - s, cy + s * 0.6), (cx + s, cy + s * 0.6), (cx, cy - s * 0.8)],
               'down': [(cx - s, cy - s * 0.6), (cx + s, cy - s * 0.6), (cx, cy + s * 0.8)],
               'left': [(cx + s * 0.6, cy - s), (cx + s * 0.6, cy + s), (cx - s * 0.8, cy)],
               'right': [(cx - s * 0.6, cy - s), (cx - s * 0.6, cy + s), (cx + s * 0.8, cy)]}[pts]
        c.polygon(tri, fill=(60, 60, 60))
    return c.result()


def title_art(w, h, title='Quarnel', subtitle='', **_):
    """The About picture: the game's name over a fan of cards and a mug."""
    c = Canvas(w, h)
    vertical_gradient(c, (0, 0, w, h), (120, 70, 34), (70, 40, 16))
    c.rect((w * 0.06, h * 0.55, w * 0.94, h * 0.98), fill=FELT, radius=12)
    import cards as cardmod
    for k, index in enumerate((8, 16, 24, 32, 5)):
        face = cardmod.card_picture(cardmod.FRENCH, 2000, index)
        c.image.paste(face.resize((face.width * c.s // 2, face.height * c.s // 2)),
                      (int((w * 0.18 + k * w * 0.11) * c.s), int(h * 0.62 * c.s)))
    c.text((w / 2, h * 0.25), title, h * 0.2, (250, 220, 140), anchor='mm')
    if subtitle:
        c.text((w / 2, h * 0.43), subtitle, h * 0.07, (240, 230, 210), anchor='mm', bold=False)
    return c.result()


def text_picture(w, h, lines=(), size=15, background=(255, 255, 255), colour=(0, 0, 0), **_):
    """A picture of a few paragraphs of text (the information dialogs)."""
    c = Canvas(w, h, background=background)
    y = 10
    for para in lines:
        chars = max(10, int((w - 24) / (size * 0.5)))
        for line in textwrap.wrap(para, chars) or ['']:
            c.text((12, y), line, size, colour, bold=False)
            y += size * 1.35
        y += size * 0.6
    return c.result()


def podium(w, h, **_):
    """The end of a series: the winners' podium, first place in the middle."""
    c = Canvas(w, h)
    vertical_gradient(c, (0, 0, w, h), (40, 60, 120), (120, 140, 200))
    for k in range(14):
        x = w * (k + 0.5) / 14
        c.line([(w / 2, h * 1.1), (x, 0)], (150, 170, 220), 1)
    # The steps stand low: the dialog's OK button lies above the first place,
    # the names on the steps' faces and the places' numbers below them.
    floor = 0.93
    steps = [(0.06, 0.74, '2'), (0.36, 0.70, '1'), (0.66, 0.78, '3')]
    for x, top, label in steps:
        c.rect((w * x, h * top, w * (x + 0.28), h * floor), fill=(230, 230, 236),
               outline=(120, 120, 140), width=1.5)
        c.text((w * (x + 0.14), h * (floor - 0.01)), label, h * 0.07, (200, 150, 30), anchor='md')
    c.rect((0, h * floor, w, h), fill=(60, 30, 40))
    draw.heart(c, w * 0.5, h * 0.24, h * 0.14, (204, 0, 0))
    return c.result()


def decor(w, h, kind='mug', **_):
    """Decorations beside the hand: a beer mug on a coaster, a score pad."""
    c = Canvas(w, h)
    if kind == 'mug':
        c.ellipse((w * 0.05, h * 0.78, w * 0.95, h * 0.98), fill=(240, 236, 220), outline=(180, 170, 150), width=1)
        c.rect((w * 0.2, h * 0.25, w * 0.7, h * 0.88), fill=(224, 156, 28), radius=5)
        c.rect((w * 0.18, h * 0.14, w * 0.72, h * 0.32), fill=(252, 250, 244), radius=8)
        c.arc((w * 0.55, h * 0.38, w * 0.92, h * 0.72), 270, 90, (200, 200, 200), w * 0.06)
    else:
        c.rect((w * 0.1, h * 0.05, w * 0.9, h * 0.95), fill=(252, 250, 236), outline=(150, 150, 150), width=1)
        c.rect((w * 0.1, h * 0.05, w * 0.9, h * 0.15), fill=(60, 90, 150))
        for k in range(9):
            y = h * (0.24 + 0.08 * k)
            c.line([(w * 0.15, y), (w * 0.85, y)], (170, 190, 220), 0.8)
            c.text((w * 0.18, y - 1), str((k * 7) % 23 + 1), h * 0.05, (60, 60, 60), anchor='ls', bold=False)
        c.line([(w * 0.5, h * 0.16), (w * 0.5, h * 0.94)], (220, 120, 120), 0.8)
        c.polygon([(w * 0.72, h * 0.5), (w * 0.8, h * 0.45), (w * 0.98, h * 0.98), (w * 0.9, h * 0.98)],
                  fill=(200, 160, 40))
    return c.result()


def dish(w, h, kind='food', **_):
    """The note dialog: a plate with cutlery, or a glass of beer."""
    c = Canvas(w, h)
    if kind == 'food':
        c.circle(w / 2, h / 2, w * 0.36, fill=(250, 250, 250), outline=(160, 160, 160), width=1.5)
        c.circle(w / 2, h / 2, w * 0.24, outline=(200, 200, 200), width=1)
        c.line([(w * 0.06, h * 0.2), (w * 0.06, h * 0.85)], (130, 130, 140), 2.5)
        c.line([(w * 0.94, h * 0.2), (w * 0.94, h * 0.85)], (130, 130, 140), 2.5)
    else:
        c.rect((w * 0.3, h * 0.2, w * 0.66, h * 0.9), fill=(224, 156, 28), radius=4)
        c.rect((w * 0.28, h * 0.1, w * 0.68, h * 0.26), fill=(252, 250, 244), radius=8)
        c.arc((w * 0.56, h * 0.35, w * 0.86, h * 0.7), 270, 90, (200, 200, 200), w * 0.06)
    return c.result()


def pub_scene(w, h, kind='restaurant', **_):
    """Left pictures of the restaurant and the entrance: a cook, a doorman."""
    c = Canvas(w, h)
    vertical_gradient(c, (0, 0, w, h), (160, 110, 60), (100, 64, 30))
    cx = w / 2
    c.ellipse((cx - w * 0.35, h * 0.42, cx + w * 0.35, h * 1.05),
              fill=(250, 250, 250) if kind == 'restaurant' else (40, 40, 60))
    c.circle(cx, h * 0.3, w * 0.16, fill=(232, 186, 148))
    if kind == 'restaurant':
        c.ellipse((cx - w * 0.18, h * 0.06, cx + w * 0.18, h * 0.2), fill=(255, 255, 255))
        c.rect((cx - w * 0.13, h * 0.14, cx + w * 0.13, h * 0.2), fill=(255, 255, 255))
    else:
        c.rect((cx - w * 0.17, h * 0.14, cx + w * 0.17, h * 0.2), fill=(30, 30, 30))
        c.rect((cx - w * 0.12, h * 0.06, cx + w * 0.12, h * 0.16), fill=(30, 30, 30))
    for ex in (-0.06, 0.06):
        c.circle(cx + ex * w, h * 0.3, w * 0.015, fill=(40, 30, 30))
    c.arc((cx - w * 0.06, h * 0.3, cx + w * 0.06, h * 0.37), 20, 160, (150, 60, 60), 1)
    return c.result()


def strip(w, h, kind='menu', **_):
    """Top strip of the restaurant, bottom strip of the entrance."""
    c = Canvas(w, h)
    boards._grain(c, (0, 0, w, h), boards.WOOD)
    c.rect((0, 0, w, h), outline=boards.WOOD_DARK, width=2)
    word = 'Food & Drink' if kind == 'menu' else ''
    if word:
        c.text((w / 2, h / 2), word, h * 0.42, (250, 230, 180), anchor='mm')
    else:
        for k in range(int(w / 60)):
            draw.FRENCH_SUITS[k % 4](c, 30 + k * 60, h / 2, h * 0.45, (250, 230, 180))
    return c.result()


def money(w, h, full=True, **_):
    """The player's purse: full when the capital reaches the stake, else empty."""
    c = Canvas(w, h, background=(239, 239, 239))
    c.ellipse((w * 0.15, h * 0.3, w * 0.85, h * 0.95), fill=(150, 100, 50), outline=(90, 60, 30), width=1.5)
    c.polygon([(w * 0.35, h * 0.32), (w * 0.65, h * 0.32), (w * 0.58, h * 0.15), (w * 0.42, h * 0.15)],
              fill=(150, 100, 50))
    c.line([(w * 0.35, h * 0.3), (w * 0.65, h * 0.3)], (90, 60, 30), 2)
    if full:
        for k, (x, y) in enumerate(((0.2, 0.8), (0.3, 0.86), (0.75, 0.82), (0.82, 0.88), (0.5, 0.9))):
            c.ellipse((w * x - 8, h * y - 4, w * x + 8, h * y + 4), fill=(226, 176, 40), outline=(150, 104, 16), width=1)
        c.text((w / 2, h * 0.62), '$', h * 0.3, (226, 176, 40), anchor='mm')
    else:
        c.text((w / 2, h * 0.62), '0', h * 0.28, (230, 210, 180), anchor='mm')
    return c.result()


def cemetery(w, h, **_):
    """The end of the pub life: a hill at dusk with a headstone."""
    c = Canvas(w, h)
    vertical_gradient(c, (0, 0, w, h * 0.8), (50, 40, 90), (220, 130, 90))
    c.ellipse((-w * 0.2, h * 0.5, w * 1.2, h * 1.4), fill=(50, 80, 50))
    c.rect((0, h * 0.8, w, h), fill=(50, 80, 50))
    # The inscription (1410 or 1411) is drawn onto the stone's face: the face
    # must hold the wider English one at (195, 135), 190 by 66.
    c.rect((w * 0.43, h * 0.3, w * 0.955, h * 0.82), fill=(150, 150, 160), radius=30)
    c.rect((w * 0.46, h * 0.33, w * 0.925, h * 0.8), fill=(170, 170, 178), radius=26)
    for x in (0.1, 0.24):
        c.rect((w * x, h * 0.62, w * (x + 0.02), h * 0.84), fill=(80, 60, 40))
        c.rect((w * (x - 0.035), h * 0.67, w * (x + 0.055), h * 0.69), fill=(80, 60, 40))
    return c.result()


def grave_text(w, h, lang='de', **_):
    c = Canvas(w, h, background=(170, 170, 178))
    lines = ['Here lies a player', 'who lost it all'] if lang == 'en' else ['Hier ruht ein Spieler,', 'der alles verlor']
    size = h * 0.24
    while size > 6 and max(c.text_width(line, size) for line in lines) > w - 8:
        size -= 0.5
    for k, line in enumerate(lines):
        c.text((w / 2, h * (0.33 + 0.36 * k)), line, size, (50, 50, 60), anchor='mm')
    return c.result()


def league_table(w, h, edition=1, **_):
    """A league table comparing computer opponents of three editions."""
    c = Canvas(w, h)
    c.rect((0, 0, w, h), fill=(252, 250, 240), outline=(120, 120, 120), width=1)
    c.rect((0, 0, w, 20), fill=(60, 90, 150))
    c.text((w / 2, 10), 'Edition %d' % edition, 12, (255, 255, 255), anchor='mm')
    for k in range(8):
        y = 28 + k * ((h - 34) / 8)
        c.text((6, y), '%d.' % (k + 1), 11, (40, 40, 40), bold=False)
        length = (w - 40) * (1 - 0.09 * k - 0.02 * edition * (k % 3))
        c.rect((28, y + 2, 28 + max(8, length), y + 11), fill=[(60, 140, 80), (200, 150, 40), (170, 60, 60)][(k + edition) % 3])
    return c.result()


def palette_bitmap(w, h, **_):
    """Not drawn: the generator fills it with the palette's own indexes."""
    raise NotImplementedError


START_NOTES = [
    'Tip 1: Switch the pub with its story on and off under "play with story" in '
    'the View preferences.',
    'Tip 2: Click a person at the card table to see that player\'s name, account '
    'balance and points.',
    'Tip 3: A right click puts the trick away.',
]

INTRO = [
    'Welcome to the pub!',
    'You arrive in town with a little money in your pocket and a love of '
    'Doppelkopf. Behind the heavy door, three regulars are already shuffling '
    'the cards.',
    'Start in the practice room, win your stakes, and work your way up from '
    'room to room. Eat and drink now and then: nobody plays well hungry or '
    'thirsty.',
    'If your money runs out, the game is over. Good luck!',
]


def start_notes(w, h, **_):
    return text_picture(w, h, START_NOTES, size=15)


# The Skat program's story: a table for three.
SKAT_INTRO = [
    INTRO[0],
    'You arrive in town with a little money in your pocket and a love of '
    'Skat. Behind the heavy door, two regulars are already waiting for a '
    'third at their table.',
    INTRO[2],
    INTRO[3],
]


# The Schafkopf program's story: a table for four with the short deck.
SCHAF_INTRO = [
    INTRO[0],
    'You arrive in town with a little money in your pocket and a love of '
    'Schafkopf. Behind the heavy door, three regulars are already shuffling '
    'the thirty-two cards.',
    INTRO[2],
    INTRO[3],
]


def intro(w, h, game='doko', **_):
    text = {'skat': SKAT_INTRO, 'schaf': SCHAF_INTRO}.get(game, INTRO)
    c = Canvas(w, h)
    vertical_gradient(c, (0, 0, w, h), (250, 240, 214), (236, 220, 180))
    c.rect((8, 8, w - 8, h - 8), outline=(150, 110, 60), width=3, radius=10)
    c.image.paste(text_picture(w - 60, h - 80, text[1:], size=20, background=(244, 232, 200),
                               colour=(60, 40, 20)).resize(((w - 60) * c.s, (h - 80) * c.s)),
                  (30 * c.s, 64 * c.s))
    c.text((w / 2, 38), text[0], 30, (120, 40, 20), anchor='mm')
    return c.result()
