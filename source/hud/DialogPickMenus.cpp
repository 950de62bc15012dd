// Opening a dialog's pick menu; see DialogPickMenus.h.
#include "source/hud/DialogPickMenus.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/util/TextUtils.h"
#include "source/hud/ItemPickMenu.h"
#include "source/hud/PlayerPickMenu.h"

#include <string>

namespace {

// Opens the pick menu that matches a pressed dialog button, taking the variable name from what
// follows the prefix in the button's name. For players this function removes the prefix text
// wherever it occurs in the name, while for items it is cut off the front alone.
std::string WithoutEvery(std::string text, const std::string& part)
{
    StringReplaceAll(part, "", &text);
    return text;
}

}  // namespace

void OpenDialogPickMenu(Entity* button, Entity* parent)
{
    if (!button || !parent)
        return;
    const std::string name = button->GetName();
    if (StringStartsWith(name, "player_picker_")) {
        CreatePlayerPickMenu(parent, WithoutEvery(name, "player_picker_"));
        return;
    }
    const std::string caption = button->GetVar("LabelName")->GetString();
    for (const char* prefix : {"confirm_item_picker_", "simple_item_picker_", "item_picker_"}) {
        if (!StringStartsWith(name, prefix))
            continue;
        // "confirm_item_picker_seed" gives "seed". The prefixes are matched at the start of the
        // name, so "item_picker_" does not match that button and the order of the list does not
        // matter.
        const std::string varName = name.substr(std::string(prefix).size());
        LogMessage("You clicked item picker, which will be put in var %s", varName.c_str());
        // Wrapped in a string so that the text is compared and not the two pointers.
        if (prefix == std::string("confirm_item_picker_"))
            CreateConfirmItemPickMenu(parent, varName, caption, button->GetVar("ConfirmMsg")->GetString());
        else
            CreateSimpleItemPickMenu(parent, varName, caption);
        return;
    }
}
