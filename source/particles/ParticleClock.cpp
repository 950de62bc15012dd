/*
 * Each reading is taken from the BaseApp at the moment of the call and falls back to zero or false
 * while GetBaseApp returns null, so particle code can read the clocks without checking for an
 * application first.
 */
#include "source/particles/ParticleClock.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Message.h"

// A smoothed frame of 20 ms gives 0.02.
float AppParticleClock::GetFrameSeconds() const
{
    // The engine keeps only the smoothed frame time, so that is the one particles age by.
    return static_cast<float>(GetDeltaTickMs()) / 1000.0f;
}

int32_t AppParticleClock::GetDeltaTickMs() const
{
    const BaseApp* app = GetBaseApp();
    return app ? app->GetDeltaTick() : 0;
}

float AppParticleClock::GetFrameFactor() const
{
    const BaseApp* app = GetBaseApp();
    return app ? app->GetFrameFactor() : 0.0f;
}

uint32_t AppParticleClock::GetActiveTick() const
{
    const BaseApp* app = GetBaseApp();
    return app ? app->GetTick(app->GetActiveTimingSystem()) : 0;
}

uint32_t AppParticleClock::GetSystemTick() const
{
    const BaseApp* app = GetBaseApp();
    return app ? app->GetTick(TIMER_SYSTEM) : 0;
}

uint32_t AppParticleClock::GetGameTick() const
{
    const BaseApp* app = GetBaseApp();
    return app ? app->GetTick(TIMER_GAME) : 0;
}

bool AppParticleClock::IsGamePaused() const
{
    BaseApp* app = GetBaseApp();
    return app && app->GetGameTimer()->IsPaused();
}

bool AppParticleClock::IsRunning() const
{
    const BaseApp* app = GetBaseApp();
    return app && app->IsInitialized();
}

IParticleClock& GetAppParticleClock()
{
    // Built on the first call and shared by later callers; it has no data members, so they share
    // no state through it.
    static AppParticleClock clock;
    return clock;
}
