// The App as the fuzz targets that drive a whole client start it: quiet logs, the base App's set-up and one
// update, so its entities and components exist before the first input.
#pragma once

#include "engine/core/BaseApp.h"
#include "fuzz/engine/QuietLog.h"
#include "source/App.h"

inline App* StartFuzzApp()
{
    InstallQuietLog();
    App* app = GetApp();
    app->BaseApp::Init();
    app->Update();
    return app;
}
