// Fuzzes the store's mark-up inside a running client: the first byte picks the tabbed layout (odd)
// or the classic one, and the rest opens the store, refreshes it with the same text and closes it.
// No mark-up may crash, hang, read past a line's fields or build more than the page's element cap.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "fuzz/game/FuzzApp.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/StoreLayoutChoice.h"
#include "source/store/StoreMarkup.h"
#include "source/store/StoreMenu.h"
#include "source/store/StoreState.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int32_t kTabbedProtocol = 150;

Entity* InWorldGui()
{
    Entity* gui = GetEntityRoot()->GetEntityByName("GUI");
    Entity* inWorld = gui->GetEntityByName("WorldSpecificGUI");
    return inWorld ? inWorld : gui->AddEntity(new Entity("WorldSpecificGUI"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApp();
    SetServerProtocolVersion(kTabbedProtocol);
    InWorldGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool tabbed = (data[0] & 1) != 0;
    const std::string markup(reinterpret_cast<const char*>(data + 1), size - 1);
    SetStoreTabsEnabled(tabbed);
    Entity* parent = InWorldGui();
    for (int pass = 0; pass < 2; ++pass) {
        Entity* menu = tabbed ? CreateStoreMenu(parent, markup, 1234, 56, 7) : CreateClassicStoreMenu(parent, markup);
        Entity* content = menu ? menu->GetEntityByName("scroll_child") : nullptr;
        // Each element is one child of the list, besides the highlight of a selected item.
        if (content && content->GetChildren().size() > static_cast<size_t>(kStoreMaxElements) + 1)
            std::abort();
    }
    parent->RemoveAllEntities();
    GetStoreState() = StoreState{};
    GetMessageManager()->RemoveAllMessages();
    return 0;
}
