// The item locator the server switches on to point the player at an item somewhere in the world:
// the item and its extra byte, whether it runs and until when, and the handle of the effect that
// shows it. Held by the game logic for the current world.
#pragma once

#include <cstdint>

struct ItemLocator {
    static constexpr uint32_t kDefaultDurationMs = 30000;
    static constexpr int32_t kIdleEffect = -1;

    int32_t itemID = 0;
    uint8_t extraByte = 0;
    bool active = false;
    // Game tick at which it stops by itself.
    uint32_t deadline = 0;
    uint32_t durationMs = kDefaultDurationMs;
    int32_t effectHandle = kIdleEffect;
};
