#!/usr/bin/env python3
# Writes the seed inventory records of InventoryRecordFuzz beside this script: a byte whose bit 0
# turns the big backpack on, then the record: u8 version, u32 capacity, a u8 count (u16 with the big
# backpack from version 1) and 4-byte entries (u16 id, u8 count, u8 flags, bit 0 worn).
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def record(big, version, capacity, entries):
    wide = big and version != 0
    out = bytes([1 if big else 0]) + struct.pack("<BI", version, capacity)
    out += struct.pack("<H" if wide else "<B", len(entries))
    for item_id, count, flags in entries:
        out += struct.pack("<HBB", item_id, count, flags)
    return out


seeds = {
    "narrow": record(False, 1, 5, [(18, 1, 0), (2, 200, 0)]),
    "wide": record(True, 1, 300, [(i % 64, 3, i % 2) for i in range(40)]),
    "version0_with_big_backpack": record(True, 0, 10, [(4, 1, 1), (14, 2, 1)]),
    "illegal_entries": record(False, 1, 9, [(0, 1, 0), (9999, 1, 0), (2, 0, 0), (1, 5, 0), (5814, 1, 0), (32, 7, 0)]),
    "cut_short": record(False, 1, 5, [(2, 1, 0), (3, 1, 0)])[:-2],
}

for name, data in seeds.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
