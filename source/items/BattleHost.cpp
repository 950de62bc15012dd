// See BattleHost.h.
#include "items/BattleHost.h"

namespace {

BattleHost* g_battleHost = nullptr;

}  // namespace

void SetBattleHost(BattleHost* host) { g_battleHost = host; }

BattleHost& GetBattleHost()
{
    // Built on the first call, so callers get a valid reference before any host is installed.
    static BattleHost defaults;
    return g_battleHost ? *g_battleHost : defaults;
}
