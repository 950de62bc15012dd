// The App as the fuzz targets that drive a whole client start it: quiet logs (with clocks that stand still), a
// recording ad kit, a fixed date for the world, the base App's set-up and one update, so its entities and
// components exist before the first input. The platform's own ad kit would play posters on a thread and a clock of
// its own, and the world would read the real date: the same input would not reach the same code twice.
#pragma once

#include "engine/core/BaseApp.h"
#include "fuzz/engine/QuietLog.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/RecordingAdKit.h"
#include "source/App.h"
#include "source/world/WorldClock.h"

#include <cstdint>

// The ad kit in use in every whole-client target; it plays nothing unless a target makes it.
inline platform::ads::RecordingAdKit& FuzzAdKit()
{
    static platform::ads::RecordingAdKit kit;
    return kit;
}

inline App* StartFuzzApp()
{
    InstallQuietLog();
    platform::ads::InstallAdKit(&FuzzAdKit());
    SetWorldClockSource({nullptr, [] { return int64_t{1700000000}; }});
    App* app = GetApp();
    app->BaseApp::Init();
    app->Update();
    return app;
}
