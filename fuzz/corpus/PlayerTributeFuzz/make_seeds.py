#!/usr/bin/env python3
# Writes the seed tribute data of PlayerTributeFuzz beside this script: two texts, each a u16 length
# and its bytes, and whatever follows them.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def text(s):
    return struct.pack("<H", len(s)) + s


seeds = {
    "two_texts": text(b"Thanks to<CR>everyone") + text(b"small print"),
    "empty_first": text(b"") + text(b"second"),
    "trailing_bytes": text(b"a") + text(b"b") + b"\x01\x02\x03",
    "cut_short": text(b"long text")[:-2],
}

for name, data in seeds.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
