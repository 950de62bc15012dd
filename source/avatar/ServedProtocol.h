// The protocol number the game server announced, for the item render classes: they reach the
// session only through the avatar kit.
#pragma once

#include <cstdint>

int32_t ServedProtocolVersion();
