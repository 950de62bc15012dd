// Fuzzes the world select mark-up read into an open world select menu of a running client: any
// lines, fields, numbers and bytes. No line may read past its fields, and no layout may crash.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "fuzz/game/FuzzApp.h"
#include "source/App.h"
#include "source/hud/WorldSelectMarkup.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/session/ServerProtocolVersion.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApp();
    // Headings, the filter and the row limit are read from this protocol on.
    SetServerProtocolVersion(150);
    CreateWorldSelectMenu(GetEntityRoot()->GetEntityByName("GUI"), "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorldSelectMenuParseMarkup(std::string(reinterpret_cast<const char*>(data), size));
    ResetWorldSelectRowLimit();
    GetMessageManager()->RemoveAllMessages();
    return 0;
}
