"""The pub's rooms: the table with and without the three opponents, the
small pictures laid over them (the opponents' last cards, the trick piles),
the lobby, and the boards and plates the table views draw on.

Every room shares one table and one set of regular opponents, so that the
small pictures, which are shared by all rooms, match whichever room they are
drawn over; the practice room and the last room have opponents of their own.
A room set for three keeps the opponents at the left and the right places;
the place across the table is left free, with something on the wall there.
"""
import draw
from draw import Canvas, lerp, vertical_gradient

SCENE_SCALE = 2

# Content size and card-top height per screen size; the room picture covers
# the play area above the two rows of hand cards.
CONTENT = {0: (792, 556), 1: (636, 436), 2: (1016, 724), 3: (1272, 916)}
CARD_TOP_HEIGHT = {0: 94, 1: 80, 2: 94, 3: 94}


def play_size(size):
    w, h = CONTENT[size]
    return w, h - 2 * CARD_TOP_HEIGHT[size] - 2


# Layout elements of the table (left, top, right, bottom) for sizes 0, 1, 2.
ELEMENTS = {
    0: [(468, 318, 508, 333), (395, 239, 428, 252), (594, 461, 648, 483)],
    1: [(207, 314, 242, 333), (170, 236, 196, 252), (231, 451, 283, 479)],
    2: [(278, 208, 308, 221), (223, 158, 248, 188), (358, 299, 397, 314)],
    3: [(489, 224, 517, 238), (398, 170, 419, 182), (628, 316, 663, 335)],
    4: [(305, 328, 455, 348), (220, 241, 362, 256), (369, 480, 480, 510)],
    5: [(27, 43, 169, 283), (15, 28, 124, 227), (35, 88, 214, 396)],
    6: [(326, 19, 433, 183), (254, 8, 347, 143), (424, 49, 549, 272)],
    7: [(634, 49, 772, 303), (509, 50, 615, 234), (822, 94, 987, 428)],
    8: [(347, 279, 386, 291), (278, 214, 309, 227), (444, 392, 492, 407)],
    40: [(160, 231, 185, 268), (128, 177, 154, 208), (206, 329, 254, 383)],
    41: [(342, 152, 387, 192), (274, 113, 311, 142), (441, 226, 501, 271)],
    42: [(561, 213, 604, 239), (449, 163, 478, 186), (723, 307, 760, 341)],
    43: [(160, 230, 191, 267), (128, 177, 154, 208), (206, 329, 254, 381)],
    44: [(342, 152, 387, 192), (274, 113, 311, 142), (441, 226, 501, 271)],
    45: [(561, 213, 604, 239), (449, 163, 478, 186), (720, 305, 760, 341)],
}
for _e in (46, 49):
    ELEMENTS[_e] = ELEMENTS[43]
for _e in (47, 50):
    ELEMENTS[_e] = ELEMENTS[44]
for _e in (48, 51):
    ELEMENTS[_e] = ELEMENTS[45]
# The seat-2 elements of the 800 x 600 layout reach down across the table
# (134 pixels); their pictures keep to the hands, like those of the other sizes.
_SIZE_COLUMN = {0: 0, 1: 1, 2: 2, 3: 2}


def element(n, size):
    return ELEMENTS[n][_SIZE_COLUMN[size]]


# --- people ---------------------------------------------------------------
class Person:
    def __init__(self, skin, hair, shirt, style):
        self.skin, self.hair, self.shirt, self.style = skin, hair, shirt, style


REGULARS = {1: Person((236, 190, 150), (170, 70, 30), (40, 120, 70), 'long'),
            2: Person((224, 176, 136), (70, 50, 30), (120, 80, 40), 'moustache'),
            3: Person((240, 200, 164), (40, 40, 40), (50, 90, 170), 'cap')}
PRACTICE = dict(REGULARS)
PRACTICE[1] = Person((240, 204, 172), (200, 200, 200), (110, 60, 130), 'bun')
PRACTICE[2] = Person((232, 186, 146), (200, 150, 60), (220, 180, 40), 'short')
SALON = dict(REGULARS)
SALON[2] = Person((230, 184, 144), (30, 30, 30), (30, 30, 36), 'bowtie')

BACK_RED, BACK_LINE = (150, 20, 30), (220, 190, 120)
FELT, FELT_DARK, RIM, RIM_DARK = (32, 112, 60), (20, 84, 44), (120, 72, 32), (80, 46, 18)


def _card_back(c, x, y, w, h, angle_dx=0.0):
    c.polygon([(x, y), (x + w, y + angle_dx), (x + w - angle_dx, y + h + angle_dx), (x - angle_dx, y + h)],
              fill=BACK_RED, outline=(255, 255, 255), width=0.6)


def _seat_geometry(seat, size):
    area = element(4 + seat, size)
    hands = element(39 + seat, size)
    x0, y0, x1, y1 = area
    aw = x1 - x0
    hx = (hands[0] + hands[2]) / 2
    hy = (hands[1] + hands[3]) / 2
    if seat == 1:
        head = (x0 + aw * 0.45, y0 + (y1 - y0) * 0.28)
    elif seat == 3:
        head = (x0 + aw * 0.55, y0 + (y1 - y0) * 0.28)
    else:
        head = ((x0 + x1) / 2, y0 + (y1 - y0) * 0.3)
    r = aw * 0.17 if seat != 2 else aw * 0.2
    return head, r, (hx, hy), hands


def _chair(c, seat, size):
    (hx, hy), r, _, _ = _seat_geometry(seat, size)
    wood = (110, 64, 28)
    c.rect((hx - r * 1.9, hy - r * 0.6, hx + r * 1.9, hy + r * 4.6), fill=wood, radius=r * 0.5)
    c.rect((hx - r * 1.5, hy - r * 0.2, hx + r * 1.5, hy + r * 4.2), fill=(150, 92, 44), radius=r * 0.4)


def _person(c, seat, size, person):
    (hx, hy), r, (px, py), hands = _seat_geometry(seat, size)
    shirt, skin = person.shirt, person.skin
    dark = lerp(shirt, (0, 0, 0), 0.35)
    # body
    c.ellipse((hx - r * 1.9, hy + r * 0.9, hx + r * 1.9, hy + r * 5.5), fill=shirt)
    c.rect((hx - r * 0.45, hy + r * 0.6, hx + r * 0.45, hy + r * 1.3), fill=skin)
    if person.style == 'bowtie':
        c.polygon([(hx, hy + r * 1.4), (hx - r * 0.5, hy + r * 1.15), (hx - r * 0.5, hy + r * 1.65)],
                  fill=(200, 20, 30))
        c.polygon([(hx, hy + r * 1.4), (hx + r * 0.5, hy + r * 1.15), (hx + r * 0.5, hy + r * 1.65)],
                  fill=(200, 20, 30))
    # hair behind, head, face
    if person.style in ('long', 'bun'):
        c.ellipse((hx - r * 1.25, hy - r * 1.15, hx + r * 1.25, hy + (r * 1.6 if person.style == 'long' else r * 0.6)),
                  fill=person.hair)
    c.circle(hx, hy, r, fill=skin)
    if person.style == 'bun':
        c.circle(hx, hy - r * 1.15, r * 0.45, fill=person.hair)
    if person.style == 'cap':
        c.ellipse((hx - r * 1.05, hy - r * 1.15, hx + r * 1.05, hy - r * 0.15), fill=(60, 60, 70))
        c.rect((hx - r * 1.0, hy - r * 0.65, hx + r * 1.3, hy - r * 0.4), fill=(60, 60, 70))
    else:
        c.arc((hx - r, hy - r, hx + r, hy + r * 0.6), 180, 360, person.hair, r * 0.45)
    for ex in (-0.35, 0.35):
        c.circle(hx + ex * r, hy - r * 0.05, r * 0.1, fill=(40, 30, 30))
    if person.style in ('moustache', 'bowtie'):
        c.ellipse((hx - r * 0.4, hy + r * 0.3, hx + r * 0.4, hy + r * 0.5), fill=person.hair)
    else:
        c.arc((hx - r * 0.35, hy + r * 0.1, hx + r * 0.35, hy + r * 0.55), 20, 160, (160, 60, 60), r * 0.09)


def _table(c, size, w, h):
    left = element(5, size)[2] - (element(5, size)[2] - element(5, size)[0]) * 0.15
    right = element(7, size)[0] + (element(7, size)[2] - element(7, size)[0]) * 0.15
    top = element(6, size)[1] + (element(6, size)[3] - element(6, size)[1]) * 0.72
    c.rect((left, top, right, h + 60), fill=RIM, radius=(right - left) * 0.12)
    inset = (right - left) * 0.03
    c.rect((left + inset, top + inset, right - inset, h + 60), fill=FELT, radius=(right - left) * 0.1)
    c.rect((left + inset * 2.2, top + inset * 2.2, right - inset * 2.2, h + 60), outline=FELT_DARK,
           width=max(1.0, w / 400), radius=(right - left) * 0.09)


def _pile(c, seat, size):
    x0, y0, x1, y1 = element(seat, size)
    w, h = x1 - x0, y1 - y0
    for k in range(3):
        _card_back(c, x0 + 2 + k * 1.2, y0 + 2 + k * 0.8, w - 6, h - 5, 0.0)


# --- rooms ----------------------------------------------------------------
def _wall(c, room, w, h):
    floor_y = h * 0.62
    if room == 'garden':
        vertical_gradient(c, (0, 0, w, floor_y), (120, 170, 230), (200, 225, 245))
        for k in range(7):
            x = w * (k + 0.3) / 7
            c.rect((x - w * 0.008, floor_y * 0.45, x + w * 0.008, floor_y), fill=(90, 60, 30))
            c.circle(x, floor_y * 0.35, w * 0.07, fill=(40 + 10 * (k % 3), 120 + 12 * (k % 2), 50))
        c.rect((0, floor_y * 0.8, w, floor_y), fill=(170, 130, 80))
        for k in range(40):
            x = w * k / 40
            c.rect((x, floor_y * 0.72, x + w * 0.006, floor_y), fill=(150, 110, 64))
        c.rect((0, floor_y, w, h), fill=(150, 140, 110))
        for k in range(5):
            x = w * (k + 0.5) / 5
            c.line([(x - w * 0.1, h * 0.08), (x + w * 0.1, h * 0.08)], (60, 60, 60), 1)
            c.circle(x, h * 0.12, w * 0.012, fill=(250, 200, 90))
        return
    if room == 'cellar':
        c.rect((0, 0, w, floor_y), fill=(150, 140, 124))
        bh = h * 0.06
        for row in range(int(floor_y / bh) + 1):
            off = (row % 2) * w * 0.04
            for k in range(-1, 14):
                x = off + k * w * 0.08
                c.rect((x, row * bh, x + w * 0.08 - 2, row * bh + bh - 2),
                       fill=lerp((160, 150, 132), (130, 120, 104), ((row * 7 + k * 3) % 5) / 4))
        for k in range(3):
            x = w * (0.17 + 0.33 * k)
            c.ellipse((x - w * 0.12, floor_y * 0.12, x + w * 0.12, floor_y * 1.2), fill=(70, 60, 50))
        for x in (w * 0.05, w * 0.88):
            c.ellipse((x, floor_y * 0.55, x + w * 0.1, floor_y * 1.05), fill=(120, 76, 36), outline=(60, 40, 20), width=2)
        c.rect((0, floor_y, w, h), fill=(110, 100, 90))
        return
    walls = {'pub': ((140, 90, 50), (100, 60, 30)), 'parlour': ((226, 206, 160), (200, 178, 130)),
             'club': ((40, 100, 70), (30, 80, 56)), 'salon': ((130, 24, 36), (100, 16, 28)),
             'plain': ((214, 220, 210), (196, 204, 194))}[room]
    vertical_gradient(c, (0, 0, w, floor_y), walls[0], walls[1])
    if room in ('parlour', 'club', 'salon'):
        stripe = lerp(walls[0], (255, 255, 255) if room == 'parlour' else (0, 0, 0), 0.12)
        for k in range(0, 40, 2):
            c.rect((w * k / 40, 0, w * (k + 1) / 40, floor_y * 0.7), fill=stripe)
    if room != 'plain':
        # panelling below the rail
        c.rect((0, floor_y * 0.7, w, floor_y), fill=lerp(walls[1], (60, 30, 10), 0.5))
        c.rect((0, floor_y * 0.7, w, floor_y * 0.7 + 3), fill=(60, 34, 14))
    frame = (200, 160, 60) if room in ('club', 'salon') else (90, 56, 24)
    if room == 'pub':
        for k, x in enumerate((w * 0.03, w * 0.80)):
            c.rect((x, h * 0.06, x + w * 0.17, h * 0.4), fill=(80, 46, 20))
            for s in range(3):
                y = h * (0.14 + 0.1 * s)
                c.rect((x, y, x + w * 0.17, y + 3), fill=(60, 34, 14))
                for b in range(6):
                    bx = x + w * 0.012 + b * w * 0.026
                    col = [(40, 110, 40), (120, 40, 20), (200, 170, 60)][(b + s + k) % 3]
                    c.rect((bx, y - h * 0.06, bx + w * 0.014, y), fill=col, radius=2)
    elif room == 'parlour':
        c.rect((w * 0.78, h * 0.06, w * 0.95, h * 0.4), fill=(160, 200, 230), outline=(250, 250, 250), width=4)
        c.line([(w * 0.865, h * 0.06), (w * 0.865, h * 0.4)], (250, 250, 250), 3)
        c.rect((w * 0.04, h * 0.08, w * 0.17, h * 0.3), fill=(120, 160, 110), outline=frame, width=4)
        c.polygon([(w * 0.05, h * 0.28), (w * 0.1, h * 0.16), (w * 0.16, h * 0.28)], fill=(80, 110, 140))
    elif room in ('club', 'salon'):
        for x in (w * 0.04, w * 0.82):
            c.rect((x, h * 0.07, x + w * 0.13, h * 0.36), fill=(60, 50, 40), outline=frame, width=5)
            c.circle(x + w * 0.065, h * 0.18, w * 0.03, fill=(210, 180, 150))
            c.ellipse((x + w * 0.02, h * 0.24, x + w * 0.11, h * 0.4), fill=(40, 40, 60))
        if room == 'salon':
            for x in (0, w * 0.94):
                c.rect((x, 0, x + w * 0.06, floor_y), fill=(170, 30, 40))
    # floor
    floor = (150, 140, 110) if room == 'plain' else (120, 80, 44)
    c.rect((0, floor_y, w, h), fill=floor)
    if room != 'plain':
        for k in range(16):
            x = w * k / 16
            c.line([(x, floor_y), (x - w * 0.05, h)], lerp(floor, (0, 0, 0), 0.2), 1)
    # the lamp over the table
    if room != 'plain':
        lx = w * 0.5
        c.line([(lx, 0), (lx, h * 0.035)], (30, 30, 30), 1.5)
        c.polygon([(lx - w * 0.05, h * 0.07), (lx + w * 0.05, h * 0.07), (lx + w * 0.02, h * 0.03),
                   (lx - w * 0.02, h * 0.03)], fill=(200, 150, 50) if room != 'club' else (40, 110, 60))


FOUR_SEATS = (1, 2, 3)
THREE_SEATS = (1, 3)


def _across_the_table(c, room, size):
    """What hangs on the wall where a fourth player would sit."""
    (hx, hy), r, _, _ = _seat_geometry(2, size)
    if room == 'garden':
        # a lantern on its post
        c.rect((hx - r * 0.12, hy - r * 0.6, hx + r * 0.12, hy + r * 4.6), fill=(60, 60, 60))
        c.rect((hx - r * 0.55, hy - r * 1.6, hx + r * 0.55, hy - r * 0.5), fill=(250, 214, 110),
               outline=(50, 50, 50), width=max(1.0, r * 0.12), radius=r * 0.1)
        c.polygon([(hx - r * 0.75, hy - r * 1.6), (hx + r * 0.75, hy - r * 1.6), (hx, hy - r * 2.2)],
                  fill=(50, 50, 50))
        return
    # the dart board with its cabinet doors open
    cy = hy + r * 0.4
    board = r * 1.5
    wood = (110, 64, 28)
    for side in (-1, 1):
        x = hx + side * board * 1.05
        c.rect((min(x, x + side * board * 0.9), cy - board * 1.1, max(x, x + side * board * 0.9), cy + board * 1.1),
               fill=wood, outline=(70, 40, 16), width=max(1.0, r * 0.1))
    c.rect((hx - board * 1.05, cy - board * 1.1, hx + board * 1.05, cy + board * 1.1), fill=(60, 36, 16))
    for k, colour in enumerate([(20, 20, 20), (230, 220, 190), (190, 30, 30), (230, 220, 190),
                                (30, 120, 50), (20, 20, 20)]):
        c.circle(hx, cy, board * (1 - k * 0.16), fill=colour)
    c.circle(hx, cy, board * 0.08, fill=(190, 30, 30))
    for k in range(2):
        dx = board * (0.3 - 0.5 * k)
        c.line([(hx + dx, cy - board * 0.2), (hx + dx + board * 0.35, cy - board * 0.55)], (200, 200, 60),
               max(1.0, r * 0.12))


ROOMS = {'parlour': PRACTICE, 'pub': REGULARS, 'cellar': REGULARS, 'club': REGULARS,
         'garden': REGULARS, 'salon': SALON, 'plain': REGULARS}


def scene(room, size, seated, cards=None, piles=(), seats=FOUR_SEATS):
    """The play area of one room: cards maps a seat to the cards it holds;
    seats are the places at which the opponents sit (THREE_SEATS or FOUR_SEATS)."""
    w, h = play_size(size)
    c = Canvas(w, h, scale=SCENE_SCALE)
    _wall(c, room, w, h)
    if 2 not in seats:
        _across_the_table(c, room, size)
    people = ROOMS[room]
    for seat in sorted(seats, key=lambda s: s != 2):  # the far place first: the others overlap it
        if seated:
            _person(c, seat, size, people[seat])
        else:
            _chair(c, seat, size)
    _table(c, size, w, h)
    _mugs(c, size)
    if seated:
        for seat in seats:
            _person_hands(c, seat, size, people[seat], (cards or {}).get(seat))
    for seat in piles:
        _pile(c, seat, size)
    return c.result()


def _person_hands(c, seat, size, person, cards):
    """Arms from the shoulders to the table's rim, the cards held, the hands."""
    (hx, hy), r, (px, py), _ = _seat_geometry(seat, size)
    sleeve = lerp(person.shirt, (0, 0, 0), 0.25)
    if seat == 1:
        shoulders = [(hx + r * 1.2, hy + r * 1.9), (hx + r * 0.7, hy + r * 2.6)]
    elif seat == 3:
        shoulders = [(hx - r * 1.2, hy + r * 1.9), (hx - r * 0.7, hy + r * 2.6)]
    else:
        shoulders = [(hx - r * 1.3, hy + r * 1.7), (hx + r * 1.3, hy + r * 1.7)]
    grips = [(px - r * 0.35, py + r * 0.15), (px + r * 0.35, py + r * 0.15)]
    if seat == 3:
        grips.reverse()
    for (sx, sy), (gx, gy) in zip(shoulders, grips):
        c.line([(sx, sy), (gx, gy + r * 0.1)], sleeve, r * 0.6)
    cw, ch = r * 0.75, r * 1.05
    shown = 6 if cards is None else cards
    for k in range(shown):
        t = (k - (shown - 1) / 2)
        _card_back(c, px - cw / 2 + t * cw * 0.32, py - ch * 0.85 - abs(t) * r * 0.04, cw, ch,
                   t * r * 0.06)
    for gx, gy in grips:
        c.circle(gx, gy, r * 0.3, fill=person.skin)


def _mugs(c, size):
    """A beer mug and a coaster beside each opponent, clear of the tricks."""
    for seat, dx in ((1, 0.1), (3, -0.1)):
        x0, y0, x1, y1 = element(4 + seat, size)
        _, r, (px, py), _ = _seat_geometry(seat, size)
        mx = (x1 if seat == 1 else x0) + (x1 - x0) * dx
        my = y1 + r * 1.7
        c.ellipse((mx - r * 0.9, my - r * 0.35, mx + r * 0.9, my + r * 0.35), fill=(240, 236, 220))
        c.rect((mx - r * 0.45, my - r * 1.4, mx + r * 0.45, my), fill=(224, 156, 28), radius=r * 0.1)
        c.rect((mx - r * 0.45, my - r * 1.6, mx + r * 0.45, my - r * 1.25), fill=(250, 250, 245),
               radius=r * 0.15)
        c.arc((mx + r * 0.2, my - r * 1.1, mx + r * 0.85, my - r * 0.3), 270, 90, (220, 220, 220), r * 0.15)
