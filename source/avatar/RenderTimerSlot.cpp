// The footstep timer slot of an avatar record; see RenderTimerSlot.h.
#include "avatar/RenderTimerSlot.h"

#include "session/TimerManager.h"

// Copying gives up this slot's timer and takes nothing from `other`, so two records never share a
// registration.
RenderTimerSlot& RenderTimerSlot::operator=(const RenderTimerSlot& other)
{
    if (this != &other)
        Release();
    return *this;
}

RenderTimerSlot::RenderTimerSlot(RenderTimerSlot&& other) noexcept : shared_ptr(std::move(other)) { other.reset(); }

RenderTimerSlot& RenderTimerSlot::operator=(RenderTimerSlot&& other) noexcept
{
    if (this != &other) {
        // The old timer must leave the TimerManager before its pointer is overwritten.
        Release();
        shared_ptr::operator=(std::move(other));
        other.reset();
    }
    return *this;
}

RenderTimerSlot& RenderTimerSlot::operator=(std::shared_ptr<Timer> timer)
{
    // Assigning the timer already held keeps its registration.
    if (get() != timer.get())
        Release();
    shared_ptr::operator=(std::move(timer));
    return *this;
}

void RenderTimerSlot::Release()
{
    if (!*this)
        return;
    // Removal needs the pointer, so the reset comes after it.
    GetTimerManager()->RemoveTimer(*this);
    reset();
}
