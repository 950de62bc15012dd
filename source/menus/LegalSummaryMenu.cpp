// The consent menu; see LegalSummaryMenu.h. The FAQ pop-up behind "Support" comes with the HUD's
// pop-up.
#include "source/menus/LegalSummaryMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/CompositeWidgets.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/menus/FrontEndScreen.h"
#include "source/menus/FrontEndWebPages.h"
#include "source/menus/LegalMenu.h"
#include "source/menus/MainMenu.h"
#include "source/menus/OptionsMenu.h"
#include "source/session/GameLogicComponent.h"

#include <algorithm>
#include <iterator>

namespace {

// Shows the data-sharing choice and carries it between the App, the check box and the menu the
// player came from. Ticking the box changes the App's consent state straight away;
// g_consentWhenOpened keeps the earlier state, so Back undoes the change and Accept leaves it
// standing. The menu has three ways in, and the names of its Back and Accept buttons record which
// one was used, so the press handler needs no other state to find the way out. Over a world the
// menu is also registered with the screens over the world, which can have it rebuilt in place.
constexpr uint32_t kConsentButtonColor = 0xCCB887FF;
constexpr uint32_t kConsentBackKey = 500000;

constexpr FrontEndPageLink kConsentPageLinks[] = {
    {"accountFAQ", "Visit the Bramblia FAQ page?", "accountFaqPageURL"},
};

// The consent state when the menu opened; Back puts it back.
uint32_t g_consentWhenOpened = App::kConsentUnset;

// The button names and the way back of each mode.
enum class ConsentMenuMode { InGame, FromOptions, FromLegal };

// One way into the menu with the entity names its two buttons get. The names must differ across
// all rows, because ConsentModeNamed recovers the mode from a name alone.
struct ConsentModeRow {
    ConsentMenuMode mode;
    const char* back;
    const char* apply;
};

// ConsentModeOf picks rows by index, so their order must stay InGame, FromOptions, FromLegal.
constexpr ConsentModeRow kConsentModes[] = {
    {ConsentMenuMode::InGame, "BackGame", "ApplyGame"},
    {ConsentMenuMode::FromOptions, "BackOpt", "ApplyOpt"},
    {ConsentMenuMode::FromLegal, "Back", "Apply"},
};

// Being in a game outranks coming from the options: with both flags set the buttons are "BackGame"
// and "ApplyGame".
const ConsentModeRow& ConsentModeOf(bool fromOptions, bool inGame)
{
    if (inGame)
        return kConsentModes[0];
    return fromOptions ? kConsentModes[1] : kConsentModes[2];
}

// Finds the mode from the name of a pressed button: "ApplyOpt" gives the FromOptions row, and
// comparing with that row's back name then tells Accept from Back. Null for a name that is
// neither.
const ConsentModeRow* ConsentModeNamed(const std::string& name)
{
    for (const ConsentModeRow& row : kConsentModes) {
        if (name == row.back || name == row.apply)
            return &row;
    }
    return nullptr;
}

// Only the two refusing states clear the box. Any other state, also one where the player has not
// answered, shows it ticked.
bool ConsentShownAsGiven(uint32_t state)
{
    return state != App::kConsentDeclined && state != App::kConsentChildUS;
}

Entity* AddConsentText(Entity* content, const char* name, float x, float y, const std::string& text)
{
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 28.0f);
    Entity* box = CreateTextBoxEntity(content, name, {x, y}, {MapXFrom480(434.0f), MapYFrom320(200.0f)}, text, 1.0f);
    SetupTextEntity(box, font, scale);
    return box;
}

void AddLegalSummaryMenuContent(Entity* content, bool fromOptions)
{
    content->RemoveAllEntities();
    App* app = GetExistingApp();
    const float left = app ? app->GetLeftUIOffset() : 0.0f;
    const float x = left + MapXFrom480(5.0f);
    const float gap = MapYFrom320(20.0f);
    Entity* intro = AddConsentText(
        content, "textBox", x, 0.0f,
        "We use different technologies to allow us and our partners to recognize your device and store some "
        "information about your preferences or past actions.\nWe can collect, process and share information to offer "
        "you the best possible experience, for example:\n\n- Improve your game experience\n- Fight against fraud\n- "
        "Debug our games\n- Process online payment\n- Provide supplementary services\n\nTo manage your preferences "
        "in more detail, please review the options below:\n");
    // Each part starts below the measured height of the one before, as the wrapped texts differ in
    // height with font and screen.
    const float y1 = GetSize2DEntity(intro).y + gap;
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 28.0f);
    Entity* box = CreateCheckboxEntity(content, "GDPR_SETTING",
                                       "I accept that Corvane processes my data for its own use\nor shares it with "
                                       "trusted partners for marketing purposes.",
                                       x, y1, app && ConsentShownAsGiven(app->GetConsentState()), font, 1.0f, false);
    // Connected after the box was made with its starting tick, so building the menu does not
    // itself count as an answer.
    box->GetFunction("OnButtonSelected")->sig_function.connect(1, &OnGDPRCheckboxChanged);
    // Measured together with its children, so that the note below clears everything belonging to
    // the box. With a gap of 20 the note follows after 4 units when opened from the options and
    // after 20 otherwise.
    const CL_Rect<float> extent = MeasureEntityAndChildren(box, nullptr, true);
    const float y2 = y1 + (extent.bottom - extent.top) + (fromOptions ? 0.2f * gap : gap);
    const std::string sentence = "If this setting is on, you will receive more relevant information about games and "
                                 "see ads based on your activity and preferences.";
    Entity* note = AddConsentText(content, "", left + 5.0f, y2,
                                  fromOptions ? "Please re-login for this change to take effect.\n\n" + sentence : sentence);
    const float y3 = y2 + GetSize2DEntity(note).y + gap;
    Entity* faq = AddConsentText(content, "textBox3", x, y3, "If you want know more about your account, consult our FAQ:");
    AddFrontEndButton(content, "accountFAQ", "Support", x, y3 + GetSize2DEntity(faq).y + gap, 28.0f,
                      kConsentButtonColor, MapYFrom768(20.0f), &LegalSummaryMenuOnButton);
}

void OnConsentLegendInput(VariantList*) {}

// The frame is not a child of the button but stands beside it, so both have to be shifted: for
// "ApplyOpt" the second part is "BGRectApplyOpt". A missing frame is skipped.
void MoveButtonWithItsFrame(Entity* button, float dx)
{
    for (Entity* part : {button, button->GetParent()->GetEntityByName("BGRect" + button->GetName())}) {
        if (part)
            SetPos2DEntity(part, GetPos2DEntity(part) + CL_Vec2<float>(dx, 0.0f));
    }
}

Entity* BuildLegalSummaryMenu(Entity* parent, bool fromOptions, bool inGame, bool slideIn);

// A new size builds the menu of a world anew in its place, scrolled where the player left it; the
// choice is the App's already, and Back still puts back the state the menu opened with.
void LayOutLegalSummaryMenuAnew(Entity* menu)
{
    Entity* parent = menu->GetParent();
    if (!parent)
        return;
    // The parent and the scroll progress are read first, because the old menu may not be used once
    // it has been removed below.
    Entity* content = menu->GetEntityByName("scroll_child");
    Entity* scroll = content ? content->GetParent() : nullptr;
    const CL_Vec2<float> progress = scroll ? GetScrollProgressEntity(scroll) : CL_Vec2<float>{};
    parent->RemoveEntityByAddress(menu);
    // Calls the builder and not CreateLegalSummaryMenu, which would take the current choice as the
    // state to go back to. It does not slide in, since to the player the menu never left.
    Entity* built = BuildLegalSummaryMenu(parent, true, true, false);
    Entity* builtContent = built ? built->GetEntityByName("scroll_child") : nullptr;
    if (builtContent && builtContent->GetParent())
        SetScrollProgressEntity(builtContent->GetParent(), progress);
}

Entity* BuildLegalSummaryMenu(Entity* parent, bool fromOptions, bool inGame, bool slideIn)
{
    App* app = GetExistingApp();
    if (!app)
        return nullptr;
    const FrontEndScreen screen = CreateFrontEndScreen(parent, "LegalSummaryMenu", true);
    Entity* menu = screen.menu;
    if (!menu)
        return nullptr;
    // Only a menu over a world is registered here; the callback lets it be laid out anew for a new
    // size.
    if (inGame)
        GetScreensOverWorld().Open(OverWorldScreen::kDataSharingMenu, menu, &LayOutLegalSummaryMenuAnew);
    menu->GetFunction("OnLegendInput")->sig_function.connect(1, &OnConsentLegendInput);
    if (Entity* content = screen.scroll->GetScrollChild())
        AddLegalSummaryMenuContent(content, fromOptions);
    // Has to follow the content, whose height sets how far the scroll can go.
    ResizeFrontEndScroll(screen.scroll);
    const ConsentModeRow& mode = ConsentModeOf(fromOptions, inGame);
    const float y = GetScreenHeightF() - MapYFrom320(40.0f);
    const float backX = app->GetLeftUIOffset() + MapXFrom480(25.0f);
    Entity* back = AddFrontEndButton(menu, mode.back, "Back", backX, y, 13.0f, kConsentButtonColor,
                                     MapYFrom768(20.0f), &LegalSummaryMenuOnButton);
    AddHotKeyToButtonEntity(back, kConsentBackKey);
    const float padding = MapYFrom768(20.0f);
    const float applyX = MapXFrom480(2.0f * (GetSize2DEntity(back).x + 20.0f)) + MapXFrom480(5.0f);
    Entity* apply = AddFrontEndButton(menu, mode.apply, "Accept", applyX, y, 13.0f, kConsentButtonColor, padding,
                                      &LegalSummaryMenuOnButton);
    // The place above is reckoned in the small screen's units from a width in pixels, which on a
    // large screen takes the button past the right edge: its frame then stands as far inside the
    // right edge as Back's inside the left one, but never over Back's.
    if (apply && back) {
        // On a screen 1000 wide with Back at 50, an Accept 100 wide and a padding of 10, inside is
        // 850, so Accept ends 50 short of the right edge. With Back also 100 wide, clearOfBack is
        // 170. An Accept placed at 900 is moved by max(850, 170) - 900 = -50. On a narrow screen
        // clearOfBack wins, and the two frames just touch instead of overlapping.
        const float inside = GetScreenWidthF() - backX - GetSize2DEntity(apply).x;
        const float clearOfBack = backX + GetSize2DEntity(back).x + 2.0f * padding;
        if (applyX > inside)
            MoveButtonWithItsFrame(apply, std::max(inside, clearOfBack) - applyX);
    }
    if (slideIn)
        SlideScreenEntity(menu, true, 500, 0);
    return menu;
}

// The menu goes the way its Back or Accept sends it.
void LeaveLegalSummaryMenu(Entity* menu)
{
    // Close is called in every mode, also for a menu that was never registered with Open.
    LeaveFrontEndMenu(menu);
    GetScreensOverWorld().Close(menu);
}

}  // namespace

Entity* CreateLegalSummaryMenu(Entity* parent, bool fromOptions, bool inGame)
{
    App* app = GetExistingApp();
    if (!app)
        return nullptr;
    // Taken before the menu is built, since the check box writes to the App as soon as the player
    // touches it.
    g_consentWhenOpened = app->GetConsentState();
    return BuildLegalSummaryMenu(parent, fromOptions, inGame, true);
}

// Closes the menu as a refusal to change anything: the state from the opening comes back and no
// other menu is opened in its place.
void CloseLegalSummaryMenu(Entity* menu)
{
    if (App* app = GetExistingApp())
        app->SetConsentState(g_consentWhenOpened);
    LeaveLegalSummaryMenu(menu);
}

// Takes effect at once, ahead of Accept, so a menu rebuilt for a new size shows the player's
// latest choice. A missing box counts as "no".
void OnGDPRCheckboxChanged(VariantList* list)
{
    Entity* box = list ? list->Get(1).GetEntity() : nullptr;
    if (App* app = GetExistingApp())
        app->SetConsentAnswer(box && box->GetVar("checked")->GetUint32() != 0);
}

void LegalSummaryMenuOnButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    Entity* root = GetEntityRoot();
    Entity* menu = FrontEndMenuHolding(button, "LegalSummaryMenu");
    App* app = GetExistingApp();
    if (!button || !menu || !app || !root)
        return;
    const std::string name = button->GetName();
    // Links are tried first. A true result ends the press even when the page was not offered
    // because a pop-up is already open.
    if (OfferFrontEndPage(menu, name, kConsentPageLinks, std::size(kConsentPageLinks), true))
        return;
    const ConsentModeRow* mode = ConsentModeNamed(name);
    // Back and Accept wait while a darkening layer is up, so the menu is not swapped beneath
    // whatever is shown on it.
    if (!mode || root->GetEntityByName("pop_up_darken"))
        return;
    // Fetched while this menu is still in place, as the next menu is made under the same parent.
    Entity* parent = menu->GetParent();
    // The next menu stands before this one leaves, so that what this one hid over a world stays away.
    if (mode->mode == ConsentMenuMode::FromLegal)
        CreateLegalMenu(parent);
    else
        CreateOptionsMenu(parent, mode->mode == ConsentMenuMode::FromOptions);
    LeaveLegalSummaryMenu(menu);
    // Whatever was ticked meanwhile is undone, and nothing is sent or stored.
    if (name == mode->back) {
        app->SetConsentState(g_consentWhenOpened);
        return;
    }
    // The accepted state becomes the one to go back to, so a later CloseLegalSummaryMenu cannot
    // undo it.
    g_consentWhenOpened = app->GetConsentState();
    // Only a player in a world has the choice put into the "GDPR" setting and sent from here; in
    // the other modes it stays in the App's consent state. The setting is written before the send.
    if (mode->mode == ConsentMenuMode::InGame) {
        app->GetVar("GDPR")->SetInt32(static_cast<int32_t>(app->GetConsentState()));
        SendGdprSetting();
    }
}
