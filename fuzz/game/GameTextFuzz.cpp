// Fuzzes the server's action texts inside a running client: every action with any keys, values,
// delays and bytes. No input may read outside the text or crash an action. (Buttons of "set_url" are
// left out: without a connect screen there is nowhere to add them, which keeps runs independent.)
#include "engine/core/MessageManager.h"
#include "fuzz/game/FuzzApp.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GetExistingApp()->GetGameLogic()->HandleGameText(std::string(reinterpret_cast<const char*>(data), size));
    GetMessageManager()->RemoveAllMessages();
    return 0;
}
