// The community hub as the session and the dialogs drive it; see CommunityHubMenu.h.
#include "source/store/CommunityHubMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/gui/EntityAnimation.h"
#include "source/store/ServerPanelClosing.h"

Entity* OpenCommunityHub(Entity* parent, const std::string&)
{
    if (parent)
        LogMessage("Community hub request accepted; this client has no hub pages to show");
    return nullptr;
}

void KillCommunityHubMenu()
{
    Entity* root = GetEntityRoot();
    if (!root)
        return;
    Entity* menu = root->GetEntityByName("CommunityHubMenu");
    if (!menu) {
        LogMessage("KillCommunityHubMenu() dialog not active");
        return;
    }
    if (!CloseServerPanel(menu, "CommunityHubMenuClosing", {"ButtonBG", "TextBG", "Darken"}))
        return;
    if (Entity* tabs = root->GetEntityByName("CommunityTabs"))
        FadeOutAndKillEntity(tabs, true, 450, 0, TIMER_SYSTEM);
}
