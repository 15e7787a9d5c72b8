"""The movies of the opponents, the reception and the story, as ".sor" files.

A table movie is cut from the very room picture it plays over, so that it
fits the picture pixel for pixel, and only the moving part is drawn anew in
each frame: a mouth that speaks, a head that turns, cards that are shuffled,
dealt, picked up or played. The names, folders and places are those the
movie player asks for; make_art.py movies writes every one of them.

The file format (read by media/sor_format.cpp): "SOR1", width, height, frame
count, frame time in 600ths of a second, colour count, 0 (16-bit words), the
colours (blue, green, red, 0), then per frame a 32-bit length and its codes:
0x00-0x7F literal run of c + 1, 0x80-0xBF repeat of (c & 0x3F) + 3,
0xC0-0xFF (c & 0x3F) + 1 pixels kept from the previous frame.
"""
import math
import os
import re
import struct

from PIL import Image, ImageChops, ImageDraw

import boards
import palette
import rooms

ROOMS = ['pub', 'cellar', 'club', 'garden', 'salon', 'parlour']  # by room code 0-5
SIZE_FOLDERS = {0: 'G792', 1: 'G636', 2: 'G1016'}                # size 3 shares G1016

# Animation codes of the table movies 0-42: prefix, room digit follows, suffix.
CODES = [
    ('MiLDaR', 1, ''), ('MiRDaR', 1, ''), ('MiHerrR', 1, ''), ('MiLDaR', 1, 'S'),
    ('VeIchRAD', 0, ''), ('Ve1PeR', 1, 'D'), ('Ve2PeR', 1, 'D'), ('Ve3PeR', 1, 'D'),
    ('VeIchRAS', 0, ''), ('Ve1PeR', 1, 'S'), ('Ve2PeR', 1, 'S'), ('AuIchRA', 0, ''),
    ('Au1PeR', 1, 'D'), ('Au2PeR', 1, 'D'), ('Au3PeR', 1, ''), ('AuIchRAS', 0, ''),
    ('Au1PeR', 1, 'S'), ('Red1PeR', 1, ''), ('Red2PeR', 1, ''), ('Red3PeR', 1, ''),
    ('Kop1PeR', 1, ''), ('Kop2PeR', 1, ''), ('Kop3PeR', 1, ''),
] + [(f'{p}P{n}R', 1, '') for n in (1, 2, 3, 6) for p in ('SAu1', 'Aus1', 'Aus2', 'Aus3', 'Ass3')]
assert len(CODES) == 43
FIXED_ROOM = {4, 8, 11, 15}
PERSON3 = {3, 8, 9, 10, 15, 16, 23, 28, 33, 38}
BOTH = {2, 14, 17, 19, 20, 22, 26, 27, 31, 32, 36, 37, 41, 42}

# Layout elements 9-31: where each table movie's top-left goes, per size 0-2.
POSITIONS = {
    9: [(13, 41), (11, 20), (19, 86)], 10: [(312, 12), (250, 0), (401, 49)],
    11: [(319, 32), (312, 15), (391, 78)], 12: [(241, 214), (194, 163), (310, 307)],
    13: [(14, 12), (11, 0), (18, 49)], 14: [(242, 11), (193, 0), (311, 48)],
    15: [(242, 12), (193, 0), (310, 49)], 16: [(242, 273), (194, 211), (310, 385)],
    17: [(14, 39), (11, 23), (18, 87)], 18: [(242, 34), (193, 19), (311, 78)],
    19: [(345, 293), (281, 215), (447, 437)], 20: [(16, 40), (11, 23), (23, 86)],
    21: [(291, 12), (232, 0), (373, 49)], 22: [(452, 32), (364, 17), (580, 74)],
    23: [(19, 42), (15, 25), (23, 87)], 24: [(343, 12), (276, 0), (441, 49)],
    25: [(679, 36), (546, 20), (871, 80)], 26: [(17, 39), (15, 25), (23, 84)],
    27: [(343, 12), (276, 0), (441, 49)], 28: [(678, 37), (546, 20), (871, 80)],
    29: [(18, 154), (11, 110), (21, 220)], 30: [(307, 90), (247, 64), (395, 157)],
    31: [(469, 144), (376, 107), (602, 220)],
}
ELEMENT_OF_KIND = [9, 10, 11, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 19, 20, 23, 24, 25,
                   26, 27, 28] + [29, 29, 30, 31, 31] * 4

# Special movies: name, (top, left) on 640 x 480, 800 x 600 and 1024 x 768.
ANTEROOM = {43: ('Reden.sor', [(33, 131), (25, 183), (33, 258)]),
            44: ('Reden Ende.sor', [(33, 131), (25, 183), (33, 258)]),
            45: ('Katze.sor', [(34, 0), (27, 0), (36, 0)]),
            46: ('Skelett.sor', [(34, 0), (27, 0), (36, 0)]),
            47: ('Schauen.sor', [(34, 93), (26, 132), (36, 183)])}
GESTURES = {48: 'faust.sor', 49: 'Kopfsch\u00fctteln.sor'}
STORIES = {50: 'StoryMovie', 51: 'TrinkenMovie', 52: 'AusgeschiedenMovie', 53: 'FeiglingMovie',
           54: 'PleiteMovie'}
LOBBY_SIZES = {1: (420, 300), 0: (524, 382), 2: (672, 498)}
FRAME_TIME = 60  # 600ths of a second: ten frames a second


def places(kind):
    """Where the opponents sit at the movie's table: the three-seat table
    leaves the place across from the human free."""
    return rooms.THREE_SEATS if kind in PERSON3 else rooms.FOUR_SEATS


def person_folder(kind):
    return 'Person3' if kind in PERSON3 else 'Beide' if kind in BOTH else 'Person4'


def table_name(kind, code, size):
    digit = str(code + 1)
    prefix, with_digit, suffix = CODES[kind]
    room = 'R1' if kind in FIXED_ROOM else 'R' + digit
    return [person_folder(kind), SIZE_FOLDERS[size], room, prefix + (digit if with_digit else '') + suffix + '.sor']


def all_names():
    """Every file below film/ as a list of folder parts, with what it shows.
    The story movies carry no words: both editions' names show the same."""
    for size in (0, 1, 2):
        for code in range(6):
            for kind in range(43):
                if kind in FIXED_ROOM and code != 0:
                    continue
                yield table_name(kind, code, size), ('table', kind, code, size)
        for kind, (name, _) in ANTEROOM.items():
            yield ['Vorraum', SIZE_FOLDERS[size], name], ('anteroom', kind, 0, size)
    for kind, name in GESTURES.items():
        yield [name], ('gesture', kind, 0, 1)
    for kind, name in STORIES.items():
        for ending in ('.sor', 'Eng.sor'):
            yield [name + ending], ('story', kind, 0, 1)


# --- the file format --------------------------------------------------------
_KEEP = re.compile(rb'\x00{2,}')
_RUN = re.compile(rb'(.)\1{2,}', re.S)


def _literal_and_runs(data, out):
    at = 0
    for m in _RUN.finditer(data):
        _literal(data[at:m.start()], out)
        value, n = m.group(1), m.end() - m.start()
        while n >= 3:
            k = min(n, 66)
            out.append(0x80 | (k - 3))
            out += value
            n -= k
        _literal(value * n, out)
        at = m.end()
    _literal(data[at:], out)


def _literal(data, out):
    for at in range(0, len(data), 128):
        chunk = data[at:at + 128]
        out.append(len(chunk) - 1)
        out += chunk


def encode_frame(frame, previous):
    out = bytearray()
    if previous is None:
        _literal_and_runs(frame, out)
        return bytes(out)
    n = len(frame)
    diff = (int.from_bytes(frame, 'little') ^ int.from_bytes(previous, 'little')).to_bytes(n, 'little')
    at = 0
    for m in _KEEP.finditer(diff):
        _literal_and_runs(frame[at:m.start()], out)
        k = m.end() - m.start()
        while k > 0:
            step = min(k, 64)
            out.append(0xC0 | (step - 1))
            k -= step
        at = m.end()
    _literal_and_runs(frame[at:], out)
    return bytes(out)


def _indexed_over(frame, base):
    """The frame in the program's colours. Where it shows the room picture
    unchanged (base: that picture's part, in RGB and as the picture library
    holds it, dithered), it takes the picture's own pixels, so that no other
    shade of the wall shows round the moving part; the rest takes the nearest
    colours."""
    indexed = palette.to_indexed(frame, palette.PROGRAM)
    if base is not None:
        rgb, dithered = base
        difference = ImageChops.difference(frame.convert('RGB'), rgb)
        r, g, b = difference.split()
        same = ImageChops.lighter(ImageChops.lighter(r, g), b).point(lambda v: 255 if v == 0 else 0)
        indexed.paste(dithered, (0, 0), same)
    return indexed


def dithered(picture):
    """A room picture as the picture library holds it."""
    return palette.to_indexed(picture, palette.PROGRAM, dither=True)


CORNER = (72, 28)  # picture 3095, the board the clock is written on


def with_corner(picture, size, indexed=False):
    """The play area as the table shows it under its movies: the corner board
    lies over the room picture at the top-right corner, so that a movie
    reaching there shows the board (the clock's time is written on it anew
    each second) and not the wall behind it."""
    board = boards.corner(*CORNER)
    if indexed:
        board = palette.to_indexed(board, palette.PROGRAM)
    picture = picture.copy()
    picture.paste(board, (rooms.play_size(size)[0] - CORNER[0], 0))
    return picture


def table_base(kind, code, size, seated_of):
    """The part of the room picture a table movie plays over, in RGB and as
    the picture library holds it (the whole picture dithered, then cut)."""
    room = 'pub' if kind in FIXED_ROOM else ROOMS[code]
    picture, dithered = seated_of(room, size, places(kind))
    box = table_box(kind, size)
    return picture.crop(box), dithered.crop(box)


def write_sor(path, frames, frame_time=FRAME_TIME, base=None):
    """frames: RGB images of one size; base: what table_base gives for a table movie."""
    w, h = frames[0].size
    indexed = [_indexed_over(f, base).tobytes() for f in frames]
    used = sorted(set().union(*(set(f) for f in indexed)))
    remap = bytes(used.index(i) if i in used else 0 for i in range(256))
    data = [f.translate(remap) for f in indexed]
    out = bytearray(b'SOR1' + struct.pack('<6H', w, h, len(data), frame_time, len(used), 0))
    for i in used:
        r, g, b = palette.PROGRAM[i]
        out += bytes((b, g, r, 0))
    previous = None
    for f in data:
        codes = encode_frame(f, previous)
        out += struct.pack('<I', len(codes)) + codes
        previous = f
    with open(path, 'wb') as file:
        file.write(out)
    return len(out)


# --- table movies -----------------------------------------------------------
def _centre(size):
    x0, y0, x1, y1 = rooms.element(8, size)
    return (x0 + x1) / 2, (y0 + y1) / 2


def _trick_place(seat, size):
    cx, cy = _centre(size)
    k = rooms.play_size(size)[0] / 792
    return {0: (cx, cy + 30 * k), 1: (cx - 70 * k, cy - 10 * k), 2: (cx, cy - 45 * k),
            3: (cx + 70 * k, cy - 10 * k)}[seat]


def _hands(seat, size):
    if seat == 0:
        w, h = rooms.play_size(size)
        return (w / 2, h - 4), w / 60
    (hx, hy), r, (px, py), _ = rooms._seat_geometry(seat, size)
    return (px, py), r


def _head(seat, size):
    (hx, hy), r, _, _ = rooms._seat_geometry(seat, size)
    return (hx, hy), r


# The bar along the bottom of the play area (pictures 3096-3098): the table
# writes the game line on it, and no movie may cover it. The table gives up
# a little of its height to fit the screen it is named after (up to 25
# pixels with the reduced title bar, some 16 under a tall one), and the bar
# rises with the play area's bottom.
BAR_HEIGHT = {0: 22, 1: 20, 2: 24, 3: 24}
HEIGHT_GIVEN_UP = {0: 20, 1: 16, 2: 25, 3: 25}


def _box(position, corners, size):
    w, h = rooms.play_size(size)
    x0, y0 = position
    x1 = max([x0 + 16] + [x for x, _ in corners])
    y1 = max([y0 + 16] + [y for _, y in corners])
    bottom = h - BAR_HEIGHT[size] - HEIGHT_GIVEN_UP[size]
    return int(x0), int(y0), int(min(w, math.ceil(x1))), int(min(bottom, math.ceil(y1)))


def _person_box(seat, size):
    """Where an opponent sits, hair, chair and all."""
    (hx, hy), hr = _head(seat, size)
    return hx - hr * 1.9, hy - hr * 1.6, hx + hr * 1.9, hy + hr * 5.5


def _whole_people(position, seats, size):
    """The far corners of the opponents a movie at this position can show
    whole: the table stands empty under the deal's movies, and an opponent
    is drawn only by a movie that holds all of him."""
    corners = []
    for seat in seats:
        if seat == 0:
            continue
        x0, y0, x1, y1 = _person_box(seat, size)
        if position[0] <= x0 and position[1] <= y0:
            corners.append((x1, y1))
    return corners


def _action(kind):
    """What a table movie shows: (action, seat, cards held, piles)."""
    if kind <= 3:
        return 'shuffle', (kind + 1 if kind < 3 else 1), 6, False
    if kind <= 10:
        # At three seats the second opponent sits at the right-hand place.
        return 'deal', {4: 0, 5: 1, 6: 2, 7: 3, 8: 0, 9: 1, 10: 3}[kind], 6, False
    if kind <= 16:
        return 'pickup', {11: 0, 12: 1, 13: 2, 14: 3, 15: 0, 16: 1}[kind], 6, False
    if kind <= 19:
        return 'talk', kind - 16, 6, False
    if kind <= 22:
        return 'nod', kind - 19, 6, False
    group, which = divmod(kind - 23, 5)
    held = (1, 2, 3, 6)[group]
    seat = (1, 1, 2, 3, 3)[which]
    return 'play', seat, held, which == 4


def table_box(kind, size):
    action, seat, _, _ = _action(kind)
    position = POSITIONS[ELEMENT_OF_KIND[kind]][size]
    (px, py), r = _hands(seat, size)
    w, h = rooms.play_size(size)
    if action in ('talk', 'nod'):
        (hx, hy), hr = _head(seat, size)
        corners = [(hx + hr * 1.6, hy + hr * 1.6)]
    elif action == 'play':
        tx, ty = _trick_place(seat, size)
        corners = [(px + r * 1.5, py + r * 1.5), (tx + r, ty + r)]
    elif action == 'deal':
        corners = [(_hands(s, size)[0][0] + r, _centre(size)[1] + r) for s in places(kind)]
        if seat == 0:
            corners = [(position[0] + w * 0.4, h)]
        corners += _whole_people(position, places(kind), size)
    else:
        corners = [(px + r * 2.2, py + r * 1.6)]
        if seat == 0:
            corners = [(position[0] + w * 0.13, h)]
        else:
            # The last of the deal's movies: who picks his cards up sits there whole.
            corners += _whole_people(position, (seat,), size)
    if action in ('shuffle', 'deal') and seat != 0:
        # The table stands empty before the deal: the dealer comes whole.
        (hx, hy), hr = _head(seat, size)
        corners.append((hx + hr * 1.9, hy + hr * 5.5))
    return _box(position, corners, size)


def _card(d, x, y, r, face=False, angle=0.0):
    cw, ch = r * 0.75, r * 1.05
    dx = math.sin(angle) * ch * 0.3
    points = [(x - cw / 2, y - ch / 2), (x + cw / 2, y - ch / 2 + dx), (x + cw / 2 - dx, y + ch / 2 + dx),
              (x - cw / 2 - dx, y + ch / 2)]
    d.polygon(points, fill=(250, 248, 240) if face else rooms.BACK_RED, outline=(255, 255, 255))
    if face:
        d.ellipse((x - r * 0.15, y - r * 0.15, x + r * 0.15, y + r * 0.15), fill=(200, 20, 30))


def _ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * max(0.0, min(1.0, t)))


def table_frames(kind, code, size, scene_of):
    action, seat, held, piles = _action(kind)
    box = table_box(kind, size)
    room = 'pub' if kind in FIXED_ROOM else ROOMS[code]
    cards = {seat: held - 1} if action == 'play' else None
    base = scene_of(room, size, cards, (3,) if piles else (), places(kind)).crop(box)
    ox, oy = box[0], box[1]
    (px, py), r = _hands(seat, size)
    px, py = px - ox, py - oy
    bw, bh = base.size

    def clamp(x, y):
        return min(max(x, r * 0.5), bw - r * 0.5), min(max(y, r * 0.6), bh - r * 0.6)

    frames = []
    if action in ('talk', 'nod'):
        (hx, hy), hr = _head(seat, size)
        hx, hy = hx - ox, hy - oy
        head = base.crop((int(hx - hr * 1.3), int(hy - hr * 1.3), int(hx + hr * 1.3), int(hy + hr * 1.3)))
        for i in range(12):
            f = base.copy()
            d = ImageDraw.Draw(f)
            if action == 'talk':
                open_ = (0.05, 0.22, 0.12, 0.25, 0.04, 0.2, 0.1, 0.24, 0.15, 0.05, 0.18, 0.02)[i]
                d.ellipse((hx - hr * 0.3, hy + hr * (0.32 - open_), hx + hr * 0.3, hy + hr * (0.38 + open_)),
                          fill=(110, 30, 30))
            else:
                shift = round(math.sin(i / 12 * 2 * math.pi) * hr * 0.25)
                f.paste(head, (int(hx - hr * 1.3) + shift, int(hy - hr * 1.3)))
            frames.append(f)
        return frames
    if action == 'shuffle':
        for i in range(10):
            f = base.copy()
            d = ImageDraw.Draw(f)
            spread = abs(math.sin(i / 10 * 2 * math.pi)) * r * 1.1
            for k in range(3):
                _card(d, px - spread + k * 0.6, py - k * 0.8, r)
                _card(d, px + spread - k * 0.6, py - k * 0.8 - spread * 0.3, r)
            frames.append(f)
        return frames
    if action == 'deal':
        targets = [_hands(s, size)[0] for s in (0,) + places(kind) if s != seat]
        targets = [clamp(x - ox, y - oy) for x, y in targets]
        start = clamp(px, py - (r if seat == 0 else 0))
        for i in range(12):
            f = base.copy()
            d = ImageDraw.Draw(f)
            target = targets[i % len(targets)]
            t = _ease((i % 4 + 1) / 4)
            _card(d, start[0], start[1], r)
            _card(d, start[0] + (target[0] - start[0]) * t, start[1] + (target[1] - start[1]) * t, r,
                  angle=t * 2.0)
            frames.append(f)
        return frames
    if action == 'pickup':
        spot = clamp(px, py + r * 1.2) if seat else clamp(bw / 2, r)
        for i in range(10):
            f = base.copy()
            d = ImageDraw.Draw(f)
            t = _ease(i / 9)
            x, y = spot[0], spot[1] + ((py - spot[1]) * t if seat else (bh - spot[1]) * t)
            # The player's cards end in his hand below the table: the last frame stays behind.
            if seat or i < 9:
                for k in range(3):
                    _card(d, x + k * 0.8, y - k * 0.8, r)
            frames.append(f)
        return frames
    # play: the arm reaches out with a card to the trick and comes back
    tx, ty = _trick_place(seat, size)
    target = clamp(tx - ox, ty - oy)
    person = rooms.ROOMS[room][seat]
    sleeve = rooms.lerp(person.shirt, (0, 0, 0), 0.25)
    (hx, hy), hr = _head(seat, size)
    shoulders = [(hx + hr * 1.2, hy + hr * 1.9), (hx - hr * 1.2, hy + hr * 1.9)]
    sx, sy = min(shoulders, key=lambda p: abs(p[0] - tx))
    sx, sy = sx - ox, sy - oy
    for i in range(10):
        f = base.copy()
        d = ImageDraw.Draw(f)
        t = _ease(i / 5) if i < 6 else _ease((9 - i) / 3)
        x, y = px + (target[0] - px) * t, py + (target[1] - py) * t
        if i >= 6:
            _card(d, target[0], target[1], r, face=True, angle=1.0)
        d.line([(sx, sy), (x, y + r * 0.3)], fill=sleeve, width=max(2, int(r * 0.6)))
        if i < 6:
            _card(d, x, y, r, face=t > 0.5, angle=t)
        d.ellipse((x - r * 0.3, y + r * 0.05, x + r * 0.3, y + r * 0.65), fill=person.skin)
        frames.append(f)
    return frames


# --- the reception and the story --------------------------------------------
def anteroom_frames(kind, size):
    column = {1: 0, 0: 1, 2: 2}[size]
    w, h = LOBBY_SIZES[size]
    top, left = ANTEROOM[kind][1][column]
    lobby = boards.lobby(w, h, part='B')
    hx, hy, hr = w * 0.5, h * 0.33, h * 0.09
    if kind in (43, 44, 47):
        box = (left, top, int(min(w, hx + hr * 2.2)), int(min(h, hy + hr * 2.6)))
    else:
        box = (left, top, int(w * 0.32), h)
    base = lobby.crop(box)
    hx, hy = hx - box[0], hy - box[1]
    frames = []
    count = 12 if kind in (43, 45, 46) else 8
    for i in range(count):
        f = base.copy()
        d = ImageDraw.Draw(f)
        if kind in (43, 44):
            open_ = (0.2, 0.05, 0.25, 0.1, 0.22, 0.03)[i % 6] * (1 if kind == 43 or i < 4 else 0.1)
            d.ellipse((hx - hr * 0.35, hy + hr * (0.35 - open_), hx + hr * 0.35, hy + hr * (0.45 + open_)),
                      fill=(110, 30, 30))
        elif kind == 47:
            look = math.sin(i / count * 2 * math.pi) * hr * 0.2
            for ex in (-0.35, 0.35):
                d.ellipse((hx + ex * hr - hr * 0.15, hy - hr * 0.2, hx + ex * hr + hr * 0.15, hy + hr * 0.1),
                          fill=(250, 250, 250))
                d.ellipse((hx + ex * hr + look - hr * 0.07, hy - hr * 0.12, hx + ex * hr + look + hr * 0.07,
                           hy + hr * 0.02), fill=(30, 30, 30))
        else:
            bw, bh = base.size
            x = bw * (0.1 + 0.8 * i / (count - 1)) if kind == 45 else bw * 0.45
            y = bh * 0.8
            if kind == 45:  # the cat walks along the floor
                d.ellipse((x - bw * 0.08, y - bh * 0.04, x + bw * 0.08, y + bh * 0.03), fill=(60, 50, 45))
                d.ellipse((x + bw * 0.05, y - bh * 0.08, x + bw * 0.12, y - bh * 0.02), fill=(60, 50, 45))
                d.line([(x - bw * 0.08, y - bh * 0.02), (x - bw * 0.14, y - bh * (0.08 + 0.03 * (i % 2)))],
                       fill=(60, 50, 45), width=max(1, int(bw * 0.015)))
            else:  # the skeleton waves
                bone = (235, 232, 220)
                d.ellipse((x - bw * 0.07, y - bh * 0.5, x + bw * 0.07, y - bh * 0.4), fill=bone)
                d.line([(x, y - bh * 0.4), (x, y - bh * 0.15)], fill=bone, width=max(1, int(bw * 0.03)))
                arm = math.sin(i / count * 4 * math.pi) * 0.08
                d.line([(x, y - bh * 0.35), (x + bw * 0.15, y - bh * (0.45 + arm))], fill=bone,
                       width=max(1, int(bw * 0.02)))
                d.line([(x, y - bh * 0.35), (x - bw * 0.12, y - bh * 0.25)], fill=bone,
                       width=max(1, int(bw * 0.02)))
        frames.append(f)
    return frames


def small_frames(kind):
    """The fist on the table (48) and the head that shakes (49)."""
    if kind >= 50:
        return story_frames(kind)
    w, h = (96, 64) if kind == 48 else (64, 64)
    frames = []
    for i in range(10):
        f = Image.new('RGB', (w, h), (239, 239, 239))
        d = ImageDraw.Draw(f)
        t = abs(math.sin(i / 10 * 2 * math.pi))
        if kind == 48:
            d.rectangle((0, h * 0.75, w, h), fill=(150, 96, 48))
            y = h * 0.2 + t * h * 0.35
            d.ellipse((w * 0.35, y, w * 0.65, y + h * 0.3), fill=(232, 186, 148))
        else:
            x = w / 2 + math.sin(i / 10 * 4 * math.pi) * w * 0.12
            d.ellipse((x - w * 0.3, h * 0.15, x + w * 0.3, h * 0.85), fill=(232, 186, 148))
            for ex in (-0.12, 0.12):
                d.ellipse((x + ex * w - 3, h * 0.4, x + ex * w + 3, h * 0.48), fill=(40, 30, 30))
            d.line([(x - w * 0.1, h * 0.65), (x + w * 0.1, h * 0.65)], fill=(110, 30, 30), width=2)
        frames.append(f)
    return frames


# --- the story's ends, shown once by the cemetery --------------------------
# A small framed picture in the cemetery's top-left corner, clear of the
# headstone; its last frame stays there as the memory of how it ended.
STORY_SIZE = (168, 126)
STORY_FRAMES = 20
SKIN = (232, 186, 148)
COAT = (40, 90, 150)
TROUSERS = (50, 50, 60)


def _person(d, x, y, s, lean=0.0, arms=(0.3, -0.3), legs=(0.15, -0.15), head=(0.0, 0.0)):
    """A player standing on (x, y), s pixels tall; lean tilts him (radians),
    arms and legs are angles from hanging straight down, head moves the head
    by fractions of s."""
    def at(fx, fy):  # a point of the upright figure, turned by the lean
        return (x + fx * math.cos(lean) - fy * math.sin(lean), y + fx * math.sin(lean) + fy * math.cos(lean))
    hip, shoulder = at(0, -s * 0.45), at(0, -s * 0.78)
    for angle in legs:
        d.line([hip, (hip[0] + math.sin(angle + lean) * s * 0.45, hip[1] + math.cos(angle + lean) * s * 0.45)],
               fill=TROUSERS, width=max(2, int(s * 0.09)))
    d.line([hip, shoulder], fill=COAT, width=max(3, int(s * 0.2)))
    for angle in arms:
        d.line([shoulder, (shoulder[0] + math.sin(angle + lean) * s * 0.34,
                           shoulder[1] + math.cos(angle + lean) * s * 0.34)], fill=COAT, width=max(2, int(s * 0.08)))
    hx, hy = at(head[0] * s, -s * 0.9 + head[1] * s)
    r = s * 0.11
    d.ellipse((hx - r, hy - r, hx + r, hy + r), fill=SKIN)
    return hx, hy, r


def _frame(d, w, h):
    d.rectangle((0, 0, w - 1, h - 1), outline=(60, 40, 24), width=3)


def _thrown_out(d, w, h, t):
    """Thrown out at the entrance: the door opens, out he flies, the door shuts."""
    d.rectangle((0, 0, w, h), fill=(30, 30, 70))
    d.rectangle((0, h * 0.8, w, h), fill=(90, 90, 96))
    d.rectangle((0, h * 0.12, w * 0.45, h * 0.8), fill=(130, 60, 40))
    for row in range(6):
        y = h * (0.2 + 0.1 * row)
        d.line([(0, y), (w * 0.45, y)], fill=(100, 44, 30))
    door = (w * 0.12, h * 0.3, w * 0.32, h * 0.8)
    d.rectangle(door, fill=(250, 210, 90))
    opening = min(1.0, t * 4) if t < 0.7 else max(0.0, 1 - (t - 0.7) * 5)
    d.rectangle((door[0], door[1], door[2] - (door[2] - door[0]) * opening * 0.85, door[3]), fill=(90, 50, 20))
    if 0.2 < t < 0.5:  # the fist that did it
        d.ellipse((door[2] - 4, h * 0.5, door[2] + 8, h * 0.58), fill=SKIN)
    if t < 0.25:
        return
    k = min(1.0, (t - 0.25) / 0.45)
    x = w * (0.25 + 0.45 * k)
    y = h * 0.8 - math.sin(k * math.pi) * h * 0.35
    if k < 1.0:
        _person(d, x, y, h * 0.4, lean=k * 2.2, arms=(2.4, 2.0), legs=(0.8, 0.3))
    else:  # sitting in the street, a star over his head
        _person(d, x, h * 0.8 + h * 0.1, h * 0.4, arms=(2.6, -0.5), legs=(1.5, 1.3))
        star = (x + h * 0.12, h * 0.34 - 3 * (int(t * 20) % 2))
        d.polygon([(star[0], star[1] - 4), (star[0] + 2, star[1]), (star[0], star[1] + 4), (star[0] - 2, star[1])],
                  fill=(250, 236, 120))


def _ran_out(d, w, h, t):
    """A reserve ran out: the last drop, the last crumb, and down goes his head."""
    d.rectangle((0, 0, w, h), fill=(120, 80, 44))
    d.rectangle((0, h * 0.7, w, h), fill=(150, 96, 48))
    slump = max(0.0, (t - 0.55) / 0.45)
    _person(d, w * 0.45, h * 1.05, h * 0.75, lean=0.0, arms=(2.0 - slump * 0.6, -1.0),
            head=(0.05 * slump, 0.25 * slump))
    d.rectangle((0, h * 0.7, w, h), fill=(150, 96, 48))  # the table before him
    gx, gy = w * 0.72, h * 0.7
    d.rectangle((gx - 8, gy - 26, gx + 8, gy), outline=(230, 230, 230), width=1)
    level = max(0.0, 1 - t / 0.45)
    if level > 0:
        d.rectangle((gx - 7, gy - 1 - 24 * level, gx + 7, gy - 1), fill=(224, 156, 28))
    px = w * 0.25
    d.ellipse((px - 18, gy - 4, px + 18, gy + 4), fill=(245, 245, 240))
    food = max(0.0, 1 - t / 0.5)
    if food > 0:
        d.ellipse((px - 10 * food, gy - 7 * food, px + 10 * food, gy + 1), fill=(170, 100, 40))


def _eliminated(d, w, h, t):
    """Eliminated: his line on the board is crossed out, and he walks off."""
    d.rectangle((0, 0, w, h), fill=(200, 190, 160))
    d.rectangle((0, h * 0.82, w, h), fill=(120, 90, 60))
    board = (w * 0.08, h * 0.1, w * 0.55, h * 0.65)
    d.rectangle(board, fill=(40, 70, 50), outline=(90, 60, 30), width=2)
    d.line([(w * 0.31, board[3]), (w * 0.31, h * 0.82)], fill=(90, 60, 30), width=3)
    for k in range(4):
        y = board[1] + 8 + k * 12
        d.rectangle((board[0] + 6, y, board[0] + 36, y + 5), fill=(230, 230, 220))
        d.line([(board[0] + 36, y + 2), (board[0] + 46, y + 2)], fill=(230, 230, 220))
    mine = board[1] + 8 + 2 * 12
    cross = min(1.0, t / 0.3)
    if cross > 0:
        x0, x1 = board[0] + 4, board[0] + 4 + 36 * cross
        d.line([(x0, mine - 3), (x1, mine + 8)], fill=(220, 40, 40), width=2)
        d.line([(x0, mine + 8), (x1, mine - 3)], fill=(220, 40, 40), width=2)
    k = max(0.0, (t - 0.3) / 0.7)
    size = h * 0.55 * (1 - 0.5 * k)
    step = 0.35 * math.sin(k * 12)
    _person(d, w * (0.68 + 0.3 * k), h * (0.86 - 0.06 * k), size, arms=(0.1, -0.1), legs=(step, -step),
            head=(0.03, 0.06))


def _coward(d, w, h, t):
    """Gave up: he gets up from the table and runs off with a white flag."""
    d.rectangle((0, 0, w, h), fill=(120, 80, 44))
    d.rectangle((0, h * 0.75, w, h), fill=(100, 66, 36))
    d.ellipse((w * 0.45, h * 0.55, w * 0.95, h * 0.85), fill=(20, 110, 60))
    d.rectangle((w * 0.5, h * 0.3, w * 0.56, h * 0.62), fill=(90, 50, 20))  # his empty chair
    k = max(0.0, (t - 0.15) / 0.85)
    x = w * (0.5 - 0.55 * k)
    step = 0.6 * math.sin(k * 14)
    if k < 1.0:
        hx, hy, _ = _person(d, x, h * 0.9, h * 0.5, lean=-0.25 * min(1.0, k * 4), arms=(-2.6, 0.6),
                            legs=(step, -step))
        pole = (hx + 10, hy - 16)
        d.line([(hx + 4, hy + 10), pole], fill=(90, 60, 30), width=1)
        wave = 3 * math.sin(t * 30)
        d.polygon([pole, (pole[0] + 16, pole[1] + 2 + wave), (pole[0] + 14, pole[1] + 10), (pole[0], pole[1] + 8)],
                  fill=(250, 250, 250))
    for n in range(3):  # the dust he leaves
        age = k - 0.12 * (n + 1)
        if 0 < age < 0.5:
            cx, r = w * (0.5 - 0.55 * (k - age)) + 6, 4 + 12 * age
            d.ellipse((cx - r, h * 0.9 - r, cx + r, h * 0.9 + r * 0.3), fill=(190, 170, 140))


def _broke(d, w, h, t):
    """Broke: the pockets turned out, the purse upside down, a moth flies off."""
    d.rectangle((0, 0, w, h), fill=(150, 140, 120))
    d.rectangle((0, h * 0.85, w, h), fill=(110, 80, 50))
    x, ground, s = w * 0.4, h * 0.9, h * 0.75
    lift = min(1.0, t / 0.3)
    _person(d, x, ground, s, arms=(0.3 + 1.2 * lift, -0.3 - 1.2 * lift), legs=(0.12, -0.12))
    pockets = min(1.0, t / 0.2)
    for side in (-1, 1):
        d.rectangle((x + side * s * 0.1 - 3, ground - s * 0.47, x + side * s * 0.1 + 3,
                     ground - s * 0.47 + 9 * pockets), fill=(250, 250, 250))
    px, py = x + s * 0.32, ground - s * 0.86
    d.rectangle((px - 9, py, px + 9, py + 12), fill=(120, 24, 36))
    d.rectangle((px - 9, py + 12, px + 9, py + 15), fill=(60, 10, 20))  # open, upside down
    k = max(0.0, (t - 0.3) / 0.7)
    if k > 0:
        mx, my = px + 24 * k + 5 * math.sin(k * 25), py + 18 - 36 * k
        flap = 4 if int(t * 20) % 2 else 2
        d.ellipse((mx - 5, my - flap, mx, my + flap), fill=(190, 180, 160))
        d.ellipse((mx, my - flap, mx + 5, my + flap), fill=(190, 180, 160))
        d.line([(mx, my - 2), (mx, my + 3)], fill=(80, 70, 60))


STORY_SCENES = {50: _thrown_out, 51: _ran_out, 52: _eliminated, 53: _coward, 54: _broke}


def story_frames(kind):
    w, h = STORY_SIZE
    frames = []
    for i in range(STORY_FRAMES):
        f = Image.new('RGB', (w, h))
        d = ImageDraw.Draw(f)
        STORY_SCENES[kind](d, w, h, i / (STORY_FRAMES - 1))
        _frame(d, w, h)
        frames.append(f)
    return frames
