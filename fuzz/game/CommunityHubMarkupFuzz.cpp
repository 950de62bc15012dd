// Fuzzes the community hub's mark-up inside a running client: the text opens the hub (its page type
// may make it a world list of server-dialog elements), refreshes it and closes it. No mark-up may
// crash, hang, read past a line's fields, build more than the page's element cap or ask for a world
// picture outside the cache's picture folder.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "fuzz/game/FuzzApp.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/store/CommunityHubMarkup.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/CommunityImageDownloads.h"

#include <cstdlib>
#include <string>

namespace {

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
    InWorldGui();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string markup(reinterpret_cast<const char*>(data), size);
    Entity* parent = InWorldGui();
    for (int pass = 0; pass < 2; ++pass) {
        Entity* menu = OpenCommunityHub(parent, markup);
        Entity* content = menu ? menu->GetEntityByName("scroll_child") : nullptr;
        if (content && content->GetChildren().size() > 2 * static_cast<size_t>(kHubMaxElements) + 1)
            std::abort();
    }
    for (const auto& [file, request] : CommunityImageRequests()) {
        if (file.rfind("social/wotd/", 0) != 0 || file.find("..") != std::string::npos)
            std::abort();
    }
    parent->RemoveAllEntities();
    CommunityImageRequests().clear();
    GetCommunityHubState() = CommunityHubState{};
    GetDialogLayoutState() = DialogLayoutState{};
    GetMessageManager()->RemoveAllMessages();
    return 0;
}
