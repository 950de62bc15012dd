// The personal settings menus; see ParentalMenu.h. The password typed into them is hashed at once
// (ParentalPassword.h) and the platform's text-input buffer is emptied when they close.
#include "source/menus/ParentalMenu.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/CompositeWidgets.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/platform/TextInput.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/menus/FrontEndScreen.h"
#include "source/menus/OptionsMenu.h"
#include "source/menus/OptionsSubScreens.h"
#include "source/menus/ParentalPassword.h"
#include "source/menus/SavedChanges.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"

namespace {

// Builds the personal settings screen and its password question from one shared frame, and carries
// out their buttons. CreateParentalScreen makes the scroll, lets a fill function add the rows,
// then adds Cancel and OK with the screen's handler. Nothing is stored while the player edits: OK
// reads the entries and check boxes back from the entities by name, and SaveParentalChoices writes
// them to the app, tells the server when logged on, and saves. A correct answer to the question
// closes it and opens the settings in its place. The options menu below keeps its buttons disabled
// until CloseParentalScreen is told to go back to it.
constexpr uint32_t kParentalButtonColor = 0xCCB887FF;
constexpr uint32_t kParentalBackKey = 500000;
constexpr uint32_t kParentalMessageMs = 1500;
constexpr uint32_t kParentalNotSetMessageMs = 4000;
constexpr const char* kParentalPasswordNotSetText =
    "Changes saved, but the password was `4not set``:\nthis computer gave no random numbers for it.";
// Serves both as the length of the slide and as the delay before the closed screen is deleted, so
// the screen is not removed in mid-slide.
constexpr uint32_t kParentalSlideMs = 500;
constexpr uint32_t kClientFlagNoIap = 0x8;

// A check box of the parental menu: a "Client" flag, or a setting of its own when `flag` is 0.
struct ParentalCheckRow {
    // The entity's name too: OK finds the box again by it, and ParentalCheckShown tests it.
    const char* name;
    const char* caption;
    uint32_t flag;
    const char* setting;
};

// Shown from top to bottom in this order. A row with a flag also needs that flag in
// kParentalFlagOrder, or its box would appear but OK would not apply it; a row with a setting
// needs no entry there.
constexpr ParentalCheckRow kParentalChecks[] = {
    {"check_swear", "Filter inappropriate language", 0, "swearFilter"},
    {"check_broadcasts", "Disable public broadcast messages", 0x20, nullptr},
    {"check_friends", "Show chat only from friends", 0, "onlyFriendsChat"},
    {"check_no_friend_add", "Disable adding friends", 0x2, nullptr},
    {"check_no_guild_add", "Disable guild invites", 0x40, nullptr},
    {"check_no_guild_flag", "Disable guild flag", 0x80, nullptr},
    {"check_hide_signs", "Disable player text on signs and bulletin boards", 0x4, nullptr},
    {"disable_billboard", "Disable Billboard", 0x100, nullptr},
    {"use_store_classic", "Use classic store categories", 0x200, nullptr},
    {"check_hide_iap", "Disable In App Purchase options", kClientFlagNoIap, nullptr},
};

// The order in which OK applies the flags.
constexpr uint32_t kParentalFlagOrder[] = {0x2, 0x40, 0x80, 0x4, 0x100, 0x200, kClientFlagNoIap, 0x20};

float ParentalLeft()
{
    App* app = GetExistingApp();
    return (app ? app->GetLeftUIOffset() : 0.0f) + MapXFrom480(5.0f);
}

// A missing menu, entry or component reads as an empty string, which a caller cannot tell from an
// entry left blank.
std::string ParentalInputText(Entity* menu, const char* name)
{
    Entity* input = menu ? menu->GetEntityByName(name) : nullptr;
    EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr;
    return render ? render->GetVar("text")->GetString() : std::string();
}

Entity* AddParentalPasswordRow(Entity* content, const char* labelName, const char* labelText, float x, float y)
{
    Entity* label = CreateTextLabelEntity(content, labelName, x, y, labelText);
    // The entry's name follows from the label's: "pass2_label" gives "pass2", and any other label
    // gives "pass1", which is the entry both screens read the password from.
    const std::string inputName = std::string(labelName) == "pass2_label" ? "pass2" : "pass1";
    // The entry begins where the label's measured width ends, so a longer caption pushes it to the
    // right.
    Entity* input = CreateInputTextEntity(content, inputName, x + GetSize2DEntity(label).x, y, "", MapXFrom1024(280.0f));
    if (EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr) {
        render->GetVar("inputLengthMax")->SetUint32(18);
        render->GetVar("inputType")->SetUint32(3);
        render->GetVar("filtering")->SetUint32(1);
        render->GetVar("visualStyle")->SetUint32(1);
    }
    return input;
}

// The language filter's box needs an age above 13: at 13 it is hidden, at 14 it is shown. Without
// its box OK leaves the setting as it was.
bool ParentalCheckShown(const ParentalCheckRow& row)
{
    App* app = GetExistingApp();
    return std::string(row.name) != "check_swear" || (app && app->GetPlayerAge() > 13);
}

bool ParentalCheckInitial(const ParentalCheckRow& row)
{
    App* app = GetExistingApp();
    if (!app)
        return false;
    // A setting that was never saved counts as 0, so its box starts unticked.
    if (row.setting)
        return app->GetShared()->GetVarWithDefault(row.setting, VariantFromUint32(0))->GetUint32() != 0;
    return app->HasClientFlag(row.flag);
}

// Returns the y at which the next row may start: heading height + gap + note height + gap. The
// note's measured height is used, so a longer text moves the rows below it down.
float AddParentalTitleAndNote(Entity* content, const char* title, const char* note)
{
    const float x = ParentalLeft();
    const float gap = MapYFrom320(20.0f);
    Entity* heading = CreateTextLabelEntity(content, "title", x, 0.0f, title);
    SetupTextEntity(heading, 1, 0.0f);
    float y = GetSize2DEntity(heading).y + gap;
    Entity* box = CreateTextBoxEntity(content, "", {x, y}, {MapXFrom480(434.0f), MapYFrom320(200.0f)}, note, 1.0f);
    return y + GetSize2DEntity(box).y + gap;
}

void AddParentalMenuContent(Entity* content)
{
    const float x = ParentalLeft();
    const float gap = MapYFrom320(20.0f);
    float y = AddParentalTitleAndNote(content, "Personal Settings",
                                      "`6Set a password below and it will be required to access this menu. Leave "
                                      "blank for no password.\n");
    AddParentalPasswordRow(content, "pass1_label", "`5Personal Settings`` Password: ", x, y);
    y += MapYFrom768(90.0f);
    AddParentalPasswordRow(content, "pass2_label", "Password confirmation: ", x, y);
    y += MapYFrom768(90.0f);
    for (const ParentalCheckRow& row : kParentalChecks) {
        if (!ParentalCheckShown(row))
            continue;
        Entity* box = CreateCheckboxEntity(content, row.name, row.caption, x, y, ParentalCheckInitial(row), 0, 1.0f, false);
        if (!box)
            continue;
        // A click on a check box reaches the same handler as the buttons, but its name is neither
        // "Back" nor "OK", so the click is only logged; the tick is read when OK is pressed.
        box->GetFunction("OnButtonSelected")->sig_function.connect(1, &ParentalMenuOnButton);
        // Measured together with its children, so that a box taking more height pushes the next
        // row down by as much.
        const CL_Rect<float> extent = MeasureEntityAndChildren(box, nullptr, true);
        y += extent.bottom - extent.top + gap;
    }
    GameLogicComponent* logic = GetGameLogic();
    // Shown only for a secured account, and only when the server's protocol version is 35 or
    // higher.
    if (logic && logic->m_hasAccountID && logic->m_accountSecured && GetServerProtocolVersion() >= 35) {
        uint32_t font = 0;
        float scale = 1.0f;
        FitFontToLinesPerScreenHeight(&font, &scale, 20.0f);
        SetupTextEntity(CreateTextLabelEntity(content, "", x, y, "Advanced Account Protection Enabled"), font, scale);
    }
}

void AddParentalVerifyMenuContent(Entity* content)
{
    const float y = AddParentalTitleAndNote(content, "Personal Settings Verify",
                                            "`6A `5Personal Settings`` password has been set. I hope you know it!");
    AddParentalPasswordRow(content, "pass1_label", "`5Personal Settings`` Password: ", ParentalLeft(), y);
}

Entity* AddParentalButton(Entity* menu, const char* name, const char* caption, float x, void (*handler)(VariantList*))
{
    Entity* button = AddFrontEndButton(menu, name, caption, x, GetScreenHeightF() - MapYFrom320(40.0f), 13.0f,
                                       kParentalButtonColor, MapYFrom768(20.0f), handler);
    SetButtonStyleEntity(button, 1);
    return button;
}

void OnParentalLegendInput(VariantList*) {}

// The shared frame of both screens; returns null when the front-end screen could not be made.
// `handler` gets both buttons and tells them apart by entity name, so the button captioned
// "Cancel" arrives as "Back".
Entity* CreateParentalScreen(Entity* parent, const char* name, bool fingerTracking, void (*fill)(Entity*),
                             void (*handler)(VariantList*))
{
    const FrontEndScreen screen = CreateFrontEndScreen(parent, name, fingerTracking);
    Entity* menu = screen.menu;
    if (!menu)
        return nullptr;
    menu->GetFunction("OnLegendInput")->sig_function.connect(1, &OnParentalLegendInput);
    if (Entity* content = screen.scroll->GetScrollChild())
        fill(content);
    // Has to follow `fill`, as the scroll is sized for the rows it now holds.
    ResizeFrontEndScroll(screen.scroll);
    // Takes the margin off again to get the bare interface offset; Cancel then stands at 5 and OK
    // at 250 of the 480-wide layout.
    const float left = ParentalLeft() - MapXFrom480(5.0f);
    AddHotKeyToButtonEntity(AddParentalButton(menu, "Back", "Cancel", left + MapXFrom480(5.0f), handler), kParentalBackKey);
    AddParentalButton(menu, "OK", "OK", left + MapXFrom480(250.0f), handler);
    SlideScreenVerticalEntity(menu, true, kParentalSlideMs, 0);
    return menu;
}

// Slides the screen out downwards; the options menu below gets its buttons back.
void CloseParentalScreen(Entity* menu, bool backToOptions)
{
    SetTextInputBuffer(std::string());
    // The entity lives on while it slides, so it is marked first; otherwise a new window during
    // the slide would build it again.
    MarkOptionsSubScreenClosing(menu);
    SlideScreenVerticalEntity(menu, false, kParentalSlideMs, 0);
    GetMessageManager()->CallEntityFunction(menu, kParentalSlideMs, "OnDelete", nullptr, TIMER_SYSTEM);
    // The password question stops here after a correct answer: the settings screen opens over the
    // same options menu, whose buttons must stay disabled.
    if (!backToOptions)
        return;
    // The options menu it was opened over, not another of the name still sliding away.
    Entity* options = FrontEndMenuHolding(menu->GetParent(), "OptionsMenu");
    if (!options)
        return;
    EnableAllButtonsEntity(options, true, 100, TIMER_SYSTEM);
    // The options list goes back to its start.
    SetScrollProgressEntity(options->GetEntityByName("scroll"), {0.0f, 0.0f});
}

void SaveParentalChoices(Entity* menu)
{
    App* app = GetExistingApp();
    if (!app)
        return;
    const std::string password = ParentalInputText(menu, "pass1");
    const std::string hashed = HashParentalPassword(password);
    // Without the system's random bytes no password can be kept: the one set before stays.
    const bool passwordKept = password.empty() || !hashed.empty();
    // Three cases: a blank password stores an empty string, which removes the lock; a hashed one
    // replaces the old; a password that could not be hashed (not blank, hash empty) leaves the
    // stored one untouched. The check boxes are applied in all three.
    if (passwordKept)
        app->GetVar("parentalpass")->SetString(hashed);
    for (uint32_t flag : kParentalFlagOrder) {
        // For this consent state the purchase flag is left as it is, whatever its box shows.
        if (flag == kClientFlagNoIap && app->GetConsentState() == App::kConsentChildUS)
            continue;
        // Rows with a setting have flag 0, which is not in the order list, so they never match
        // here; the loop after this one handles them.
        for (const ParentalCheckRow& row : kParentalChecks) {
            Entity* box = row.flag == flag ? menu->GetEntityByName(row.name) : nullptr;
            if (box)
                app->SetClientFlag(flag, box->GetVar("checked")->GetUint32() != 0);
        }
    }
    for (const ParentalCheckRow& row : kParentalChecks) {
        Entity* box = row.setting ? menu->GetEntityByName(row.name) : nullptr;
        if (box)
            app->GetVar(row.setting)->SetUint32(box->GetVar("checked")->GetUint32() != 0 ? 1 : 0);
    }
    // Comes after the settings are written, because the two calls are given no values from here.
    ENetClient* connection = app->GetENetClient();
    if (connection && connection->IsLoggedOn()) {
        SendSwearFilterSetting();
        SendOnlyFriendsChat();
    }
    // When the save reports failure none of the messages below is shown; the caller closes the
    // screen all the same.
    if (!SaveMenuChanges())
        return;
    if (!passwordKept)
        ShowTextMessage(kParentalPasswordNotSetText, kParentalNotSetMessageMs, 0);
    else
        ShowTextMessage(password.empty() ? "Changes saved. (no password active)" : "Changes saved. (password active)",
                        kParentalMessageMs, 0);
}

Entity* PressedParentalEntity(VariantList* list)
{
    Entity* entity = list ? list->Get(1).GetEntity() : nullptr;
    if (entity)
        LogMessage("Clicked %s entity at %s", entity->GetName().c_str(), list->Get(0).Print().c_str());
    return entity;
}

}  // namespace

Entity* CreateParentalMenu(Entity* parent)
{
    return CreateParentalScreen(parent, "ParentalMenu", false, &AddParentalMenuContent, &ParentalMenuOnButton);
}

Entity* CreateParentalVerifyMenu(Entity* parent)
{
    return CreateParentalScreen(parent, "ParentalVerifyMenu", true, &AddParentalVerifyMenuContent,
                                &ParentalVerifyMenuOnButton);
}

void ParentalMenuOnButton(VariantList* list)
{
    Entity* entity = PressedParentalEntity(list);
    Entity* menu = FrontEndMenuHolding(entity, "ParentalMenu");
    if (!entity || !menu)
        return;
    const std::string name = entity->GetName();
    if (name == "Back") {
        ShowTextMessage("Changes `4not saved``", kParentalMessageMs, 0);
        CloseParentalScreen(menu, true);
    } else if (name == "OK") {
        // On a mismatch nothing is saved and the screen stays open with its entries. Two blank
        // entries do match, so OK with both empty clears a password set earlier.
        if (ParentalInputText(menu, "pass1") != ParentalInputText(menu, "pass2")) {
            ShowTextMessage("Your `5Personal Settings`` passwords don't match!", kParentalMessageMs, 0);
            return;
        }
        SaveParentalChoices(menu);
        CloseParentalScreen(menu, true);
    }
}

void ParentalVerifyMenuOnButton(VariantList* list)
{
    Entity* entity = PressedParentalEntity(list);
    Entity* menu = FrontEndMenuHolding(entity, "ParentalVerifyMenu");
    App* app = GetExistingApp();
    if (!entity || !menu || !app)
        return;
    const std::string name = entity->GetName();
    if (name == "Back") {
        CloseParentalScreen(menu, true);
    } else if (name == "OK") {
        AudioManager* audio = GetAudioManager();
        // A wrong answer leaves the question open for another try.
        if (!VerifyParentalPassword(app->GetVar("parentalpass")->GetString(), ParentalInputText(menu, "pass1"))) {
            ShowTextMessage("`4ACCESS DENIED!``", kParentalMessageMs, 0);
            if (audio)
                audio->Play("audio/use_lock2.wav");
            return;
        }
        ShowTextMessage("`2ACCESS GRANTED!``", kParentalMessageMs, 0);
        if (audio)
            audio->Play("audio/secret.wav");
        CloseParentalScreen(menu, false);
        // `menu` can still be used after its close, since its deletion waits for the slide. The
        // new screen goes under the same parent, the options menu.
        CreateParentalMenu(menu->GetParent());
    }
}
