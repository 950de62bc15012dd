// Fuzzes the help menu's and the club rewards menu's mark-up inside a running client: the text opens
// both menus, every entry is pressed, and both close. No mark-up may crash, hang, read past a line's
// fields or build more than the page's button cap.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "fuzz/game/FuzzApp.h"
#include "source/store/HelpMenu.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

Entity* InWorldGui()
{
    Entity* gui = GetEntityRoot()->GetEntityByName("GUI");
    Entity* inWorld = gui->GetEntityByName("WorldSpecificGUI");
    return inWorld ? inWorld : gui->AddEntity(new Entity("WorldSpecificGUI"));
}

void PressEach(Entity* panel, void (*handler)(VariantList*))
{
    Entity* list = panel ? panel->GetEntityByName("scroll_child") : nullptr;
    if (!list)
        return;
    if (list->GetChildren().size() > static_cast<size_t>(kGridMenuMaxButtons) + 1)
        std::abort();
    const std::vector<Entity*> entries = list->GetChildren();
    for (Entity* entry : entries) {
        VariantList press;
        press.Get(1).SetEntity(entry);
        handler(&press);
        // A pop-up an entry opens holds the next presses; it goes at once.
        if (Entity* popUp = panel->GetParent()->GetEntityByName("PopUpMenu"))
            popUp->GetParent()->RemoveEntityByName("PopUpMenu", true);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApp();
    InWorldGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string markup(reinterpret_cast<const char*>(data), size);
    Entity* parent = InWorldGui();
    PressEach(CreateHelpMenu(parent, markup), &OnHelpMenuButton);
    PressEach(CreateClubRewardsMenu(parent, markup), &OnClubRewardsButton);
    CloseHelpMenu();
    CloseClubRewardsMenu();
    parent->RemoveAllEntities();
    HelpMenuSelectedName().clear();
    GetMessageManager()->RemoveAllMessages();
    return 0;
}
