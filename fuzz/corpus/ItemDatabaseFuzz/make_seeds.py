#!/usr/bin/env python3
# Writes the seed item databases of ItemDatabaseFuzz beside this script, from the "items.dat"
# layout: u16 version, i32 count, then per record the fields of every version up to its own.
# Name bytes are written as they are: any bytes unscramble to some name.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def text(s):
    data = s.encode()
    return struct.pack("<H", len(data)) + data


def record(version, item_id, name="", texture="", extra="", pet=("", "", "", ""), frames="", options=""):
    out = struct.pack("<iHBB", item_id, 0x800 if item_id % 2 else 0, 20, 1) + text(name) + text(texture)
    out += struct.pack("<iBiBBBBBBiBHB", 1234, 4, -1, 1, 2, 2, 0, 1, 5, 30, 0, 3, 200)
    out += text(extra) + struct.pack("<ii", 0, 400)
    if version >= 4:
        out += text(pet[0]) + text(pet[1]) + text(pet[2])
    if version >= 5:
        out += text(pet[3])
    out += struct.pack("<BBBBIIHHi", 1, 2, 3, 4, 0xFFFFFFFF, 0x0000FCFF, 0, 0, 60)
    if version >= 7:
        out += struct.pack("<I", 0x100000) + text(frames)
    if version >= 8:
        out += text("game/overlay.hxtex") + text(frames) + struct.pack("<q", 0)
    if version >= 9:
        out += struct.pack("<I", 0x80000) + struct.pack("<15i", *range(15))
    if version >= 10:
        out += struct.pack("<ii", 2, 0)
    if version >= 11:
        out += text(options)
    if version >= 12:
        out += struct.pack("<i", 0) + bytes([9] * 9)
    if version >= 13:
        out += struct.pack("<i", 3)
    if version >= 14:
        out += struct.pack("<i", 2)
    return out


def database(version, records):
    return struct.pack("<Hi", version, len(records)) + b"".join(records)


seeds = {
    "empty": database(14, []),
    "version2_plain_names": database(2, [record(2, i, name="Block %d" % i, texture="tiles_page1.hxtex") for i in range(3)]),
    "version5_pet_texts": database(5, [record(5, 0), record(5, 1, name="Calf", pet=("Calf", "moo", "calf", "Trample"))]),
    "version14_all_fields": database(14, [record(14, i, name="Item", texture="t.hxtex", extra="audio/a.wav",
                                                  frames="1,2|3,4", options="ONPUNCHSTART;op_particle1:12;op_params:1.5,2")
                                           for i in range(4)]),
    "version20_reads_as_14": database(20, [record(14, 0, name="Future")]),
    "cut_short": database(14, [record(14, 0), record(14, 1)])[:-3],
}

for name, data in seeds.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
