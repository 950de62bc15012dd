// The trade window's interface entity.
#include "source/hud/TradeMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"

void TradeMenu::AttachTradeGUI()
{
    Entity* root = GetEntityRoot();
    Entity* worldGUI = root ? root->GetEntityByName("WorldSpecificGUI") : nullptr;
    m_pTradeGUI = worldGUI ? worldGUI->GetEntityByName("TradeGUI") : nullptr;
}
