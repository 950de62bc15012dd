// The clocks particles run on. Emitters and ParticleV2 particles age by the frame time in seconds,
// legacy particles by the smoothed frame time in milliseconds, the effect manager by the frame
// factor; start delays, expiries and drawing read the tick of the active timing system, pulses the
// game or system tick. One interface holds all of them so that a test can pin every clock to one
// stepped value.
#pragma once

#include <cstdint>

class IParticleClock {
public:
    virtual ~IParticleClock() = default;

    // The frame time in seconds that emitters and ParticleV2 particles age by.
    virtual float GetFrameSeconds() const = 0;
    // The smoothed frame time in milliseconds (legacy particle rules).
    virtual int32_t GetDeltaTickMs() const = 0;
    // Smoothed frame time / 20 ms.
    virtual float GetFrameFactor() const = 0;
    // The game tick, or the system tick while the game timer is paused.
    virtual uint32_t GetActiveTick() const = 0;
    virtual uint32_t GetSystemTick() const = 0;
    // Stands still while the game timer is paused.
    virtual uint32_t GetGameTick() const = 0;
    virtual bool IsGamePaused() const = 0;
    // Whether the application has finished starting; particles do not move before.
    virtual bool IsRunning() const = 0;
};

// The clocks of the live application's game timer; all zero (and not running) without one.
class AppParticleClock final : public IParticleClock {
public:
    float GetFrameSeconds() const override;
    int32_t GetDeltaTickMs() const override;
    float GetFrameFactor() const override;
    uint32_t GetActiveTick() const override;
    uint32_t GetSystemTick() const override;
    uint32_t GetGameTick() const override;
    bool IsGamePaused() const override;
    bool IsRunning() const override;
};

// The application clock every manager uses unless it is given another.
IParticleClock& GetAppParticleClock();
