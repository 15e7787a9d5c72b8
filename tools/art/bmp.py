"""Device-independent bitmaps as Windows resource files want them.

A .bmp file is a 14-byte file header followed by exactly the resource data:
a 40-byte information header (positive height, so rows run bottom-up; one
plane; uncompressed), the colour table, then the pixel rows, each padded to a
multiple of four bytes. Written by hand so that the colour-table length and the
used/important counts are exactly what the caller asks for.
"""
import struct

from PIL import Image


def row_bytes(width, depth):
    return ((width * depth + 31) // 32) * 4


def pack_rows(indexed, depth):
    """Pixel rows of a palette image ("P" mode), bottom row first."""
    width, height = indexed.size
    pixels = indexed.tobytes()
    stride = row_bytes(width, depth)
    out = bytearray()
    for y in range(height - 1, -1, -1):
        row = pixels[y * width:(y + 1) * width]
        packed = bytearray()
        if depth == 8:
            packed += row
        elif depth == 4:
            for x in range(0, width, 2):
                hi = row[x] & 0x0F
                lo = row[x + 1] & 0x0F if x + 1 < width else 0
                packed.append((hi << 4) | lo)
        elif depth == 1:
            for x in range(0, width, 8):
                byte = 0
                for bit in range(8):
                    if x + bit < width and row[x + bit]:
                        byte |= 0x80 >> bit
                packed.append(byte)
        else:
            raise ValueError(f'unsupported depth {depth}')
        packed += b'\0' * (stride - len(packed))
        out += packed
    return bytes(out)


def dib_bytes(indexed, depth, colours, counted):
    """The resource data: header, colour table of len(colours) entries, rows.

    colours: list of (r, g, b). counted: write the table length into the
    used and important counts (else both are 0, meaning a full table).
    """
    width, height = indexed.size
    assert len(colours) == 1 << depth or (counted and len(colours) <= 1 << depth)
    pixels = pack_rows(indexed, depth)
    count = len(colours) if counted else 0
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, depth, 0, len(pixels),
                         2835, 2835, count, count)
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in colours)
    return header + table + pixels


def write_bmp(path, indexed, depth, colours, counted=False):
    dib = dib_bytes(indexed, depth, colours, counted)
    offset = 14 + 40 + 4 * len(colours)
    file_header = struct.pack('<2sIHHI', b'BM', 14 + len(dib), 0, 0, offset)
    with open(path, 'wb') as f:
        f.write(file_header + dib)


def read_bmp(path):
    """The picture of one of our .bmp files as an RGB image (for contact sheets)."""
    return Image.open(path).convert('RGB')
