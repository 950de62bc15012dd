#!/usr/bin/env python3
# Writes the seed texture files of TextureFileFuzz beside this script, from the texture file layout:
# 100-byte header ("HXTXTR", texture height @8, texture width @12, format code @16, image height @20,
# image width @24, uses-alpha byte @28, level count @32), then per level its height, width, data
# size, 12 unused bytes and the data.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def header(width, height, code=0x1401, image=None, alpha=1, levels=1):
    iw, ih = image if image else (width, height)
    out = bytearray(100)
    out[0:6] = b"HXTXTR"
    struct.pack_into("<iiiiiBxxxi", out, 8, height, width, code, ih, iw, alpha, levels)
    return bytes(out)


def level(width, height, data, size=None):
    return struct.pack("<iii", height, width, len(data) if size is None else size) + bytes(12) + data


def pixels(width, height, bpp):
    return bytes((x * 7 + y * 13 + c * 31) & 0xFF for y in range(height) for x in range(width) for c in range(bpp))


SEEDS = {
    "rgba_4x4": header(4, 4, image=(3, 2)) + level(4, 4, pixels(4, 4, 4)),
    "rgb_8x2": header(8, 2, alpha=0) + level(8, 2, pixels(8, 2, 3)),
    "mips_4x4": header(4, 4, levels=3) + level(4, 4, pixels(4, 4, 4)) + level(2, 2, pixels(2, 2, 4))
    + level(1, 1, pixels(1, 1, 4)),
    "nibbles_4x2": header(4, 2, code=0x8033) + level(4, 2, pixels(4, 2, 2)),
    "pvrtc_8x8": header(8, 8, code=0x8C02) + level(8, 8, bytes(32)),
    "embedded_texture": header(2, 2, code=20000000)
    + level(2, 2, header(2, 2, alpha=0) + level(2, 2, pixels(2, 2, 3))),
    "embedded_jpeg": header(2, 2, code=20000000) + level(2, 2, b"\xff\xd8\xff\xe0" + bytes(12)),
    "level_past_end": header(4, 4) + level(4, 4, pixels(4, 4, 4), size=4096),
    "count_past_end": header(4, 4, levels=1000) + level(4, 4, pixels(4, 4, 4)),
}

if __name__ == "__main__":
    for name, data in SEEDS.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
