// Fuzzes the dialog mark-up inside a running client as a server's dialog reaches it: the parser with
// the game's element builder makes a real dialog window from whatever the server might send, the
// next frame updates and draws it (the software renderer on a small screen), then the answer is
// built from it and the dialog closes. No mark-up may crash, hang or read outside a field.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "fuzz/game/FuzzApp.h"
#include "fuzz/game/FuzzScreen.h"
#include "source/App.h"
#include "source/dialogs/DialogAnswer.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/dialogs/GenericDialog.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzScreen();
    StartFuzzApp();
    // The main menu would be updated and drawn under every dialog, and the time it took would go to no input.
    GetEntityRoot()->GetEntityByName("GUI")->RemoveEntitiesByNameNow("MainMenu");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    App* app = GetExistingApp();
    Entity* gui = GetEntityRoot()->GetEntityByName("GUI");
    const std::string markup(reinterpret_cast<const char*>(data), size);
    if (Entity* dialog = CreateGenericDialog(gui, markup)) {
        RunFuzzFrame(*app);
        BuildDialogAnswer(dialog->GetEntityByName("scroll_child"), nullptr);
        dialog->DeleteNow();
    }
    if (Entity* tabs = GetEntityRoot()->GetEntityByName("DialogTabs"))
        tabs->DeleteNow();
    // Layout values a line may set stay for the next dialogs; runs stay independent without them.
    GetDialogLayoutState() = DialogLayoutState{};
    GetMessageManager()->RemoveAllMessages();
    return 0;
}
