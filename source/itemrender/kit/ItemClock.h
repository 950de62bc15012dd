// The clocks item render objects animate by, read through the avatar host so that tests can pin
// them. "Now" is the active tick: the game timer, or the system timer while the game timer is
// paused; the system tick never pauses; the game tick stops while the game is paused. Timers kept in
// seconds advance by DeltaSeconds each frame. Frames are chosen with CycleIndex (FrameCycle.h).
#pragma once

#include <cstdint>

namespace ItemClock {

uint32_t Now();
uint32_t SystemTick();
uint32_t GameTick();
// The smoothed frame time, in milliseconds and in seconds.
uint32_t DeltaMs();
float DeltaSeconds();
// The step of the timers that advance by a hundredth of the application's frame factor each update
// (the frame time over 20 ms, a frame counting at most 100 ms): half a second per second of frames.
float FrameFactorShare();
// One sine wave per `period` ms (0 counts as 1) at the game tick, at the system tick, or at
// `elapsed` ms into a wave of its own.
float PulseGame(uint32_t period);
float PulseSystem(uint32_t period);
float Pulse(uint32_t period, uint32_t elapsed);

}  // namespace ItemClock
