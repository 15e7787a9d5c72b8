#!/usr/bin/python3
"""Turns a screenshot that the Windows side saved as BMP into a PNG, and
refuses a picture of one colour only (a window that showed nothing).

    bmp_to_png.py SCREENSHOT.bmp SCREENSHOT.png
"""
import sys

from PIL import Image


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    image = Image.open(sys.argv[1]).convert('RGB')
    colours = image.getcolors(maxcolors=4)
    if colours is not None and len(colours) < 2:
        print(f'{sys.argv[1]}: the picture shows one colour only', file=sys.stderr)
        return 1
    image.save(sys.argv[2])
    print(f'{sys.argv[2]}: {image.width} x {image.height}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
