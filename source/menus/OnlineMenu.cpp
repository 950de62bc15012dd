// The online (login) menu; see OnlineMenu.h. The password is kept sealed (App::SetSecureString),
// never logged, and the text-input buffer that held it is emptied when the menu leaves. A password
// that cannot be sealed still logs on for this run, and the player is told it is not remembered:
// on the console at the Connect that found it out, and on the menu while it lasts. The player's own
// Connect with the account ticked and its name or password empty sends nothing and says what to
// enter under that field, until something is typed there.
#include "source/menus/OnlineMenu.h"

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
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/platform/TextInput.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/menus/MainMenu.h"
#include "source/menus/SavedChanges.h"
#include "source/session/ChatLineFormat.h"
#include "source/session/ENetClient.h"
#include "source/session/LogonFlow.h"

#include <cctype>

namespace {

constexpr uint32_t kOnlineButtonColor = 0xccb887ff;
constexpr uint32_t kOnlineShadowAlpha = 150;
constexpr uint32_t kOnlineBackKey = 500000;
constexpr uint32_t kOnlineEnterInputType = 55;
constexpr int32_t kYoungestNameEditor = 14;

constexpr const char* kOnlineHelpText =
    "Enter your name, then click `wConnect`` to go online.\n\nAn optional `$BramID`` lets you play on multiple "
    "devices without losing your stuff.  To get one, `$Connect`` without one, then choose the `$Get BramID`` "
    "option from the pause menu.  It's free!";

constexpr const char* kOnlineBetaText = "`4Beta server active.  Press Back to change to normal.";

constexpr const char* kPasswordSetting = "tankid_password";
constexpr const char* kPasswordNotRememberedText =
    "`4Your password could not be remembered on this computer:`` it is used until you quit, then you will need to "
    "type it again.";
constexpr const char* kPasswordNotRememberedShortText = "`4This password is not remembered after you quit.``";

// The account's fields, in the menu's order, each with the word shown under it when a Connect finds
// it empty: such a log-on is not sent, as the server could only refuse it.
struct AccountField {
    const char* input;
    const char* word;
};
constexpr AccountField kAccountFields[] = {
    {"tankid_name", "`4Enter your BramID.``"},
    {"tankid_password", "`4Enter your password.``"},
};
constexpr const char* kEmptyFieldWordName = "account_field_empty";
// The variable of that word naming the field it is about.
constexpr const char* kEmptyFieldWordFor = "field";

// The name field's length: a player who edits the suggested name can type it back.
constexpr size_t kNameFieldLength = 10;

// Two random name parts, as the server's chat names them, the part drawn second first; the second
// is drawn among the parts that fit the field beside the first.
std::string RandomGuestName()
{
    const std::string first = GetRandomNamePart();
    return GetRandomNamePartOfAtMost(kNameFieldLength - first.size()) + first;
}

// Every step reads and changes the menu its input belongs to: while one menu slides out as the next
// slides in, both stand under the GUI with the same names.
std::string InputText(Entity* menu, const std::string& name)
{
    Entity* input = menu->GetEntityByName(name);
    EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr;
    return render ? render->GetVar("text")->GetString() : std::string();
}

struct OnlineMenuLayout {
    float x0 = 0.0f;
    uint32_t font = 0;
    float scale = 1.0f;
};

// The font of the menu's texts and fields.
void FitOnlineMenuFont(uint32_t* font, float* scale)
{
    FitFontToLinesPerScreenHeight(font, scale, 18.0f);
}

// A short note in smaller letters under the field whose label is `label`.
Entity* AddNoteUnderField(Entity* menu, Entity* label, const std::string& name, const std::string& text)
{
    if (!label)
        return nullptr;
    uint32_t font = 0;
    float scale = 1.0f;
    FitOnlineMenuFont(&font, &scale);
    const CL_Vec2<float> at = GetPos2DEntity(label);
    // The label stands 2 pixels below its field's top.
    Entity* note = CreateTextLabelEntity(menu, name, at.x, at.y - 2.0f + MapYFrom768(45.0f), text);
    SetupTextEntity(note, font, scale * 0.7f);
    return note;
}

// With the account box ticked, the first account field left empty gets its word under it (in place of
// the word of an earlier Connect) and the answer is false; true when the log-on may go.
bool AccountFieldsFilled(Entity* menu)
{
    menu->RemoveEntitiesByNameNow(kEmptyFieldWordName);
    Entity* check = menu->GetEntityByName("check_tankid");
    if (!check || check->GetVar("checked")->GetUint32() == 0)
        return true;
    for (const AccountField& field : kAccountFields) {
        Entity* input = menu->GetEntityByName(field.input);
        EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr;
        if (!render || !render->GetVar("text")->GetString().empty())
            continue;
        if (Entity* note = AddNoteUnderField(menu, menu->GetEntityByName(std::string(field.input) + "_label"),
                                             kEmptyFieldWordName, field.word))
            note->GetVar(kEmptyFieldWordFor)->SetString(field.input);
        return false;
    }
    return true;
}

// The word under an account field of `menu` goes once the player has typed or pasted something into it.
void DropWordOnceFieldTyped(Entity* menu, const char* input, VariantList* list)
{
    Entity* word = menu->GetEntityByName(kEmptyFieldWordName);
    if (word && list && !list->Get(0).GetString().empty() && word->GetVar(kEmptyFieldWordFor)->GetString() == input)
        menu->RemoveEntitiesByNameNow(kEmptyFieldWordName);
}

// The player's own Connect on `menu`, by its button or Enter: not with an account field left empty.
void ConnectAsThePlayerAsked(Entity* menu)
{
    if (menu && !AccountFieldsFilled(menu))
        return;
    OnlineMenuOnConnect(menu);
}

Entity* AddOnlineInput(Entity* menu, const OnlineMenuLayout& layout, const std::string& labelName,
                       const std::string& labelText, const std::string& inputName, float x, float y,
                       const std::string& text, uint32_t maxLength)
{
    Entity* label = CreateTextLabelEntity(menu, labelName, x, y + 2.0f, labelText);
    SetupTextEntity(label, layout.font, layout.scale);
    Entity* input = CreateInputTextEntity(menu, inputName, x + GetSize2DEntity(label).x, y, text,
                                          MapXFrom1024(280.0f), 0.0f);
    SetupTextEntity(input, layout.font, layout.scale);
    if (EntityComponent* render = input->GetComponentByName("InputTextRender"))
        render->GetVar("inputLengthMax")->SetUint32(maxLength);
    return input;
}

void SetAccountInputStyle(Entity* input, bool masked)
{
    EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr;
    if (!render)
        return;
    render->GetVar("inputType")->SetUint32(3);
    render->GetVar("filtering")->SetUint32(1);
    if (masked)
        render->GetVar("visualStyle")->SetUint32(1);
}

Entity* AddOnlineButton(Entity* menu, const std::string& name, const std::string& caption, float x, float y)
{
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 9.0f);
    Entity* button = CreateTextButtonEntity(menu, name, x, y, caption, false, 0);
    button->GetFunction("OnButtonSelected")->sig_function.connect(1, &OnlineMenuOnButton);
    SetupTextEntity(button, font, scale);
    AddBGRectBehindEntity(button, kOnlineButtonColor, kOnlineButtonColor, MapYFrom768(20.0f), true, scale, font);
    SetTextShadowColorEntity(button, kOnlineShadowAlpha);
    return button;
}

void OnlineMenuOnInput(Entity* menu, VariantList* list)
{
    // The type is stored as an integer: read as a float it is never 55, and Enter connected nobody.
    if (list && GetInputMessageType(list) == kOnlineEnterInputType)
        ConnectAsThePlayerAsked(menu);
}

// Copies the fields of `menu` into the settings and writes "save.dat"; true when the password typed
// could not be sealed and the player has not been told so for this same password.
bool StoreOnlineMenuFields(Entity* menu)
{
    App* app = GetExistingApp();
    if (!app)
        return false;
    VariantDB* settings = app->GetShared();
    std::string name = InputText(menu, "name_input_box_online");
    if (name.empty())
        name = RandomGuestName();
    settings->GetVar("name")->SetString(StripNonAlphanumeric(name));
    Entity* check = menu->GetEntityByName("check_tankid");
    settings->GetVar("tankid_checkbox")->SetUint32(check && check->GetVar("checked")->GetUint32() != 0 ? 1 : 0);
    settings->GetVar("tankid_name")->SetString(InputText(menu, "tankid_name"));
    const std::string password = InputText(menu, kPasswordSetting);
    // The menu said so already when it showed this same password as kept for this run only.
    const bool toldBefore =
        app->IsSecureStringThisRunOnly(kPasswordSetting) && app->GetSecureString(kPasswordSetting) == password;
    const bool notRemembered = !app->SetSecureString(kPasswordSetting, password) && !password.empty() && !toldBefore;
    // The platform's text-input buffer may still hold the typed password.
    SetTextInputBuffer(std::string());
    SaveMenuChanges();
    return notRemembered;
}

}  // namespace

std::string StripNonAlphanumeric(const std::string& text)
{
    std::string kept;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            kept += c;
    }
    return kept;
}

Entity* CreateOnlineMenu(Entity* parent)
{
    if (!parent)
        return nullptr;
    GetMessageManager()->RemoveMessagesByName("OnReconnect", GetTiming());
    App* app = GetExistingApp();
    VariantDB* settings = app ? app->GetShared() : nullptr;
    Entity* menu = CreateOverlayEntity(parent, "OnlineMenu", "interface/large/generic_menu.hxtex", 0.0f, 0.0f);
    if (!menu)
        return nullptr;
    CL_Vec2<float> screen = GetScreenSize();
    SetScaleBySizeEntity(menu, &screen, false, false);

    OnlineMenuLayout layout;
    const CL_Vec2<float> origin = MapFrom1024x768(45.0f, 10.0f);
    layout.x0 = origin.x;
    FitOnlineMenuFont(&layout.font, &layout.scale);
    const CL_Vec2<float> boxSize = MapFrom1024x768(921.6f, 234.0f);
    float y = origin.y + MapYFrom768(40.0f);
    Entity* top = CreateTextBoxEntity(menu, "text", {layout.x0, y}, boxSize, "", layout.scale);
    y += GetSize2DEntity(top).y + MapYFrom768(40.0f);

    const std::string savedName =
        settings ? settings->GetVarWithDefault("name", VariantFromString(RandomGuestName()))->GetString() : "";
    AddOnlineInput(menu, layout, "name", "Name: ", "name_input_box_online", layout.x0, y, savedName,
                   static_cast<uint32_t>(kNameFieldLength));

    const float x1 = MapXFrom1024(512.0f);
    const bool account = settings && settings->GetVarWithDefault("tankid_checkbox", VariantFromUint32(0))->GetUint32() != 0;
    Entity* check = CreateCheckboxEntity(menu, "check_tankid", "I have a `$BramID``", x1, y, account, layout.font,
                                         layout.scale, false);
    check->GetFunction("OnButtonSelected")->sig_function.connect(1, &OnlineMenuOnButton);

    y += MapYFrom768(88.0f);
    const std::string accountName =
        settings ? settings->GetVarWithDefault("tankid_name", VariantFromString(""))->GetString() : "";
    SetAccountInputStyle(AddOnlineInput(menu, layout, "tankid_name_label", "BramID: ", "tankid_name", x1, y,
                                        accountName, 64),
                         false);
    y += MapYFrom768(80.0f);
    const std::string password = app ? app->GetSecureString(kPasswordSetting) : std::string();
    SetAccountInputStyle(AddOnlineInput(menu, layout, "tankid_password_label", "Password: ", kPasswordSetting, x1,
                                        y, password, 18),
                         true);
    for (const AccountField& field : kAccountFields) {
        Entity* input = menu->GetEntityByName(field.input);
        if (EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr)
            render->GetFunction("OnInputChange")->sig_function.connect(
                [menu, name = field.input](VariantList* list) { DropWordOnceFieldTyped(menu, name, list); });
    }
    if (app && app->IsSecureStringThisRunOnly(kPasswordSetting) && !password.empty())
        AddNoteUnderField(menu, menu->GetEntityByName("tankid_password_label"), "password_not_remembered",
                          kPasswordNotRememberedShortText);
    y += MapYFrom768(90.0f);
    CreateTextBoxEntity(menu, "text", {layout.x0, y}, boxSize, kOnlineHelpText, layout.scale);

    AddOnlineButton(menu, "Start", "Connect", MapXFrom1024(600.0f), MapYFrom768(630.0f));
    Entity* back = AddOnlineButton(menu, "Back", "Back", MapXFrom1024(100.0f), MapYFrom768(630.0f));
    if (app && (app->IsBetaMode() || app->IsBeta2Mode())) {
        if (Entity* beta = CreateTextLabelEntity(menu, "BetaText", 10.0f, 10.0f, kOnlineBetaText))
            BobEntity(beta, 3.0f, 0, 1000);
    }
    UpdateOnlineMenuFields(menu);
    AddHotKeyToButtonEntity(back, kOnlineBackKey);
    SlideScreenEntity(menu, true, 500, 0);
    menu->GetFunction("OnInput")->sig_function.connect(
        1, [menu](VariantList* list) { OnlineMenuOnInput(menu, list); });
    return menu;
}

void UpdateOnlineMenuFields(Entity* menu)
{
    if (!menu)
        return;
    Entity* check = menu->GetEntityByName("check_tankid");
    const bool account = check && check->GetVar("checked")->GetUint32() != 0;
    App* app = GetExistingApp();
    const bool young = app && app->GetPlayerAge() < kYoungestNameEditor;
    for (const char* name : {"tankid_name_label", "tankid_name", "tankid_password_label", "tankid_password"})
        SetAllComponentsDisabledEntity(menu->GetEntityByName(name), !account);
    for (const char* name : {"name_input_box_online", "name"})
        SetAllComponentsDisabledEntity(menu->GetEntityByName(name), account || young);
}

void SaveOnlineMenuSettings(Entity* menu)
{
    if (menu)
        StoreOnlineMenuFields(menu);
}

void OnlineMenuOnButton(VariantList* list)
{
    Entity* entity = list ? list->Get(1).GetEntity() : nullptr;
    if (!entity)
        return;
    const std::string name = entity->GetName();
    Entity* menu = entity->GetParent();
    if (name == "Start") {
        ConnectAsThePlayerAsked(menu);
    } else if (name == "Back") {
        SaveOnlineMenuSettings(menu);
        LeaveFrontEndMenu(menu);
        CreateMainMenu(menu ? menu->GetParent() : nullptr);
        // Back ends beta mode until the server sets it again.
        if (App* app = GetExistingApp()) {
            app->SetBetaMode(false);
            app->SetBeta2Mode(false);
            app->SetUseBetaFiles(false);
        }
    } else if (name == "check_tankid") {
        // A word about an account field is out of place once the box changes.
        if (menu)
            menu->RemoveEntitiesByNameNow(kEmptyFieldWordName);
        UpdateOnlineMenuFields(menu);
    }
}

void OnlineMenuOnConnect(Entity* menu)
{
    if (!menu) {
        LogMsgWithLocation("ERROR", "OnlineMenuOnConnect", __LINE__, "pOnlineMenu != nullptr");
        return;
    }
    const bool passwordNotRemembered = StoreOnlineMenuFields(menu);
    LeaveFrontEndMenu(menu);
    App* app = GetExistingApp();
    if (app && app->GetENetClient())
        app->GetENetClient()->reconnectFlag = 0;
    BeginConnection();
    // After the connection's start, which makes the console anew.
    if (passwordNotRemembered)
        ConsoleLogAddText(kPasswordNotRememberedText);
}
