#!/usr/bin/env python3
# Writes the seed item databases of WornItemDatabaseFuzz beside this script, in the "items.dat" layout
# (u16 version, i32 count, then per record the fields of every version up to its own). The target's
# world names ids 1 to 10 as tiles and objects, item 3 as a robot running commands 4 and 5, and the
# player wears ids 1 to 9 first: the seeds give those ids garments of every slot, the robot and its
# commands, with numbers from plain ones to the ends of their range, and frame lists.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
INT_MAX = 0x7FFFFFFF
INT_MIN = -0x80000000
SHEET = "tiles_page1.hxtex"


def text(s):
    data = s.encode()
    return struct.pack("<H", len(data)) + data


def record(item_id, kind=20, slot=0, n=0, ident=None, **fields):
    """One version-14 record; `n` is the value of every 32-bit number, `fields` replace single ones."""
    f = dict(flags=0, material=1, texture_hash=n, effect=0, cooking=n, tx=1, ty=0, spread=2, hits=4, heal=n,
             rarity=n & 0xFFFF, max_amount=200, extra_hash=n, interval=n, base=0xFFFFFFFF, overlay=0xFFFFFFFF,
             mature=n, render=0, frames="", second_frames="", flags2=0, commands=[n] * 15, effect_range=n, light=n,
             prototype=n)
    f.update(fields)
    out = struct.pack("<iHBB", item_id if ident is None else ident, f["flags"], kind, f["material"])
    out += text("Item %d" % item_id) + text(SHEET)
    out += struct.pack("<iBiBBBBBBiBHB", f["texture_hash"], f["effect"], f["cooking"], f["tx"], f["ty"], f["spread"], 0,
                       1, f["hits"], f["heal"], slot, f["rarity"], f["max_amount"])
    out += text("") + struct.pack("<ii", f["extra_hash"], f["interval"])
    out += text("") * 4
    out += struct.pack("<BBBBIIHHi", 1, 2, 3, 4, f["base"], f["overlay"], 0, 0, f["mature"])
    out += struct.pack("<I", f["render"]) + text(f["frames"])
    out += text("") + text(f["second_frames"]) + struct.pack("<q", 0)
    out += struct.pack("<I", f["flags2"]) + struct.pack("<15i", *f["commands"])
    out += struct.pack("<ii", f["effect_range"], 0) + text("")
    out += struct.pack("<i", 0) + bytes([9] * 9)
    out += struct.pack("<ii", f["light"], f["prototype"])
    return out


def database(records):
    return struct.pack("<Hi", 14, len(records)) + b"".join(records)


def garments(n, **fields):
    """The empty item, garments of the nine slots at ids 1 to 9 (the robot and its commands at 3 to 5)."""
    records = [record(0, kind=0, n=0)]
    for item_id in range(1, 13):
        if item_id == 3:
            records.append(record(item_id, kind=113, n=n, **fields))
        elif item_id in (4, 5):
            records.append(record(item_id, kind=114, n=n, **fields))
        else:
            records.append(record(item_id, slot=(item_id - 1) % 9, n=n, **fields))
    return database(records)


def mixed():
    """Each record's numbers at another end of their range, one record naming an id beyond its place."""
    records = [record(0, kind=0)]
    ends = [0, -1, INT_MAX, INT_MIN]
    for item_id in range(1, 13):
        kind = 113 if item_id == 3 else 114 if item_id in (4, 5) else 20
        records.append(record(item_id, kind=kind, slot=(item_id - 1) % 9, n=ends[item_id % 4],
                              ident=INT_MAX if item_id == 7 else None, effect=item_id * 4, spread=item_id % 11))
    return database(records)


seeds = {
    "plain_garments": garments(3),
    "worn_lights_at_the_int_end": garments(0, light=INT_MAX),
    "numbers_at_the_int_top": garments(INT_MAX),
    "numbers_at_the_int_bottom": garments(INT_MIN),
    "numbers_at_every_end": mixed(),
    # Generic objects stepping through both frame lists, drawn on the back arm too: numbers written
    # inside the lists for the mutation to put at the ends of their type.
    "animated_frame_lists": garments(3, render=0x8031, frames="1,0|2,0|3", second_frames="0,1|1,1"),
}

for name, data in seeds.items():
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)
