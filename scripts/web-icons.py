#!/usr/bin/env python3
"""Writes the page build's home-screen icons (icon-192.png, icon-512.png) into a folder: the
rings of web/icon.svg drawn pixel by pixel, since an installed app needs PNG icons and the build
needs no image tool."""
import math
import struct
import sys
import zlib


def colour_at(x, y, size):
    # Coordinates in the 64-unit square of icon.svg; full bleed, so the icon also works masked.
    u, v = (x + 0.5) * 64 / size, (y + 0.5) * 64 / size
    r = math.hypot(u - 32, v - 32)
    t = min(1.0, math.hypot(u - 32, v - 28.8) / 38.4)
    background = tuple(int(a + (b - a) * t) for a, b in zip((0x3A, 0x2F, 0x6B), (0x12, 0x0F, 0x26)))
    g = (u + v) / 128
    gold = tuple(int(a + (b - a) * g) for a, b in zip((0xFF, 0xE3, 0xA1), (0xD9, 0x96, 0x2B)))
    # The outer ring is dashed 10 on, 5 off along its length, as in the SVG.
    along = (math.atan2(v - 32, u - 32) % (2 * math.pi)) * 21
    if abs(r - 21) <= 1.5 and along % 15 < 10:
        return gold
    if abs(r - 12) <= 1.25 or r <= 4:
        return gold
    return background


def png(size):
    rows = b''.join(b'\0' + bytes(c for x in range(size) for c in colour_at(x, y, size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')


if __name__ == '__main__':
    folder = sys.argv[1]
    for size in (192, 512):
        with open(f'{folder}/icon-{size}.png', 'wb') as out:
            out.write(png(size))
