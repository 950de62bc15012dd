// A callback due after a delay, once or repeatedly, held by shared ownership between the
// TimerManager's list and its owner, who keeps the handle to remove it again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

struct Timer {
    int32_t interval = 0;
    // A tick of the active timing system.
    uint32_t due = 0;
    uint8_t repeat = 0;
    // For a repeating timer, true keeps it running.
    std::function<bool()> callback;
};

using TimerHandle = std::shared_ptr<Timer>;
