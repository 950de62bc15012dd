// The footstep timer an avatar's feet layer registers with the TimerManager. The slot keeps the
// registration of exactly one avatar record: moving hands it over, a copy starts without one, and
// letting go (Release, or the end of the record) takes the timer out of the TimerManager so that it
// stops firing.
#pragma once

#include "session/Timer.h"

#include <memory>

class RenderTimerSlot : public std::shared_ptr<Timer> {
public:
    RenderTimerSlot() = default;
    RenderTimerSlot(const RenderTimerSlot&) : shared_ptr() {}
    RenderTimerSlot& operator=(const RenderTimerSlot& other);
    RenderTimerSlot(RenderTimerSlot&& other) noexcept;
    RenderTimerSlot& operator=(RenderTimerSlot&& other) noexcept;
    RenderTimerSlot& operator=(std::shared_ptr<Timer> timer);
    ~RenderTimerSlot() { Release(); }

    // Takes the timer out of the TimerManager and forgets it.
    void Release();
};
