#!/usr/bin/env python3
"""png-same.py A.png B.png: exit 0 when both hold the same pixels, else 1 (with how many differ).

Equal files are equal pictures; otherwise both are decoded (8-bit RGB or RGBA, as the game
writes them) and compared pixel by pixel, since two encoders may pack the same pixels apart.
"""
import struct
import sys
import zlib


def pixels(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(path + ' is not a PNG')
    pos, idat, width, height, bpp = 8, b'', 0, 0, 4
    while pos < len(data):
        size, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(path + ': only 8-bit RGB and RGBA are read')
            bpp = 4 if colour == 6 else 3
        elif kind == b'IDAT':
            idat += body
        pos += 12 + size
    raw, stride = zlib.decompress(idat), width * bpp
    out, prev = bytearray(), bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += line
        prev = line
    return width, height, bpp, bytes(out)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    a, b = sys.argv[1:]
    if open(a, 'rb').read() == open(b, 'rb').read():
        return 0
    wa, ha, pa, da = pixels(a)
    wb, hb, pb, db = pixels(b)
    if (wa, ha) != (wb, hb):
        print(f'{a}: {wa}x{ha}, {b}: {wb}x{hb}', file=sys.stderr)
        return 1
    if pa != pb or da != db:
        differ = sum(1 for i in range(0, len(da), pa) if da[i:i + pa] != db[i:i + pb])
        print(f'{differ} of {wa * ha} pixels differ', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
