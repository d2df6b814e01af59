#!/usr/bin/env python3
"""Writes the applet icon icon.png: a 32 x 32 RGBA image of four camera tiles in shades of gray."""
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def pixel(x, y):
    if x in (0, 31) or y in (0, 31) or x in (15, 16) or y in (15, 16):
        return (32, 40, 48, 255)
    tile = (x >= 16) + 2 * (y >= 16)
    shade = 96 + 40 * tile + ((x + y) % 16) * 2
    return (shade, shade, shade, 255)


rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(32)) for y in range(32))
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 32, 32, 8, 6, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
with open(sys.argv[1] if len(sys.argv) > 1 else "icon.png", "wb") as f:
    f.write(png)
