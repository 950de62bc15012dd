// What a press on a dialog button does; see DialogButtonHandler.h. Web addresses from the server
// open only as http(s) pages (LaunchURL refuses anything else with a log line); leaving for a world,
// a store page or the survey closes the community hub.
#include "source/dialogs/DialogButtonHandler.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/platform/LaunchURL.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/dialogs/DialogAnswer.h"
#include "source/dialogs/DialogRows.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/DialogPickMenus.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/session/ENetClient.h"
#include "source/session/NetMessage.h"
#include "source/store/CommunityHubMenu.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The system tick of the last answering press; -1 before any.
int64_t g_lastDialogClickTick = -1;
// The kind of the pop-up that asks before a dialog button opens a web page.
constexpr int kDialogLaunchPopUpKind = 3;

// Dialogs, by their returnName, whose answer must say that OK was pressed.
constexpr std::string_view kOkAnswerDialogs[] = {"give_ring", "check_ring", "crime_edit",      "prezgob",
                                                 "surgery",   "mpsuperhero", "dialog_brampedia"};
// Dialogs that note a Cancel in their embed data.
constexpr std::string_view kCancelNoteDialogs[] = {"crime_edit", "prezgob",   "surgery",
                                                   "mpsuperhero", "give_ring", "check_ring"};
// Dialogs that also send their answer on Cancel. Each is in kCancelNoteDialogs too, so the answer
// carries the note; a name added here alone would send an answer that does not tell Cancel from
// OK.
constexpr std::string_view kCancelAnswerDialogs[] = {"give_ring", "check_ring", "mpsuperhero"};

template <size_t N>
bool IsOneOf(const std::string& name, const std::string_view (&names)[N])
{
    // Compares whole names, not prefixes.
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

void SendDialogAction(const std::string& text)
{
    // Empty text is how DialogCommunityTabsText says that a prompt has nothing to send.
    if (text.empty())
        return;
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    SendPacket(NET_MESSAGE_TEXT, text, connection ? connection->peer : nullptr);
}

std::string RemoveEvery(std::string text, const std::string& part)
{
    StringReplaceAll(part, "", &text);
    return text;
}

// Part `index` from its fourth character; empty when it is shorter.
std::string FromFourthCharacter(const std::string& part) { return part.size() > 3 ? part.substr(3) : std::string(); }

void PressOk(Entity* scrollChild, const std::string& returnName)
{
    LogMessage("OK");
    // The note has to be in the embed data before the answer is built from it below.
    if (IsOneOf(returnName, kOkAnswerDialogs))
        AppendDialogEmbedData(scrollChild, "buttonClicked|button_ok\n");
    // The answer is read from the scroll child's entities after this call, so closing must leave
    // them alive until the send has returned.
    GenericDialogClose(scrollChild, false, false);
    GenericDialogSendReturn(scrollChild);
}

void PressCancel(Entity* scrollChild, const std::string& returnName)
{
    LogMessage("Canceled");
    if (IsOneOf(returnName, kCancelNoteDialogs))
        AppendDialogEmbedData(scrollChild, "buttonClicked|button_cancel\n");
    GenericDialogClose(scrollChild, true, true);
    // For other dialogs Cancel sends nothing, and a note they made stays local.
    if (IsOneOf(returnName, kCancelAnswerDialogs))
        GenericDialogSendReturn(scrollChild);
}

void SlideDialogAwayForPicker(Entity* button, Entity* scrollChild)
{
    // Climbs from the list to its scroll area and on to the dialog. The picker opens on the
    // dialog's parent, beside the dialog and not inside it; no answer is sent at this point.
    Entity* scroll = scrollChild ? scrollChild->GetParent() : nullptr;
    Entity* dialog = scroll ? scroll->GetParent() : nullptr;
    if (!dialog)
        return;
    LogMessage("BG name is %s", dialog->GetName().c_str());
    SlideDialogAway(dialog);
    OpenDialogPickMenu(button, dialog->GetParent());
}

bool IsRewardClaim(const std::string& name)
{
    return StringStartsWith(name, "_button_claimbutton") || StringStartsWith(name, "_button_resetclaim");
}

// The "url" variable picks the action: empty answers the dialog, one of four exact words runs a
// local action, and anything else is taken as a web address.
void PressAnswerButton(Entity* button, Entity* scrollChild)
{
    const std::string id = RemoveEvery(button->GetName(), "_button_");
    LogMessage("You clicked button %s", id.c_str());
    // Taken before the kind of action is known, so a second press in the same tick does nothing,
    // whichever action it would have run.
    if (DialogClickGuard())
        return;
    const std::string url = button->GetVar("url")->GetString();
    const std::string prompt = button->GetVar("urlPrompt")->GetString();
    if (url.empty()) {
        // A list that is missing or has no parent belongs to no dialog, so nothing is closed or
        // sent.
        if (scrollChild && scrollChild->GetParent()) {
            // The button's line must be added before the send, which reads the embed data;
            // "_button_buy" is reported as "buttonClicked|buy".
            AppendDialogEmbedData(scrollChild, "buttonClicked|" + id + "\n");
            GenericDialogClose(scrollChild, false, false);
            GenericDialogSendReturn(scrollChild);
        }
        return;
    }
    if (url == "OPENWORLD") {
        LogMessage("Opening world %s", prompt.c_str());
        JoinWorld(prompt);
        KillCommunityHubMenu();
        GenericDialogClose(scrollChild, false, true);
    } else if (url == "OPENSTORE") {
        SendDialogAction(DialogStoreNavigateText(prompt));
        KillCommunityHubMenu();
        GenericDialogClose(scrollChild, false, true);
    } else if (url == "OPENSURVEY") {
        SendDialogAction("action|survey\n");
        KillCommunityHubMenu();
        GenericDialogClose(scrollChild, false, true);
    } else if (url == "OPENCOMMUNITY") {
        // Unlike the three actions above, this one leaves the community hub open.
        SendDialogAction(DialogCommunityTabsText(prompt));
        GenericDialogClose(scrollChild, false, true);
    } else {
        // The dialog is not closed here, as the player may still cancel the pop-up.
        OpenDialogWebAddress(button, url, prompt, false);
    }
}

// Item 1 of the list is the pressed entity; a null list gives null, which the slots test for.
Entity* PressedEntity(VariantList* list) { return list ? list->Get(1).GetEntity() : nullptr; }

}  // namespace

std::string DialogStoreNavigateText(const std::string& prompt)
{
    // "rings/gold" gives the lines "item|rings" and "selection|gold". Without a slash there is no
    // selection line, and parts after the second are ignored.
    const std::vector<std::string> parts = SplitString(prompt, "/");
    const std::string first = parts.empty() ? std::string() : parts[0];
    std::string text = "action|storenavigate\nitem|" + first + "\n";
    if (parts.size() > 1)
        text += "selection|" + parts[1] + "\n";
    return text;
}

std::string DialogCommunityTabsText(const std::string& prompt)
{
    const std::vector<std::string> parts = SplitString(prompt, "/");
    const std::string head = "action|communitytabs\ntype|";
    // "shop/cat12" gives type "shop" and category "12", while "shop/12" gives selection "12". With
    // three parts the middle one is the category whatever it starts with, and its first three
    // characters are dropped. More than three parts give empty text.
    switch (parts.size()) {
    case 1: return head + parts[0] + "\n";
    case 2:
        if (StringStartsWith(parts[1], "cat"))
            return head + parts[0] + "\ncategory|" + FromFourthCharacter(parts[1]) + "\n";
        return head + parts[0] + "\nselection|" + parts[1] + "\n";
    case 3: return head + parts[0] + "\ncategory|" + FromFourthCharacter(parts[1]) + "\nselection|" + parts[2] + "\n";
    default: return {};
    }
}

// Mirrors the branches of DialogButtonHandler and PressAnswerButton without acting, so a change to
// those rules has to be made here too. The button must not be null.
bool DialogButtonSendsTheAnswer(Entity* button)
{
    const std::string& name = button->GetName();
    Variant* customAnswer = button->GetShared()->GetVarIfExists(kDialogAnswerActionVar);
    if (name == "button_ok" || (customAnswer && customAnswer->GetUint32() != 0))
        return true;
    return StringStartsWith(name, "_button_") && !IsRewardClaim(name) && button->GetVar("url")->GetString().empty();
}

// Asking also records the press, so call it once per press and only when about to act. The answer
// buttons and both custom slots share the one tick: of presses at ticks 500, 500 and 501 the
// second is refused.
bool DialogClickGuard()
{
    const int64_t now = GetTick(TIMER_SYSTEM);
    if (now == g_lastDialogClickTick) {
        LogMessage("You seem clicked buttons twice in a tick, not allow to trigger dialog_return twice at the same "
                   "time, will ignore this time");
        return true;
    }
    g_lastDialogClickTick = now;
    return false;
}

void ForgetLastDialogClick() { g_lastDialogClickTick = -1; }

void DialogButtonHandler(VariantList* list)
{
    Entity* root = GetEntityRoot();
    // While a ConfirmMenu is anywhere under the root, presses on the dialog behind it are dropped.
    if (!root || !list || root->GetEntityByName("ConfirmMenu"))
        return;
    Entity* button = PressedEntity(list);
    if (!button)
        return;
    const std::string name = button->GetName();
    LogMessage("Clicked %s entity at %s", name.c_str(), list->Get(1).Print().c_str());
    Entity* scrollChild = DialogListOf(button);
    // Without a list the name stays empty and matches none of the dialog tables.
    const std::string returnName = scrollChild ? scrollChild->GetVar("returnName")->GetString() : std::string();

    if (name == "button_ok") {
        PressOk(scrollChild, returnName);
    } else if (name == "button_cancel") {
        // Must be tested before the "_button_" branch below, since these names share that prefix
        // and would otherwise answer the dialog.
        PressCancel(scrollChild, returnName);
    } else if (IsRewardClaim(name)) {
        return;
    } else if (name == "button_quick_exit") {
        // The list is searched for below the button's own parent instead of through DialogListOf.
        // Leaving this way sends no answer, even for the dialogs that answer on Cancel.
        Entity* dialog = button->GetParent();
        GenericDialogClose(dialog ? dialog->GetEntityByName("scroll_child") : nullptr, true, true);
    } else if (StringStartsWith(name, "player_picker_") || StringStartsWith(name, "confirm_item_picker_") ||
               StringStartsWith(name, "simple_item_picker_") || StringStartsWith(name, "item_picker_")) {
        SlideDialogAwayForPicker(button, scrollChild);
    } else if (StringStartsWith(name, "_button_")) {
        PressAnswerButton(button, scrollChild);
    }
}

void CustomDialogButtonHandler(VariantList* list)
{
    Entity* button = PressedEntity(list);
    // The null test comes first so that an empty press does not use up the tick.
    if (!button || DialogClickGuard())
        return;
    Entity* target = DialogListOf(button);
    // A button on the tab strip belongs to the strip's own list, which holds none of the dialog's
    // inputs, so the answer is taken from the scroll_child of the GenericDialog instead.
    if (target && target->GetName() == "DialogTabs") {
        Entity* root = GetEntityRoot();
        Entity* dialog = root ? root->GetEntityByName("GenericDialog") : nullptr;
        target = dialog ? dialog->GetEntityByName("scroll_child") : nullptr;
    }
    if (!target)
        return;
    // The whole entity name is reported here, with no prefix removed.
    AppendDialogEmbedData(target, "buttonClicked|" + button->GetName() + "\n");
    GenericDialogClose(target, false, false);
    GenericDialogSendReturn(target);
}

void CustomStoreButtonHandler(VariantList* list)
{
    Entity* button = PressedEntity(list);
    if (!button || DialogClickGuard())
        return;
    // The prompt alone names the store page; the "url" variable is not looked at.
    SendDialogAction(DialogStoreNavigateText(button->GetVar("urlPrompt")->GetString()));
    KillCommunityHubMenu();
    GenericDialogClose(DialogListOf(button), false, true);
}

void OpenDialogWebAddress(Entity* button, const std::string& url, const std::string& prompt, bool cancelFirst)
{
    App* app = GetExistingApp();
    // Without an app the state counts as unset, which does not block the page; only the two states
    // tested below do.
    const uint32_t consent = app ? app->GetConsentState() : App::kConsentUnset;
    if (consent == App::kConsentDeclined || consent == App::kConsentChildUS)
        return;
    if (prompt.empty()) {
        LaunchURL(url);
        return;
    }
    // The player sees the prompt and decides; the pop-up goes on the dialog's container, above the
    // button's list, its scroll area and the dialog.
    Entity* container = DialogListOf(button);
    for (int level = 0; level < 3 && container; ++level)
        container = container->GetParent();
    // Fewer than three parents above the list means there is nowhere to put the question, so the
    // page stays closed.
    if (!container)
        return;
    // Both calls offer the same two choices, in opposite order.
    if (cancelFirst)
        CreatePopUpMenu(container, prompt, url, "cancel", "`wCancel", "url", "`wLaunch", true, "", "",
                        kDialogLaunchPopUpKind, "");
    else
        CreatePopUpMenu(container, prompt, url, "url", "`wLaunch", "cancel", "`wCancel", false, "", "",
                        kDialogLaunchPopUpKind, "");
}
