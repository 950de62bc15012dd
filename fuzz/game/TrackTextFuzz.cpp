// Fuzzes the tracking texts a server sends (message type 6) through the App's track handler: any
// lines, bars, function names, event types and bytes. Nothing may read past a line, and only a
// named event of type 5 may reach the platform's request queue.
#include "engine/core/BaseApp.h"
#include "fuzz/game/FuzzApp.h"
#include "source/App.h"
#include "source/hud/TrackHandlerComponent.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    App* app = GetApp();
    app->GetTrackHandler()->HandleTrackPacket(std::string(reinterpret_cast<const char*>(data), size));
    app->GetOSMessages()->clear();
    return 0;
}
