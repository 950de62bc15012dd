// The help and club rewards menus as the session drives them; see HelpMenu.h.
#include "source/store/HelpMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "source/store/ServerPanelClosing.h"

Entity* CreateHelpMenu(Entity* parent, const std::string&)
{
    if (parent)
        LogMessage("Help menu request accepted; this client has no help pages to show");
    return nullptr;
}

Entity* CreateClubRewardsMenu(Entity* parent, const std::string&)
{
    if (parent)
        LogMessage("Club rewards request accepted; this client has no club rewards pages to show");
    return nullptr;
}

void CloseHelpMenu()
{
    Entity* root = GetEntityRoot();
    if (Entity* menu = root ? root->GetEntityByName("HelpMenu") : nullptr)
        CloseServerPanel(menu, "HelpMenuClosing", {"ButtonBG", "Darken"});
}
