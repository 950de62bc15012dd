#!/usr/bin/env python3
# Writes the seed records of TileExtraFuzz beside this script: one selector byte (bit 0 the stored
# form, 1 the client form; the other bits pick the tile's item), then one tile extra record.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def text(s):
    data = s.encode()
    return struct.pack("<H", len(data)) + data


def write(name, selector, record):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(bytes([selector]) + record)


CLIENT = 1
PLAIN_ITEM = 60 << 1  # an item without a trailer
write("lock_client", PLAIN_ITEM | CLIENT, bytes([3, 0]) + struct.pack("<iIiiII", 7, 2, 8, 9, 1, 0))
write("door_full", PLAIN_ITEM, bytes([1]) + text("label") + text("WORLD:door") + text("id") + bytes([0]))
write("sign_client", PLAIN_ITEM | CLIENT, bytes([2]) + text("hello") + struct.pack("<i", 3))
write("silkworm", PLAIN_ITEM | CLIENT, bytes([31, 0]) + text("Worm") + struct.pack("<IiiBIIII", 10, 0, 5, 0, 1, 2, 3, 0))
write("robot", PLAIN_ITEM | CLIENT, bytes([63]) + struct.pack("<I", 1) + struct.pack("<IBII", 114, 0, 0, 0) + text("")
      + struct.pack("<Ii", 1000, 1))
spawner = bytes([76])
for _ in range(3):
    spawner += struct.pack("<25I", *([1] + [0] * 24)) + struct.pack("<III", 1, 4, 5)
write("spawner", PLAIN_ITEM | CLIENT, spawner)
write("oven_client", PLAIN_ITEM | CLIENT, bytes([55]) + struct.pack("<iIiiI", 3, 2, 51, 100, 5) + struct.pack("<q", 0))
write("trailer_item", (14 << 1) | CLIENT, bytes([5]) + bytes([0]) + struct.pack("<IIII", 1, 2, 3, 4))
write("bad_type", PLAIN_ITEM | CLIENT, bytes([90]))
