// What the platform shell needs of the game above the engine: the application object (created on
// first use), and the game connection that a display change asks to reconnect. Tests also set how
// the shell waits, so time moves by hand.
#pragma once

#include <cstdint>
#include <functional>

class BaseApp;

struct ShellHooks {
    // The game's application, created on the first call.
    std::function<BaseApp*()> getApp;
    // Whether the game connection exists.
    std::function<bool()> hasGameConnection;
    // Drops the game connection and reconnects at once.
    std::function<void()> forceReconnect;
    // Waits `milliseconds` (0 yields the processor); the real sleep when unset.
    std::function<void(uint32_t milliseconds)> sleep;
};
