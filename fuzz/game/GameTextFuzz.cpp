// Fuzzes the server's action texts inside a running client on its connect screen: every action with
// any keys, values, delays and bytes. No input may read outside the text or crash an action.
#include "engine/core/MessageManager.h"
#include "fuzz/engine/QuietLog.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/LogonFlow.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    App* app = GetApp();
    app->BaseApp::Init();
    app->Update();
    // The connect screen, for "set_url"; its request goes nowhere, since messages are never delivered.
    SetServerDataAddress("http://127.0.0.1:9/");
    BeginConnection();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GetExistingApp()->GetGameLogic()->HandleGameText(std::string(reinterpret_cast<const char*>(data), size));
    GetMessageManager()->RemoveAllMessages();
    return 0;
}
