// Values the client and the game server must agree on. The loopback game server of the tests
// includes this header too, so both ends of a test speak with the same values.
#pragma once

#include <cstdint>

// The client's own protocol number, sent at login.
inline constexpr int32_t ClientProtocolVersion = 147;

// Item names in the item database are XOR-scrambled with these 16 printable characters; the server
// writes its item files with the same key. It only keeps names from reading as plain text in the
// file, so it is a shared setting, not a secret.
inline constexpr char kItemNameScrambleKey[] = "Br4mbl1a#It3ms!K";
static_assert(sizeof(kItemNameScrambleKey) == 16 + 1, "the item name key is 16 characters");
