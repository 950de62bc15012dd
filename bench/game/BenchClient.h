// The game client for benchmarks: the application started headless (no window, no log file), with
// its connection and game logic made by its first update.
#pragma once

#include "platform/system/HeadlessSystem.h"
#include "source/App.h"

inline App* StartBenchClient()
{
    // "/dev/null" is not a folder, so no log file or saved setting is ever written.
    static platform::HeadlessSystem system("/dev/null");
    App* app = GetExistingApp();
    if (app)
        return app;
    app = GetApp();
    app->BaseApp::Init();
    app->Update();
    return app;
}
