#!/usr/bin/env python3
# Writes the seed world blobs of WorldBlobFuzz beside this script, from the world's binary form:
# u16 version, u32 flags, u16-length name, i32 width, i32 height, u32 tile count, the tile records
# (u16 foreground, background, parent, flags, [parent again], [extra]), u32 object count, u32 last
# object id, 16-byte objects, and from version 3 on 12 bytes of weather. Item i below 143 has item
# type i in the fuzz target's database.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def text(s):
    data = s.encode()
    return struct.pack("<H", len(data)) + data


def tile(fg=0, bg=0, parent=0, flags=0, parent_again=None, extra=b""):
    out = struct.pack("<HHHH", fg, bg, parent, flags)
    if flags & 0x2:
        out += struct.pack("<H", parent_again or 0)
    if flags & 0x1:
        out += extra
    return out


def world(version, width, height, tiles, objects=b"", object_count=0, name="SEED", weather=(5, 0, 0, 0, 0)):
    out = struct.pack("<HI", version, 0x40) + text(name)
    out += struct.pack("<iiI", width, height, len(tiles)) + b"".join(tiles)
    out += struct.pack("<II", object_count, object_count) + objects
    if version >= 3:
        out += struct.pack("<HHHHI", *weather)
    return out


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


lock = bytes([3, 0]) + struct.pack("<i", 7) + struct.pack("<Iii", 2, 8, 9) + struct.pack("<II", 1, 0)
door = bytes([1]) + text("WORLD") + bytes([0])
sign = bytes([2]) + text("hello") + struct.pack("<i", 3)
tree = bytes([4]) + struct.pack("<I", 60) + bytes([2])
plain = [tile() for _ in range(6)]
write("plain_3x2", world(20, 3, 2, plain))
write("version2_no_weather", world(2, 3, 2, plain))
write("extras_4x2", world(20, 4, 2, [tile(3, 0, 0, 0x1, extra=lock), tile(2, 0, 0, 0x1, extra=door),
                                     tile(10, 0, 0, 0x1, extra=sign), tile(19, 14, 0, 0x1, extra=tree),
                                     tile(13), tile(5, 0, 5, 0x2, 6), tile(0, 18), tile(6084, 0, 0, 0x40)]))
obj = struct.pack("<HffBBI", 2, 10.0, 20.0, 3, 0, 1)
write("objects_2x1", world(20, 2, 1, [tile(), tile()], obj * 2, 2))
write("cut_in_tiles", world(20, 3, 2, plain)[:30])
write("count_mismatch", world(20, 3, 3, plain))
write("columnless_0x13", world(20, 0, 13, []))
