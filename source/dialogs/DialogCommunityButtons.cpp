// The community buttons of server dialogs; see DialogCommunityButtons.h.
#include "source/dialogs/DialogCommunityButtons.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/dialogs/DialogAnswer.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogRows.h"
#include "source/dialogs/DialogTextButton.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/TrackHandlerComponent.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/CommunityHubButtons.h"
#include "source/store/CommunityHubMenu.h"

namespace {

// Builds the community buttons of a dialog and answers their presses. The four Add functions
// differ only in the handler they pass to this shared builder, which stores the address and the
// prompt on the button entity itself. A press brings that entity back as item 1 of the list, and
// the top-world handlers read both texts from it again, so no state is kept here between making
// and pressing. Those three share one routine and differ in the tab text they report; the plain
// button goes to the community hub's own handler.
Entity* AddCommunityTextButton(Entity* parent, CL_Vec2<float>* cursor, const DialogCommunitySpec& spec,
                               void (*handler)(VariantList*))
{
    Entity* button =
        PlaceDialogTextButton(parent, cursor, "_button_" + spec.name, spec.caption, GetDialogFontScale(), handler);
    if (!button)
        return nullptr;
    // An empty address or prompt is not written, so the button's variable is left as it was made.
    if (!spec.url.empty())
        button->GetVar("url")->SetString(spec.url);
    if (!spec.prompt.empty())
        button->GetVar("urlPrompt")->SetString(spec.prompt);
    return button;
}

// The pressed button, or null when the press must be ignored (a confirmation is open).
Entity* CommunityPressedButton(VariantList* list)
{
    // Without an entity root there is no way to tell whether a confirmation is open, so the press
    // is dropped as well.
    Entity* root = GetEntityRoot();
    if (!root || !list || root->GetEntityByName("ConfirmMenu"))
        return nullptr;
    return list->Get(1).GetEntity();
}

// The button's name without its "_button_" marks.
std::string CommunityButtonId(const std::string& name)
{
    std::string id = name;
    StringReplaceAll("_button_", "", &id);
    return id;
}

// The name and the prompt are copied out of the button before anything is closed, so the later
// steps do not depend on its variables.
void OnCommunityTopWorldButton(VariantList* list, const char* tab)
{
    Entity* button = CommunityPressedButton(list);
    if (!button)
        return;
    const std::string name = button->GetName();
    LogMessage("Clicked %s entity at %s", name.c_str(), list->Get(1).Print().c_str());
    if (!StringStartsWith(name, "_button_"))
        return;
    LogMessage("You clicked button %s", CommunityButtonId(name).c_str());
    const std::string prompt = button->GetVar("urlPrompt")->GetString();
    GameLogicComponent* logic = GetGameLogic();
    NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
    // The address must be exactly "OPENWORLD", and the local player must exist because the
    // tracking event carries the player's id; otherwise the press ends here, logged but without
    // effect.
    if (button->GetVar("url")->GetString() != "OPENWORLD" || !player)
        return;
    LogMessage("Opening world %s", prompt.c_str());
    App* app = GetExistingApp();
    // Tracking is optional: without an app or a tracker the world is still joined. For user 12,
    // tab "top rated worlds" and prompt "START" the lines end in bramid|12, tab|^^top rated worlds
    // and link|^^START.
    if (TrackHandlerComponent* tracker = app ? app->GetTrackHandler() : nullptr)
        tracker->HandleTrackPacket("eventType|0\neventName|hubcommunityworldsmenulink\nbramid|" +
                                   std::to_string(player->m_userID) + "\ntab|^^" + tab + "\nlink|^^" + prompt + "\n");
    JoinWorld(prompt);
    KillCommunityHubMenu();
    // The dialog to close is found through the pressed button.
    GenericDialogClose(DialogListOf(button), false, true);
}

}  // namespace

Entity* AddCommunityButton(Entity* parent, CL_Vec2<float>* cursor, const DialogCommunitySpec& spec)
{
    return AddCommunityTextButton(parent, cursor, spec, &OnCommunityLinkButton);
}

Entity* AddCommunityTopTodayButton(Entity* parent, CL_Vec2<float>* cursor, const DialogCommunitySpec& spec)
{
    return AddCommunityTextButton(parent, cursor, spec, &OnCommunityTopTodayButton);
}

Entity* AddCommunityTopTotalButton(Entity* parent, CL_Vec2<float>* cursor, const DialogCommunitySpec& spec)
{
    return AddCommunityTextButton(parent, cursor, spec, &OnCommunityTopTotalButton);
}

Entity* AddCommunityTopRatedButton(Entity* parent, CL_Vec2<float>* cursor, const DialogCommunitySpec& spec)
{
    return AddCommunityTextButton(parent, cursor, spec, &OnCommunityTopRatedButton);
}

// Calls the overload with a link kind, which the hub's header declares; the kind tells it that the
// press came from a dialog.
void OnCommunityLinkButton(VariantList* list) { OnCommunityLinkButton(list, CommunityLinkKind::Dialog); }

void OnCommunityTopTodayButton(VariantList* list) { OnCommunityTopWorldButton(list, "top worlds of today"); }

void OnCommunityTopTotalButton(VariantList* list) { OnCommunityTopWorldButton(list, "top worlds overall"); }

void OnCommunityTopRatedButton(VariantList* list) { OnCommunityTopWorldButton(list, "top rated worlds"); }
