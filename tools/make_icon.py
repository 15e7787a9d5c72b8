#!/usr/bin/python3
"""Draws the program's icon: two playing cards on the green of a card table.

    make_icon.py --out quarnel.ico
"""
import argparse

from PIL import Image, ImageDraw

SIZES = [(16, 16), (24, 24), (32, 32), (48, 48), (64, 64)]
FELT = (22, 96, 52, 255)
RIM = (12, 60, 30, 255)
CARD = (252, 250, 244, 255)
EDGE = (40, 40, 40, 255)
RED = (200, 24, 36, 255)
BLACK = (24, 24, 24, 255)


def heart(draw, cx, cy, r, colour):
    draw.ellipse((cx - 2 * r, cy - r, cx, cy + r), fill=colour)
    draw.ellipse((cx, cy - r, cx + 2 * r, cy + r), fill=colour)
    draw.polygon([(cx - 2 * r + 1, cy + r // 2), (cx + 2 * r - 1, cy + r // 2), (cx, cy + 3 * r)],
                 fill=colour)


def club(draw, cx, cy, r, colour):
    draw.ellipse((cx - r, cy - 2 * r, cx + r, cy), fill=colour)
    draw.ellipse((cx - 2 * r, cy - r // 2, cx, cy + 3 * r // 2), fill=colour)
    draw.ellipse((cx, cy - r // 2, cx + 2 * r, cy + 3 * r // 2), fill=colour)
    draw.polygon([(cx, cy), (cx - r, cy + 3 * r), (cx + r, cy + 3 * r)], fill=colour)


def card(size, box, angle, suit):
    layer = Image.new('RGBA', (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    d.rounded_rectangle(box, radius=size // 20, fill=CARD, outline=EDGE, width=max(1, size // 48))
    cx, cy = (box[0] + box[2]) // 2, (box[1] + box[3]) // 2 - size // 20
    suit(d, cx, cy, max(2, size // 12), RED if suit is heart else BLACK)
    return layer.rotate(angle, resample=Image.BICUBIC, center=(size // 2, size // 2))


def draw_icon(size):
    image = Image.new('RGBA', (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    d.rounded_rectangle((0, 0, size - 1, size - 1), radius=size // 6, fill=FELT, outline=RIM,
                        width=max(1, size // 32))
    w, h = size * 9 // 20, size * 13 // 20
    left = (size // 2 - w // 2 - size // 10, size // 2 - h // 2)
    right = (size // 2 - w // 2 + size // 10, size // 2 - h // 2)
    image.alpha_composite(card(size, (*left, left[0] + w, left[1] + h), 12, club))
    image.alpha_composite(card(size, (*right, right[0] + w, right[1] + h), -10, heart))
    return image


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    biggest = draw_icon(256)
    biggest.save(args.out, format='ICO', sizes=SIZES)


if __name__ == '__main__':
    main()
