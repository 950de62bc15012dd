#!/usr/bin/env python3
# Writes the seed font files of FontFileFuzz beside this script, from the font file layout:
# 152-byte header (magic, line height @10, first code @18, end code @20, space width @22,
# colour-state count @24, kerning count @26), 32-byte glyphs, 6-byte kerning pairs, 8-byte
# colour states, then the glyph texture's file image ("HXTXTR", 100-byte header, level records).
import importlib.util
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# The texture file writer of TextureFileFuzz's seeds.
_spec = importlib.util.spec_from_file_location(
    "texture_seeds", os.path.join(HERE, os.pardir, "TextureFileFuzz", "make_seeds.py"))
texture_seeds = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(texture_seeds)


def texture(width, height):
    """An opaque white RGBA texture file of one level."""
    data = bytes([255, 255, 255, 255]) * (width * height)
    return texture_seeds.header(width, height) + texture_seeds.level(width, height, data)


def font(first, glyphs, kerning=(), states=(), line_height=16, space=4, tex=b"", end=None, counts=None):
    end = first + len(glyphs) if end is None else end
    state_count, kerning_count = counts if counts else (len(states), len(kerning))
    header = bytearray(152)
    header[0:6] = b"HXFONT"
    struct.pack_into("<h", header, 10, line_height)
    struct.pack_into("<hhhhh", header, 18, first, end, space, state_count, kerning_count)
    out = bytes(header)
    for x, y, w, h, xo, yo, adv in glyphs:
        out += struct.pack("<hhhhhh", x, y, w, h, xo, yo) + bytes(16) + struct.pack("<h", adv) + bytes(2)
    for a, b, amount in kerning:
        out += struct.pack("<hhh", a, b, amount)
    for colour, code in states:
        out += struct.pack("<IB", colour, ord(code)) + bytes(3)
    return out + tex


def grid(first, count, size=4):
    return [((i % 4) * size, (i // 4) * size, size, size, 0, 0, 0) for i in range(count)]


SEEDS = {
    "ascii": font(32, grid(32, 16), [(65, 66, -1), (66, 67, 200)], [(0xFF0000FF, "r"), (0x00FF00FF, "g")],
                  tex=texture(16, 16)),
    "no_states": font(97, grid(97, 3), tex=texture(16, 16)),
    "end_below_first": font(100, [], end=20, tex=texture(4, 4)),
    "counts_past_end": font(32, grid(32, 2), counts=(3000, 3000)),
    "zero_width_glyphs": font(32, [(0, 0, 0, 0, 0, 0, 0)] * 4, tex=texture(4, 4)),
    # The bytes after the tables are also the text the fuzz target lays out.
    "text_after_tables": font(32, grid(32, 95), [(65, 86, -2)], [(0xFF000000, "r")],
                              tex=b"aa bb`rcc\n\nA V ``x` \xc3\xa9\xf0\x9f\x98\x80"),
    "negative_advances": font(97, [(0, 0, 4, 4, -3, -2, -9)] * 3, tex=b"abcabc abc\ncab"),
}

for name, data in SEEDS.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
