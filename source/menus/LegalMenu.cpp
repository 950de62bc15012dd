// The legal menu; see LegalMenu.h. The document buttons ask before their web page opens.
#include "source/menus/LegalMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/util/FileInstance.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/TrackingEvents.h"
#include "source/menus/FrontEndScreen.h"
#include "source/menus/FrontEndWebPages.h"
#include "source/menus/LegalSummaryMenu.h"
#include "source/menus/MainMenu.h"
#include "source/menus/OnlineMenu.h"
#include "source/menus/SavedChanges.h"

#include <boost/signals2/connection.hpp>

#include <iterator>

namespace {

// Shows the legal notice as a scrolled column built from a table and carries a player who accepts
// it on to the online menu. All its buttons share LegalMenuOnButton, which tells them apart by
// entity name: Accept, the consent summary, or a row of the link table. Accepting stores the
// consent and the progress first, then swaps the menus and lays the rules over the new one. While
// the rules are up the online menu is dimmed and its buttons are off, and GiveOnlineMenuBack
// undoes both.
constexpr FrontEndPageLink kLegalPageLinks[] = {
    {"eula", "Visit the Legal Documentation page?", "legalDocsPageURL"},
    {"support", "Visit the Bramblia FAQ page?", "faqPageURL"},
    {"terms", "Visit the Terms of Use page?", "termsPageURL"},
    {"privacy", "Visit the Privacy Policy page?", "privacyPageURL"},
};

constexpr uint32_t kLegalReadyColor = 0xccb887ff;
constexpr uint32_t kLegalGreyColor = 0x5050507f;
constexpr float kRulesDarkenAlpha = 0.7f;
constexpr uint32_t kRulesDarkenMs = 400;

enum class LegalEntryKind { Text, Button };

// For a button row the name is also its action: it must be "summary" or a button of
// kLegalPageLinks, or a press does nothing.
struct LegalEntryRow {
    const char* name;
    LegalEntryKind kind;
    bool indented;
    const char* text;
    bool olderThan13Only;
};

// Rows appear in this order from top to bottom. Two buttons are called "eula"; links are looked up
// by name, so both lead to the same page.
constexpr LegalEntryRow kLegalEntries[] = {
    {"TextBox1", LegalEntryKind::Text, false, "LEGAL TERMS AND PRIVACY\n", false},
    {"", LegalEntryKind::Text, false,
     "By tapping Accept, you agree that you have read, understood and accepted our Legal Documentation.", false},
    {"eula", LegalEntryKind::Button, true, "Legal Documentation", false},
    {"", LegalEntryKind::Text, false,
     " You also agree to the collection, processing and sharing of data, in order to improve your player "
     "experience with personalised offers and messages.",
     true},
    {"summary", LegalEntryKind::Button, true, "I want to know more about my player experiences", true},
    {"TextBox2", LegalEntryKind::Text, false,
     "You can change your data sharing preferences at any time on the game options.", true},
    {"support", LegalEntryKind::Button, false, "Support", false},
    {"privacy", LegalEntryKind::Button, false, "Privacy Policy", false},
    {"terms", LegalEntryKind::Button, false, "Terms of Use", false},
    {"eula", LegalEntryKind::Button, false, "EULA", false},
};

float LegalLeftOffset()
{
    App* app = GetExistingApp();
    return app ? app->GetLeftUIOffset() : 0.0f;
}

// 0 means that no age is known, which is also the answer without an App. Such a player sees the
// shorter notice and cannot accept.
int32_t LegalPlayerAge()
{
    App* app = GetExistingApp();
    return app ? app->GetPlayerAge() : 0;
}

Entity* AddLegalEntry(Entity* content, const LegalEntryRow& row, float y, uint32_t font, float scale)
{
    const float x = LegalLeftOffset() + MapXFrom480(row.indented ? 10.0f : 5.0f);
    if (row.kind == LegalEntryKind::Text) {
        Entity* box = CreateTextBoxEntity(content, row.name, {x, y}, {MapXFrom480(434.0f), MapYFrom320(200.0f)},
                                          row.text, 1.0f);
        SetupTextEntity(box, font, scale);
        return box;
    }
    Entity* button = AddFrontEndButton(content, row.name, row.text, x, y, 20.0f, kLegalReadyColor, MapYFrom768(20.0f),
                                       &LegalMenuOnButton);
    return button;
}

void AddLegalMenuContent(Entity* content)
{
    content->RemoveAllEntities();
    uint32_t font = 0;
    float scale = 1.0f;
    // Buttons get the same 20 lines a screen in AddLegalEntry, so texts and buttons of the column
    // match in size.
    FitFontToLinesPerScreenHeight(&font, &scale, 20.0f);
    const float gap = MapYFrom320(20.0f);
    // Strictly above 13: a player of 13 does not get the data-sharing rows, one of 14 does.
    const bool older = LegalPlayerAge() > 13;
    float y = 0.0f;
    bool first = true;
    for (const LegalEntryRow& row : kLegalEntries) {
        // Skipped before anything is placed, so a left-out row leaves no hole in the column.
        if (row.olderThan13Only && !older)
            continue;
        Entity* entry = AddLegalEntry(content, row, y, font, scale);
        // No gap follows the heading. With a gap of 20 and rows 30, 40 and 25 high, the rows start
        // at 0, 30 and 90.
        y += GetSize2DEntity(entry).y + (first ? 0.0f : gap);
        first = false;
    }
}

// Serves both ends of the rules: a dialog that could not be made and one that the player closed.
// The buttons come back even when no darkening layer is found.
void GiveOnlineMenuBack(Entity* online)
{
    if (Entity* darken = online->GetEntityByName("pop_up_darken"))
        FadeScreenEntity(darken, kRulesDarkenAlpha, 0.0f, kRulesDarkenMs, true);
    EnableAllButtonsEntity(online, true, 0, TIMER_SYSTEM);
}

// The rules, which are dialog mark-up, over the online menu until the player closes them.
void ShowRulesOverOnlineMenu(Entity* online)
{
    FileInstance rules("interface/rules.txt");
    // Checked before the online menu is touched, so a missing rules file leaves that menu usable.
    if (!online || !rules.IsLoaded())
        return;
    // This must come before the dialog is made: the dialog is a child of the online menu, and its
    // own buttons would otherwise be switched off with the rest.
    DisableAllButtonsEntity(online, true);
    Entity* darken = online->AddEntity(new Entity("pop_up_darken"));
    FadeScreenEntity(darken, 0.0f, kRulesDarkenAlpha, kRulesDarkenMs, false);
    // Copied with the file's size, so the text does not depend on a closing zero in the buffer.
    const std::string markup(rules.GetAsChars(), static_cast<size_t>(rules.GetSize()));
    Entity* dialog = CreateGenericDialog(online, markup);
    if (!dialog) {
        // Without a dialog nothing would ever give the online menu its buttons back.
        LogMessage("The rules could not be shown");
        GiveOnlineMenuBack(online);
        return;
    }
    // The online menu going first (the whole GUI at shut-down) drops the watch, so the rules
    // dialog's own end never reaches a menu that is being destroyed.
    const boost::signals2::connection watch = dialog->GetDeletionSignal().connect(&OnRulesDialogRemoved);
    online->GetDeletionSignal().connect([watch](Entity*) { watch.disconnect(); });
}

}  // namespace

Entity* CreateLegalMenu(Entity* parent)
{
    const FrontEndScreen screen = CreateFrontEndScreen(parent, "LegalMenu", false);
    Entity* menu = screen.menu;
    if (!menu)
        return nullptr;
    if (Entity* content = screen.scroll->GetScrollChild())
        AddLegalMenuContent(content);
    ResizeFrontEndScroll(screen.scroll);
    // This decides only how Accept looks; LegalMenuOnButton asks for the age again when it is
    // pressed.
    const bool ready = LegalPlayerAge() != 0;
    AddFrontEndButton(menu, "Accept", ready ? "`wAccept" : "`sAccept", LegalLeftOffset() + MapXFrom480(5.0f),
                      GetScreenHeightF() - MapYFrom320(40.0f), 13.0f, ready ? kLegalReadyColor : kLegalGreyColor,
                      MapYFrom768(20.0f), &LegalMenuOnButton);
    // Accept reports how long the notice was up.
    menu->GetVar("shownTick")->SetUint32(GetTick(TIMER_SYSTEM));
    if (App* app = GetExistingApp())
        TrackConsentPopupDisplayEvent(app->GetTrackHandler(), "Homepage");
    SlideScreenEntity(menu, true, 500, 0);
    return menu;
}

void LegalMenuOnButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    App* app = GetExistingApp();
    Entity* root = GetEntityRoot();
    Entity* menu = FrontEndMenuHolding(button, "LegalMenu");
    if (!button || !app || !menu || !root)
        return;
    const std::string name = button->GetName();
    if (name == "Accept") {
        // The grey Accept is still a live button, so its press has to be turned away here.
        if (app->GetPlayerAge() == 0)
            return;
        // The consent state and the progress are set before SaveMenuChanges, so that one save
        // covers both.
        app->UpdateConsentState();
        app->GetVar("legal_progress")->SetInt32(1);
        SaveMenuChanges();
        // The menu's parent and its "shownTick" are still read after this call, so leaving must
        // not destroy the menu at once.
        LeaveFrontEndMenu(menu);
        Entity* online = CreateOnlineMenu(menu->GetParent());
        TrackConsentPopupEvent(app->GetTrackHandler(), menu->GetVar("shownTick")->GetUint32());
        ShowRulesOverOnlineMenu(online);
    } else if (name == "summary") {
        // A darkening layer anywhere in the tree means that something is open on top, so the menu
        // is not changed beneath it.
        if (root->GetEntityByName("pop_up_darken"))
            return;
        LeaveFrontEndMenu(menu);
        CreateLegalSummaryMenu(menu->GetParent(), false, false);
    } else {
        // The remaining buttons are page links; the result is not needed, as an unknown name has
        // nothing else to do.
        OfferFrontEndPage(menu, name, kLegalPageLinks, std::size(kLegalPageLinks), true);
    }
}

void OnRulesDialogRemoved(Entity* dialog)
{
    // The dialog was made as a child of the online menu, so its parent is the menu to be given
    // back.
    if (Entity* online = dialog ? dialog->GetParent() : nullptr)
        GiveOnlineMenuBack(online);
}
