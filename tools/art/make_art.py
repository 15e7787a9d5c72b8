#!/usr/bin/python3
"""Draws the pictures of the program, of the room-picture library and of the
card-set libraries, and writes them as .bmp files with a resource script that
lists them; also the contact sheet that shows them all.

    make_art.py program --list pictures.md --out DIR --rc FILE
    make_art.py rooms   --list pictures.md --out DIR --rc FILE [--seats 3]
    make_art.py rooms   --list pictures.md --ids FILE [--seats 3]
    make_art.py cards   --set french|german --out DIR --rc FILE
    make_art.py sheet   --out FILE.png DIR...

With --seats 3 the rooms are those of the three-seat library: the same
pictures under the same ids, the rooms set for two opponents, and no figures
of the place across the table.

The output depends on nothing but these sources, so every build writes the
same bytes.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw  # noqa: E402

import bmp  # noqa: E402
import boards  # noqa: E402
import cards  # noqa: E402
import palette  # noqa: E402
import program  # noqa: E402
import rooms  # noqa: E402

PAINTERS = {
    name: getattr(module, name)
    for module, names in (
        (boards, 'board bar paper_box result_panel question_box bubble plate meter emblem marker '
                 'arrow suit_symbol indicator_plate corner sign throw_out lobby'),
        (program, 'card_extra speaker keyboard title_art podium decor dish pub_scene strip money '
                  'cemetery grave_text league_table start_notes intro'))
    for name in names.split()
}
OFFSETS = {'program': 0, 'rooms': 10000, 'rooms-en': 20000}
ROW = re.compile(r'^\|\s*(\d+)\s*\|\s*([\w-]+)\s*\|\s*(\d+) x (\d+)\s*\|\s*(\d+)\s*\|\s*([^|]+?)\s*\|')


def read_list(path):
    """(resource id, file, width, height, bits, painter, parameters) per row."""
    pictures = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = ROW.match(line)
            if not m:
                continue
            ident, where, w, h, bits, painter = m.groups()
            name, *params = painter.split()
            args = {}
            for p in params:
                key, value = p.split('=', 1)
                args[key] = int(value) if re.fullmatch(r'-?\d+', value) else value
            pictures.append((int(ident) + OFFSETS[where], where, int(w), int(h), int(bits), name, args))
    return pictures


_scene_cache = {}


def _scene(room, size, seated, cards_held=None, piles=(), seats=rooms.FOUR_SEATS):
    key = (room, size, seated, tuple(sorted((cards_held or {}).items())), tuple(piles), seats)
    if key not in _scene_cache:
        _scene_cache[key] = rooms.scene(room, size, seated, cards_held, piles, seats)
    return _scene_cache[key]


def paint(name, w, h, args, seats=rooms.FOUR_SEATS):
    if name in ('table', 'seated'):
        picture = _scene(args['room'], args['size'], name == 'seated', seats=seats)
    elif name == 'figure':
        x0, y0, _, _ = rooms.element(args['element'], args['size'])
        picture = _scene(args['people'], args['size'], True, {args['seat']: args['cards']}, seats=seats)
        picture = picture.crop((x0, y0, x0 + w, y0 + h))
    elif name == 'pile':
        x0, y0, _, _ = rooms.element(args['seat'], args['size'])
        picture = _scene('pub', args['size'], False, None, (0, 1, 2, 3), seats).crop((x0, y0, x0 + w, y0 + h))
    elif name == 'lobby':
        picture = boards.lobby(w, h, **args)
    else:
        picture = PAINTERS[name](w, h, **args)
    assert picture.size == (w, h), (name, picture.size, (w, h))
    return picture


def write_picture(path, picture, bits, dither):
    if bits == 1:
        bmp.write_bmp(path, palette.to_mono(picture), 1, palette.MONO, counted=True)
    else:
        bmp.write_bmp(path, palette.to_indexed(picture, palette.PROGRAM, dither), 8, palette.PROGRAM)


def write_palette_bitmap(path):
    indexes = Image.frombytes('P', (16, 16), bytes(range(256)))
    bmp.write_bmp(path, indexes, 8, palette.PROGRAM)


def write_rc(path, entries, comment):
    with open(path, 'w', encoding='ascii') as f:
        f.write(f'// {comment}\n// Written by tools/art/make_art.py.\nLANGUAGE 0, 0\n')
        for ident, file_path in entries:
            f.write(f'{ident} BITMAP "{file_path}"\n')


def selected(path, wanted, seats):
    """The rows of the list that a library holds."""
    for ident, where, w, h, bits, name, params in read_list(path):
        if where not in wanted:
            continue
        if name == 'figure' and params['seat'] not in seats:
            continue  # nobody sits there
        yield ident, where, w, h, bits, name, params


def make_list(args, wanted, seats=rooms.FOUR_SEATS):
    if args.ids:
        # Only the ids the library will hold, for the tests of the programs that read it.
        with open(args.ids, 'w', encoding='ascii') as f:
            f.writelines(f'{row[0]}\n' for row in selected(args.list, wanted, seats))
        return
    entries = []
    for ident, where, w, h, bits, name, params in selected(args.list, wanted, seats):
        path = os.path.join(args.out, f'pict_{ident}.bmp')
        if name == 'palette_bitmap':
            write_palette_bitmap(path)
        else:
            dither = name in ('table', 'seated', 'figure', 'pile', 'lobby', 'cemetery', 'podium')
            write_picture(path, paint(name, w, h, params, seats), bits, dither)
        entries.append((ident, path.replace('\\', '/')))
    places = 'three' if seats == rooms.THREE_SEATS else 'four'
    write_rc(args.rc, entries, f'The pictures of {" and ".join(wanted)}, the rooms set for {places}.'
             if 'rooms' in wanted else f'The pictures of {" and ".join(wanted)}.')


def make_cards(args):
    cs = {'french': cards.FRENCH, 'german': cards.GERMAN}[args.set]
    entries = []
    for group in sorted(cards.GROUPS):
        for index in range(33):
            ident = group + index
            picture = cards.card_picture(cs, group, index)
            depth = cs.depth(group, index)
            path = os.path.join(args.out, f'card_{ident}.bmp')
            # The small groups count their colour tables; the others leave
            # both counts 0 and carry a full table.
            counted = group in (1000, 1200)
            if depth == 1:
                bmp.write_bmp(path, palette.to_mono(picture, 160), 1, palette.MONO, counted)
            elif depth == 4:
                bmp.write_bmp(path, palette.to_indexed(picture, palette.SIXTEEN), 4, palette.SIXTEEN,
                              counted)
            else:
                bmp.write_bmp(path, palette.to_indexed(picture, palette.PROGRAM), 8, palette.PROGRAM,
                              counted)
            entries.append((ident, path.replace('\\', '/')))
    write_rc(args.rc, entries, f'The card faces of the set "{args.set}".')


def make_sheet(args):
    """One picture of every card of each set, then every room picture."""
    tiles = []
    for folder in args.dirs:
        names = sorted(n for n in os.listdir(folder) if n.endswith('.bmp'))
        tiles.append((folder, [(n, bmp.read_bmp(os.path.join(folder, n))) for n in names]))
    width = 1600
    rows = []
    for folder, pictures in tiles:
        x = y = row_h = 0
        placed = []
        for name, picture in pictures:
            w, h = picture.size
            scale = 1 if w <= 640 else 0.5
            w, h = int(w * scale), int(h * scale)
            if x + w > width:
                x, y, row_h = 0, y + row_h + 18, 0
            placed.append((x, y, name, picture.resize((w, h)) if scale != 1 else picture))
            x += w + 6
            row_h = max(row_h, h)
        rows.append((os.path.basename(folder.rstrip('/')), placed, y + row_h + 18))
    total = sum(h + 30 for _, _, h in rows)
    sheet = Image.new('RGB', (width, total), (239, 239, 239))
    pen = ImageDraw.Draw(sheet)
    top = 0
    for title, placed, h in rows:
        pen.text((4, top + 6), title, fill=(0, 0, 0))
        top += 30
        for x, y, name, picture in placed:
            sheet.paste(picture, (x, top + y))
            pen.text((x, top + y + picture.height + 2), name.split('_')[1][:-4], fill=(60, 60, 60))
        top += h
    sheet.save(args.out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('what', choices=['program', 'rooms', 'cards', 'sheet'])
    parser.add_argument('--list')
    parser.add_argument('--set')
    parser.add_argument('--out')
    parser.add_argument('--ids', help='write the resource ids of the list, one a line, and draw nothing')
    parser.add_argument('--rc')
    parser.add_argument('--seats', type=int, choices=[3, 4], default=4)
    parser.add_argument('dirs', nargs='*')
    args = parser.parse_intermixed_args()
    if args.what != 'sheet' and not args.ids:
        os.makedirs(args.out, exist_ok=True)
    if args.what == 'program':
        make_list(args, ['program'])
    elif args.what == 'rooms':
        make_list(args, ['rooms', 'rooms-en'], rooms.THREE_SEATS if args.seats == 3 else rooms.FOUR_SEATS)
    elif args.what == 'cards':
        make_cards(args)
    else:
        make_sheet(args)


if __name__ == '__main__':
    main()
