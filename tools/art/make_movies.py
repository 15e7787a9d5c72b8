#!/usr/bin/python3
"""Writes every movie the game can ask for below OUT/film, and
OUT/film/movies.txt listing them with their sizes and frame counts.

    make_movies.py --out DIR [--sheet FILE.png]

The output depends on nothing but these sources, so every build writes the
same bytes; the work is shared among the machine's processors.
"""
import argparse
import multiprocessing
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw  # noqa: E402

import movies  # noqa: E402
import rooms  # noqa: E402

_scenes = {}


def scene_of(room, size, cards, piles, seats):
    key = (room, size, tuple(sorted((cards or {}).items())), piles, seats)
    if key not in _scenes:
        _scenes[key] = movies.with_corner(rooms.scene(room, size, True, cards, piles, seats), size)
    return _scenes[key]


_seated = {}


def seated_of(room, size, seats):
    """The room picture with the opponents, in RGB and as the picture library holds it."""
    key = (room, size, seats)
    if key not in _seated:
        picture = rooms.scene(room, size, True, None, (), seats)
        _seated[key] = (movies.with_corner(picture, size),
                        movies.with_corner(movies.dithered(picture), size, indexed=True))
    return _seated[key]


def base_of(what):
    group, kind, code, size = what
    return movies.table_base(kind, code, size, seated_of) if group == 'table' else None


def frames_of(what):
    group, kind, code, size = what
    if group == 'table':
        return movies.table_frames(kind, code, size, scene_of)
    if group == 'anteroom':
        return movies.anteroom_frames(kind, size)
    return movies.small_frames(kind)


def write_group(job):
    out, entries = job
    written = []
    for parts, what in entries:
        path = os.path.join(out, 'film', *parts)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        frames = frames_of(what)
        size = movies.write_sor(path, frames, base=base_of(what))
        written.append(('/'.join(parts), frames[0].size, len(frames), size))
    _scenes.clear()
    _seated.clear()
    return written


def write_sheet(out, path):
    """A first and a middle frame of the movies of the pub at 800 x 600, to look at."""
    picks = [(parts, what) for parts, what in movies.all_names()
             if what[0] != 'table' or (what[2] == 0 and what[3] == 0)]
    tiles = []
    for parts, what in picks:
        frames = frames_of(what)
        for f in (frames[0], frames[len(frames) // 2]):
            tiles.append(('/'.join(parts[-1:]), f if f.width <= 300 else f.resize((300, max(1, f.height * 300 // f.width)))))
    width, x, y, row = 1600, 0, 0, 0
    placed = []
    for name, picture in tiles:
        if x + picture.width > width:
            x, y, row = 0, y + row + 14, 0
        placed.append((x, y, name, picture))
        x += picture.width + 6
        row = max(row, picture.height)
    sheet = Image.new('RGB', (width, y + row + 14), (239, 239, 239))
    pen = ImageDraw.Draw(sheet)
    for x, y, name, picture in placed:
        sheet.paste(picture, (x, y))
        pen.text((x, y + picture.height), name, fill=(0, 0, 0))
    sheet.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--out', required=True)
    parser.add_argument('--sheet')
    args = parser.parse_args()
    started = time.time()
    groups = {}
    for parts, what in movies.all_names():
        key = (what[0] == 'table' and what[2], what[3])
        groups.setdefault(key, []).append((parts, what))
    jobs = [(args.out, entries) for _, entries in sorted(groups.items(), key=lambda g: str(g[0]))]
    with multiprocessing.Pool(min(len(jobs), os.cpu_count() or 1)) as pool:
        written = [w for group in pool.map(write_group, jobs) for w in group]
    total = sum(w[3] for w in written)
    with open(os.path.join(args.out, 'film', 'movies.txt'), 'w', encoding='utf-8') as f:
        f.write(f'# {len(written)} movies, {total} bytes\n# file, width x height, frames, bytes\n')
        for name, (w, h), count, size in sorted(written):
            f.write(f'{name}\t{w} x {h}\t{count}\t{size}\n')
    if args.sheet:
        write_sheet(args.out, args.sheet)
    print(f'{len(written)} movies, {total} bytes, {time.time() - started:.1f} s')


if __name__ == '__main__':
    main()
