// See PetBattleHost.h.
#include "items/PetBattleHost.h"

namespace {

PetBattleHost* g_petBattleHost = nullptr;

}  // namespace

void SetPetBattleHost(PetBattleHost* host) { g_petBattleHost = host; }

PetBattleHost& GetPetBattleHost()
{
    static PetBattleHost defaults;
    return g_petBattleHost ? *g_petBattleHost : defaults;
}
