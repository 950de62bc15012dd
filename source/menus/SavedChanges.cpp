// Saving a menu's changes; see SavedChanges.h.
#include "source/menus/SavedChanges.h"

#include "engine/gui/EntityAnimation.h"
#include "source/App.h"

#include <string>

namespace {

// Two lines to read: longer than the menus' own short messages.
constexpr uint32_t kNotSavedMessageMs = 4000;

}  // namespace

bool SaveMenuChanges()
{
    App* app = GetExistingApp();
    if (!app)
        return false;
    std::string why;
    if (app->SaveVariables(&why))
        return true;
    ShowTextMessage("Changes `4not saved``: " + why + "\nThey hold until the game can save them.", kNotSavedMessageMs, 0);
    return false;
}
