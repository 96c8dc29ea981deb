#!/usr/bin/env python3
"""Writes small PNG pictures of every colour type, bit depth and the
interlaced layout into corpus/png_fuzz, as seeds for png_fuzz. The pictures
are made here from nothing: a 5 x 3 gradient in each layout."""
import os
import struct
import zlib

W, H = 5, 3
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "png_fuzz")


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def sample(x, y, c, depth):
    top = (1 << depth) - 1
    return (x * 7 + y * 5 + c * 3) * top // 40 % (top + 1)


def row_bytes(y, channels, depth, xs):
    bits = []
    for x in xs:
        for c in range(channels):
            bits.append(sample(x, y, c, depth))
    if depth == 16:
        return b"".join(struct.pack(">H", v) for v in bits)
    if depth == 8:
        return bytes(bits)
    out, acc, n = bytearray(), 0, 0
    for v in bits:
        acc = (acc << depth) | v
        n += depth
        if n == 8:
            out.append(acc)
            acc, n = 0, 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)


# Adam7: (x start, y start, x step, y step) of each pass.
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def picture(colour_type, depth, interlaced=False, extra=b""):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    raw = bytearray()
    if interlaced:
        for x0, y0, dx, dy in ADAM7:
            xs = list(range(x0, W, dx))
            if not xs:
                continue
            for y in range(y0, H, dy):
                raw += b"\0" + row_bytes(y, channels, depth, xs)
    else:
        for y in range(H):
            raw += b"\0"
            raw += row_bytes(y, channels, depth, range(W))
    ihdr = struct.pack(">IIBBBBB", W, H, depth, colour_type, 0, 0, 1 if interlaced else 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(bytes(raw)))
            + chunk(b"IEND", b""))


def palette(n):
    return chunk(b"PLTE", bytes(v for i in range(n) for v in (i * 40 % 256, i * 90 % 256, 255 - i * 20 % 256)))


SEEDS = {
    "gray1": picture(0, 1),
    "gray4": picture(0, 4),
    "gray8_trns": picture(0, 8, extra=chunk(b"tRNS", b"\0\x10")),
    "gray16": picture(0, 16),
    "rgb8": picture(2, 8),
    "rgb16": picture(2, 16),
    "rgb8_interlaced": picture(2, 8, interlaced=True),
    "palette2": picture(3, 2, extra=palette(4)),
    "palette8_trns": picture(3, 8, extra=palette(256) + chunk(b"tRNS", b"\0\x80\xff")),
    "grayalpha8": picture(4, 8),
    "rgba8": picture(6, 8),
    "rgba16_interlaced": picture(6, 16, interlaced=True),
}

os.makedirs(HERE, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
