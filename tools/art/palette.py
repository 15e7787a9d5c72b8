"""The colours of our pictures.

SIXTEEN is the 16-colour table of the 4-bit card pictures. PROGRAM is the
program palette (bitmap 1050): the sixteen first, then a 6x6x6 colour cube,
then greys and the warm tones of wood, felt, skin and beer. Every 8-bit
picture uses it, so on a palette display all pictures share one palette.
"""
from PIL import Image

SIXTEEN = [
    (0, 0, 0), (255, 255, 255), (204, 0, 0), (128, 0, 0),
    (244, 200, 200), (16, 32, 96), (48, 88, 176), (176, 196, 232),
    (216, 168, 48), (244, 220, 150), (128, 128, 128), (200, 200, 200),
    (64, 64, 64), (0, 120, 60), (250, 246, 232), (240, 196, 160),
]

_CUBE = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
_EXTRA = [
    (24, 24, 24), (40, 40, 40), (88, 88, 88), (112, 112, 112), (176, 176, 176),
    (224, 224, 224), (236, 236, 236), (246, 246, 246),
    (72, 40, 16), (104, 64, 28), (140, 90, 44), (180, 128, 70), (214, 170, 110),
    (20, 84, 44), (32, 112, 60), (52, 140, 80), (90, 170, 110),
    (232, 186, 148), (196, 140, 100), (224, 156, 28), (250, 236, 200),
    (120, 24, 36), (168, 48, 56), (60, 30, 70),
]
PROGRAM = SIXTEEN + _CUBE + _EXTRA
assert len(PROGRAM) == 256

MONO = [(0, 0, 0), (255, 255, 255)]


def _palette_image(colours):
    flat = []
    for c in colours:
        flat.extend(c)
    flat.extend(colours[0] * (256 - len(colours)))
    image = Image.new('P', (1, 1))
    image.putpalette(flat)
    return image


def to_indexed(rgb, colours, dither=False):
    """Nearest colours of the table; indexes beyond the table never occur."""
    mode = Image.Dither.FLOYDSTEINBERG if dither else Image.Dither.NONE
    indexed = rgb.convert('RGB').quantize(palette=_palette_image(colours), dither=mode)
    if len(colours) < 256:
        # The padding repeats entry 0; fold any such hit back onto it.
        n = len(colours)
        data = bytes(i if i < n else 0 for i in indexed.tobytes())
        indexed = Image.frombytes('P', indexed.size, data)
    return indexed


def to_mono(rgb, threshold=140):
    """Black (0) and white (1): everything darker than the threshold is black."""
    grey = rgb.convert('L')
    image = grey.point(lambda v: 1 if v >= threshold else 0).convert('P')
    return image
