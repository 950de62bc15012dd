// The return to the options menu; see OptionsMenu.h.
#include "source/menus/OptionsMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/session/ENetClient.h"

namespace {

bool FlagOf(VariantList* list, int index)
{
    if (!list)
        return false;
    Variant& item = list->Get(index);
    return item.GetType() == kVariantUint32 && item.GetUint32() != 0;
}

}  // namespace

void ReturnToOptionsMenu(VariantList* list)
{
    const bool fromMainMenu = FlagOf(list, 0);
    if (!fromMainMenu && FlagOf(list, 1)) {
        ConsoleLogPrintf("Screen mode changed, reconnecting to rebuild menu sizes...");
        App* app = GetExistingApp();
        if (app && app->GetENetClient())
            app->GetENetClient()->Reconnect(true);
        return;
    }
    if (!GetEntityRoot())
        LogMessage("Error find main menu");
}
