// The tile the server last named as the local player's pending tile in the current world (-1 for
// none). The carried tiles, the lit marker tile and the flame, gong and door states of the same
// records are the local player's own (NetAvatar::m_touchedTiles).
#pragma once

#include <cstdint>

struct ActivatedTiles {
    static constexpr int32_t kNoTile = -1;

    int32_t pendingX = kNoTile;
    int32_t pendingY = kNoTile;
};
