// The world select menu; see WorldSelectMenu.h.
#include "source/hud/WorldSelectMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/InterpolateComponent.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/gui/TabComponent.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/LoadingMessage.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/WorldSelectMarkup.h"
#include "source/items/PlayerItems.h"
#include "source/menus/OnlineMenu.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ServerProtocolVersion.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr uint32_t kWorldSelectDimColor = 0x0000005A;
constexpr uint32_t kWorldSelectButtonColor = 0xCCB887FF;
constexpr uint32_t kWorldSelectSlideMs = 500;
constexpr uint32_t kValidationDelayMs = 2000;
// A check of a world name the server has not answered in this time is asked again.
constexpr uint32_t kValidationAnswerMs = 5000;
constexpr uint32_t kMusicDelayMs = 200;
constexpr int32_t kHalfRowProtocol = 138;
constexpr int32_t kWorldJoinFistItem = 18;
constexpr int32_t kChildAge = 13;
constexpr const char* kNameTrimSet = " \t\r\n";
constexpr const char* kWorldMenuFTUEMessageName = "WorldMenuFTUEMessage";

std::string g_lastValidatedWorldName;
// The server's answer for g_lastValidatedWorldName.
int32_t g_lastValidatedState = 0;
std::string g_currentWorldNameText;
std::string g_pendingWorldName;
bool g_validationInFlight = false;
uint32_t g_validationDueTick = 0;
uint32_t g_validationAnswerDueTick = 0;

Entity* FindWorldSelectMenu()
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName("WorldSelectMenu") : nullptr;
}

// The menu's own status label, Start button and the Start button's background, looked up each
// time: a server's answer may come after the menu (or the background, made again with every
// status) has gone.
Entity* FindWorldSelectChild(const char* name)
{
    Entity* menu = FindWorldSelectMenu();
    return menu ? menu->GetChildByName(name) : nullptr;
}

bool IsTutorialRestrictedNow()
{
    GameLogicComponent* logic = GetGameLogic();
    return logic && logic->IsTutorialRestricted();
}

// A world name goes into the server's action as the value of a key line: a line break would start a
// key line of its own and a bar a value of its own, so neither is ever sent; nor is another control
// character, which the entry's listener hears as typed (Ctrl+B) though the entry keeps none.
std::string SendableWorldName(const std::string& name)
{
    std::string sendable;
    std::copy_if(name.begin(), name.end(), std::back_inserter(sendable), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte != 0x7F && c != '|';
    });
    return sendable;
}

std::string TrimWorldName(const std::string& text)
{
    return TrimRight(TrimLeft(SendableWorldName(text), kNameTrimSet), kNameTrimSet);
}

std::string InputText(Entity* input)
{
    EntityComponent* entry = input ? input->GetComponentByName("InputTextRender") : nullptr;
    return entry ? entry->GetVar("text")->GetString() : std::string();
}

struct PlatformStatus {
    int32_t platform;
    const char* create;
    const char* enter;
};

constexpr std::array<PlatformStatus, 5> kPlatformStatuses = {{
    {0, "Hit Enter or click 'Create World' to make this world!", "Hit Enter or click 'Create World' to make this world!"},
    {2, "Hit Enter or click 'Create World' to make this world!", "Hit Enter or click 'Create World' to make this world!"},
    {10, "Press 'Y' to make this world!", "Press 'Y' to enter this world!"},
    {11, "Press 'X' to make this world!", "Press 'X' to enter this world!"},
    {12, "Press 'Y' to make this world!", "Press 'Y' to enter this world!"},
}};

std::string PlatformStatusText(bool create)
{
    for (const PlatformStatus& row : kPlatformStatuses) {
        if (row.platform == GetEmulatedPlatformID())
            return create ? row.create : row.enter;
    }
    return create ? "Tap 'Create World' to make this world!" : "Tap 'Create World' to enter this world!";
}

struct WorldStatus {
    std::string text;
    bool create;
};

WorldStatus WorldStatusFor(const std::string& name, int32_t state)
{
    if (ToLowerCaseString(name) == "start")
        return {"Enter a world name to join friends or create your own!", false};
    if (name.empty())
        return {"Enter a unique name to create a new world!", false};
    if (state == -1)
        return {"Invalid world name - please try again!", false};
    if (state == 1)
        return {PlatformStatusText(true), true};
    if (IsTutorialRestrictedNow())
        return {"This world already exists. Try another name!", false};
    return {PlatformStatusText(false), false};
}

Entity* AddWorldSelectTextButton(Entity* menu, const char* name, const char* text, float x, float y, uint32_t font,
                                 float scale)
{
    Entity* button = CreateTextButtonEntity(menu, name, x, y, text);
    if (!button)
        return nullptr;
    SetupTextEntity(button, font, scale);
    button->GetFunction("OnButtonSelected")->sig_function.connect(&WorldSelectOnButton);
    SetTextShadowColorEntity(button, 150);
    return button;
}

// The Start button at `x` on the menu, which covers the window once its slide ends: moved left when
// its caption (a large font on a narrow screen) would reach past the right edge with its box around it.
void PlaceStartButton(Entity* start, float x)
{
    const float right = x + GetSize2DEntity(start).x + MapYFrom768(20.0f);
    SetPos2DEntity(start, {right > GetScreenWidthF() ? x - (right - GetScreenWidthF()) : x, MapYFrom768(630.0f)});
}

Entity* AddStartBackground(Entity* start, float scale, uint32_t font)
{
    return AddBGRectBehindEntity(start, kWorldSelectButtonColor, kWorldSelectButtonColor, MapYFrom768(20.0f), true,
                                 scale, font);
}

void MoveConsoleGrabToTop()
{
    Entity* root = GetEntityRoot();
    Entity* grab = root ? root->GetEntityByName("ConsoleGrab") : nullptr;
    if (!grab)
        return;
    GetInventoryLayout().savedConsoleX = GetPos2DEntity(grab).x;
    AnimatePositionEntity(grab, {GetPos2DEntity(grab).x, 0.0f}, 100, 1, 0);
}

void PlayMenuMusic(const std::string& file)
{
    GetMessageManager()->SendGUIString(MESSAGE_TYPE_PLAY_MUSIC_STREAMED, file, kMusicDelayMs, TIMER_SYSTEM);
}

// Steps 5-11 of the build; false when an element could not be made.
bool BuildWorldSelectElements(Entity* menu)
{
    const float W = GetScreenWidthF();
    const float H = GetScreenHeightF();
    CL_Vec2<float> size = {W, H};
    SetScaleBySizeEntity(menu, &size, false, false);
    if (!CreateRectEntity(menu, {0.0f, 0.0f}, {W, H}, kWorldSelectDimColor))
        return false;
    const CL_Vec2<float> p = MapFrom1024x768(45.0f, 10.0f);
    uint32_t font = 1;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 20.0f);
    App* app = GetExistingApp();
    float h = app->GetFont(static_cast<int>(font))->GetLineHeight(scale);
    if (GetServerProtocolVersion() >= kHalfRowProtocol)
        h *= 0.5f;
    const InventoryLayout& inventoryLayout = GetInventoryLayout();
    const float y0 = inventoryLayout.grabHeight + inventoryLayout.consoleAltY + MapYFrom768(h);
    Entity* label = CreateTextLabelEntity(menu, "name", p.x, y0 + 2.0f, "World Name: ");
    if (!label)
        return false;
    SetupTextEntity(label, font, scale);
    const float w = GetSize2DEntity(label).x;

    std::string initial = app->GetShared()->GetVarWithDefault("lastworld", VariantFromString("START"))->GetString();
    if (initial.starts_with("TUTORIAL_"))
        initial.clear();
    Entity* input = CreateInputTextEntity(menu, "name_input_box", p.x + w + 5.0f, y0, initial, 0.6f * W);
    if (!input)
        return false;
    SetupTextEntity(input, font, scale);
    if (EntityComponent* entry = input->GetComponentByName("InputTextRender")) {
        entry->GetFunction("OnInputChange")->sig_function.connect(&WorldSelectOnNameInputChange);
        entry->GetVar("truncateTextIfNeeded")->SetUint32(1);
        entry->GetVar("borderColor")->SetUint32(0);
        entry->GetVar("filtering")->SetUint32(1);
        entry->GetVar("inputLengthMax")->SetUint32(24);
    }
    menu->GetFunction("OnUpdate")->sig_function.connect(&WorldSelectOnUpdate);
    Entity* inputBox = AddBGRectBehindEntity(input, kWorldSelectButtonColor, kWorldSelectButtonColor, 10.0f, true,
                                             scale, font);
    if (!inputBox)
        return false;
    inputBox->SetName("box_around_name_input_box");

    FitFontToLinesPerScreenHeight(&font, &scale, 9.0f);
    Entity* start = AddWorldSelectTextButton(menu, "Start", "Enter World", MapXFrom1024(600.0f), MapYFrom768(630.0f),
                                             font, scale);
    if (start)
        PlaceStartButton(start, MapXFrom1024(600.0f));
    Entity* startBackground = start ? AddStartBackground(start, scale, font) : nullptr;
    Entity* back =
        AddWorldSelectTextButton(menu, "Back", "Back", MapXFrom1024(100.0f), MapYFrom768(630.0f), font, scale);
    if (!startBackground || !back ||
        !AddBGRectBehindEntity(back, kWorldSelectButtonColor, kWorldSelectButtonColor, MapYFrom768(20.0f), true,
                               scale, font))
        return false;
    AddHotKeyToButtonEntity(start, 13);
    SetButtonRepeatDelayEntity(start, 1000);
    AddHotKeyToButtonEntity(back, 500000);

    FitFontToLinesPerScreenHeight(&font, &scale, 25.0f);
    Entity* status =
        CreateTextLabelEntity(menu, "txtStatus", p.x + w + 5.0f, y0 - MapYFrom768(40.0f), "Enter a unique name to create world");
    if (!status)
        return false;
    SetupTextEntity(status, font, scale);
    return true;
}

void LeaveWorldSelectForFrontEnd(Entity* menu)
{
    App* app = GetExistingApp();
    GameLogicComponent* logic = GetGameLogic();
    const int32_t age = app->GetVar("player_age")->GetInt32();
    g_lastChatTabIndex = 0;
    if (age > kChildAge && age > app->GetPlayerAge())
        app->SetPlayerAge(age);
    app->GetAdManager()->PostMessage1011();
    DisableAllButtonsEntity(menu, true);
    SlideScreenEntity(menu, false, kWorldSelectSlideMs, 0);
    menu->SetName("WorldSelectDeleting");
    GetMessageManager()->CallEntityFunction(menu, kWorldSelectSlideMs, "OnDelete", nullptr, TIMER_SYSTEM);
    TakeSessionInput(SessionInput::kLeft);
    if (ENetClient* connection = app->GetENetClient())
        connection->Disconnect();
    KillConsoleLogParent();
    logic->DestroyWorld(false);
    logic->RemoveTouchHandler();
    logic->m_gdprOnce = 0;
    Entity* root = GetEntityRoot();
    CreateOnlineMenu(root ? root->GetEntityByName("GUI") : nullptr);
    PlayMenuMusic("audio/mp3/theme.mp3");
}

}  // namespace

void SendGameTextAction(const std::string& text)
{
    App* app = GetExistingApp();
    if (ENetClient* connection = app ? app->GetENetClient() : nullptr)
        SendPacket(NET_MESSAGE_GAME_TEXT, text, connection->peer);
}

void ResetWorldSelectValidation()
{
    g_lastValidatedWorldName.clear();
    g_lastValidatedState = 0;
    g_currentWorldNameText.clear();
    g_pendingWorldName.clear();
    g_validationInFlight = false;
    g_validationDueTick = 0;
    g_validationAnswerDueTick = 0;
}

namespace {

Entity* BuildWorldSelectMenu(Entity* parent, const std::string& markup, bool opening);

// A new size builds the menu anew from the mark-up it shows last, with the name the player typed
// and its status as it stood: no slide, and its music goes on. A dialog the server showed over it (laid
// out for the new size already) stays over the new menu, behind its darkening, the menu's buttons off.
ScreensOverWorld::LayOutAnew LayOutWorldSelectAnew(const std::string& markup)
{
    return [markup](Entity* menu) {
        Entity* parent = menu->GetParent();
        const std::string typed = InputText(menu->GetEntityByName("name_input_box"));
        Entity* dialog = menu->GetChildByName("DialogParent");
        if (dialog)
            menu->RemoveEntityByAddress(dialog, false);
        parent->RemoveEntityByAddress(menu, true);
        Entity* built = BuildWorldSelectMenu(parent, markup, false);
        Entity* input = built ? built->GetEntityByName("name_input_box") : nullptr;
        if (EntityComponent* entry = input ? input->GetComponentByName("InputTextRender") : nullptr)
            entry->GetVar("text")->SetString(typed);
        if (built)
            UpdateWorldSelectStatus(typed, 0);
        if (!dialog)
            return;
        if (!built) {
            delete dialog;
            return;
        }
        DisableAllButtonsEntity(built, true);
        if (Entity* fader = built->AddEntity(dialog) ? dialog->GetChildByName("WorldFader") : nullptr)
            SetSize2DEntity(fader, GetScreenSize());
    };
}

Entity* BuildWorldSelectMenu(Entity* parent, const std::string& markup, bool opening)
{
    Entity* root = GetEntityRoot();
    GameLogicComponent* logic = GetGameLogic();
    if (!root || !parent)
        return nullptr;
    Entity* standing = FindWorldSelectMenu();
    // A new menu's root comes first: one its full parent refuses leaves the console as it stood.
    Entity* menu = standing ? nullptr
                            : CreateOverlayEntity(parent, "WorldSelectMenu", "interface/large/generic_menu.hxtex", 0.0f,
                                                  0.0f);
    if (!standing && !menu)
        return nullptr;
    GetScreensOverWorld().Open(OverWorldScreen::kWorldSelect, standing ? standing : menu, LayOutWorldSelectAnew(markup));
    if (!opening && menu) {
        menu->GetFunction("OnLegendInput")->sig_function.connect([](VariantList*) {});
        if (!BuildWorldSelectElements(menu)) {
            menu->TagForDeletion();
            return nullptr;
        }
        WorldSelectMenuParseMarkup(markup);
        return menu->IsTaggedForDeletion() ? nullptr : menu;
    }
    if (logic && logic->ftueBeginningState != 0) {
        MoveConsoleGrabToTop();
        CreateWorldMenuFTUEMessage();
    }
    if (standing) {
        WorldSelectMenuParseMarkup(markup);
        return nullptr;
    }
    // The console comes to its place over the menu, unless the server's hide holds it away.
    if (!GetScreensOverWorld().Hides(kConsolePart))
        RestoreConsoleGrabY();
    menu->GetFunction("OnLegendInput")->sig_function.connect([](VariantList*) {});
    if (!BuildWorldSelectElements(menu)) {
        menu->TagForDeletion();
        return nullptr;
    }
    WorldSelectMenuParseMarkup(markup);
    if (menu->IsTaggedForDeletion())
        return nullptr;
    SlideScreenEntity(menu, true, kWorldSelectSlideMs, 0);
    App* app = GetExistingApp();
    PlayMenuMusic(app && !app->GetChosenMusic().empty() ? app->GetChosenMusic() : "audio/mp3/about_theme.mp3");
    // Each visit asks afresh: a world may have been made since an answer of the last.
    ResetWorldSelectValidation();
    UpdateWorldSelectStatus(InputText(menu->GetEntityByName("name_input_box")), 0);
    return menu;
}

}  // namespace

Entity* CreateWorldSelectMenu(Entity* parent, const std::string& markup)
{
    return BuildWorldSelectMenu(parent, markup, true);
}

void KillWorldSelectMenu()
{
    Entity* menu = FindWorldSelectMenu();
    if (!menu)
        return;
    GetScreensOverWorld().Close(menu);
    DisableAllButtonsEntity(menu, true);
    SlideScreenEntity(menu, false, kWorldSelectSlideMs, 0);
    menu->SetName("WorldSelectDeleting");
    GetMessageManager()->CallEntityFunction(menu, kWorldSelectSlideMs, "OnDelete", nullptr, TIMER_SYSTEM);
    KillWorldMenuFTUEMessage();
}

void UpdateWorldSelectStatus(const std::string& name, int32_t state)
{
    Entity* label = FindWorldSelectChild("txtStatus");
    Entity* start = FindWorldSelectChild("Start");
    if (!label || !start)
        return;
    const WorldStatus status = WorldStatusFor(name, state);
    SetTextEntity(label, status.text);
    // Tagged at once, so lookups find only the new background made below (none when the menu's list
    // refused it: Start then stands without its box).
    KillEntity(FindWorldSelectChild("BGRectStart"), 0, TIMER_SYSTEM);
    if (IsTutorialRestrictedNow()) {
        if (name == g_currentWorldNameText && state == 1)
            EnableAllButtonsEntity(start, true, 0, TIMER_SYSTEM);
        else
            DisableAllButtonsEntity(start, true);
    }
    uint32_t font = 1;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 9.0f);
    SetTextEntity(start, status.create ? "Create World" : "Enter World");
    SetupTextEntity(start, font, scale);
    PlaceStartButton(start, MapXFrom1024(status.create ? 531.0f : 600.0f));
    AddStartBackground(start, scale, font);
}

void RefreshWorldSelectStatus()
{
    Entity* menu = FindWorldSelectMenu();
    if (!menu)
        return;
    if (!IsTutorialRestrictedNow())
        EnableAllButtonsEntity(FindWorldSelectChild("Start"), true, 0, TIMER_SYSTEM);
    UpdateWorldSelectStatus(InputText(menu->GetEntityByName("name_input_box")), 0);
}

void WorldSelectOnNameInputChange(VariantList* list)
{
    Entity* root = GetEntityRoot();
    if (Entity* message = root ? root->GetEntityByName(kWorldMenuFTUEMessageName) : nullptr) {
        MoveConsoleGrabToTop();
        FadeOutEntity(message->GetEntityByName("overlay_up"), true, 300, 0, TIMER_SYSTEM);
        FadeOutEntity(message->GetEntityByName("overlay_down"), true, 300, 0, TIMER_SYSTEM);
    }
    const std::string name = TrimWorldName(list ? list->Get(0).GetString() : std::string());
    g_currentWorldNameText = name;
    if (IsTutorialRestrictedNow())
        DisableAllButtonsEntity(FindWorldSelectChild("Start"), true);
    // Typed back to the name answered last: that answer stands, and a check of a name typed on the
    // way is no longer wanted (left pending, it would be asked, its answer dropped, and asked again).
    if (name == g_lastValidatedWorldName) {
        g_pendingWorldName = name;
        UpdateWorldSelectStatus(name, g_lastValidatedState);
        return;
    }
    SetTextEntity(FindWorldSelectChild("txtStatus"), "Checking.....");
    g_pendingWorldName = name;
    if (name.empty() || ToLowerCaseString(name) == "start") {
        OnWorldValidated(name, -1);
        return;
    }
    g_validationDueTick = GetMessageManager()->GetTick(GetTiming()) + kValidationDelayMs;
}

void WorldSelectOnUpdate(VariantList*)
{
    const uint32_t now = GetMessageManager()->GetTick(GetTiming());
    // An unanswered check holds the next one up only until its deadline: then the name shown is asked
    // (again), its status still "Checking.....".
    if (g_validationInFlight && now >= g_validationAnswerDueTick) {
        LogMessage("No answer to the world name's check within %u ms; asking again", kValidationAnswerMs);
        g_validationInFlight = false;
    }
    if (g_validationInFlight || g_pendingWorldName.empty() || g_pendingWorldName == g_lastValidatedWorldName)
        return;
    if (now < g_validationDueTick)
        return;
    SendValidateWorld(g_pendingWorldName);
}

void SendValidateWorld(const std::string& name)
{
    LogMessage("Validing World Now %s", name.c_str());
    g_validationInFlight = true;
    g_validationAnswerDueTick = GetMessageManager()->GetTick(GetTiming()) + kValidationAnswerMs;
    SendGameTextAction("action|validate_world\nname|" + SendableWorldName(name) + "\n");
}

void OnWorldValidated(const std::string& name, int32_t state)
{
    // Every answer ends the request out: one that describes another name lets the next one go.
    g_validationInFlight = false;
    // The player has typed on since: this answer describes another name. World names are the same
    // in any case, and the server may answer in its own.
    if (ToLowerCaseString(name) != ToLowerCaseString(g_currentWorldNameText)) {
        LogMessage("Dropping the validation of %s: the name is now %s", name.c_str(), g_currentWorldNameText.c_str());
        return;
    }
    g_lastValidatedWorldName = g_currentWorldNameText;
    g_lastValidatedState = state;
    UpdateWorldSelectStatus(name, state);
}

void WorldSelectOnButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    if (!button || !GetEntityRoot() || !GetGameLogic())
        return;
    const std::string name = button->GetName();
    Entity* menu = button->GetParent();
    if (name == "Start") {
        Entity* input = menu ? menu->GetEntityByName("name_input_box") : nullptr;
        if (input && input->GetComponentByName("InputTextRender"))
            WorldSelectEnterWorld(TrimWorldName(InputText(input)));
        return;
    }
    if (name == "Back") {
        if (!IsTutorialRestrictedNow() && menu)
            LeaveWorldSelectForFrontEnd(menu);
        return;
    }
    const std::string world = name.starts_with("button|") ? name.substr(7) : name;
    if (world.find('_') != std::string::npos) {
        SendWorldButton(world);
        return;
    }
    Entity* input = menu ? menu->GetEntityByName("name_input_box") : nullptr;
    if (EntityComponent* entry = input ? input->GetComponentByName("InputTextRender") : nullptr)
        entry->GetVar("text")->SetString(world);
    // The world select's own Start: a leaving online menu's Connect, switched off, has the same name.
    Entity* start = FindWorldSelectChild("Start");
    if (start && !IsButtonDisabledEntity(start))
        WorldSelectEnterWorld(world);
}

void WorldSelectEnterWorld(const std::string& name)
{
    SendJoinWorldRequest(name);
    if (Entity* menu = FindWorldSelectMenu())
        DisableAllButtonsEntity(menu->GetEntityByName("Start"), true);
}

void SendJoinWorldRequest(const std::string& name)
{
    GameLogicComponent* logic = GetGameLogic();
    App* app = GetExistingApp();
    if (!logic || !app)
        return;
    PlayerItems* items = logic->GetPlayerItems();
    if (items->FindItem(kWorldJoinFistItem)) {
        logic->SetSelectedItem(kWorldJoinFistItem);
        items->SetQuickSlot(0, kWorldJoinFistItem);
    }
    std::string remembered;
    for (char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            remembered += c;
    }
    app->GetVar("lastworld")->SetString(remembered);
    SendGameTextAction("action|join_request\nname|" + SendableWorldName(name) + "\ninvitedWorld|0\n");
    ShowLoadingMessage("Entering world");
}

void JoinWorld(std::string name) { SendJoinWorldRequest(name); }

void SendWorldButton(const std::string& name)
{
    SendGameTextAction("action|world_button\nname|" + name + "\n");
    RememberWorldCategory(name);
}

void RememberWorldCategory(const std::string& name)
{
    if (name == "_catselect_")
        return;
    if (App* app = GetExistingApp())
        app->GetVar("last_Category")->SetString(name);
}

void WorldSelectRestoreStart()
{
    Entity* menu = FindWorldSelectMenu();
    Entity* start = menu ? menu->GetEntityByName("Start") : nullptr;
    if (!start)
        return;
    // One named fade, replaced when the server says again that the world could not be entered.
    FadeInEntityNamed(start, true, 300, 0, 1.0f, TIMER_SYSTEM);
    KillLoadingMessage();
    EnableAllButtonsEntity(start, true, 0, TIMER_SYSTEM);
    // The refusal answers the press that asked: the player's next Enter or click, often on a name
    // mended at once, is a new ask, not a doubled press for the repeat delay to swallow.
    EndButtonRepeatDelayEntity(start);
}

void CreateWorldMenuFTUEMessage()
{
    Entity* root = GetEntityRoot();
    GameLogicComponent* logic = GetGameLogic();
    if (!root)
        return;
    const float W = GetScreenWidthF();
    const float H = GetScreenHeightF();
    // Every world select request of the tutorial builds the message. One shown is built again in
    // place, with the newest text, so a server's repeats never stack messages under the root. (It is
    // emptied, not replaced: the root's update walk may be running, and a child of the root
    // destroyed now could be the next one it visits.)
    Entity* message = root->GetEntityByName(kWorldMenuFTUEMessageName);
    if (message) {
        message->RemoveAllEntities();
        SetPos2DEntity(message, {0.0f, 0.0f});
        SetSize2DEntity(message, {W, H});
    } else {
        message = CreateRectEntity(root, {0.0f, 0.0f}, {W, H}, 0);
        if (!message)
            return;
        message->SetName(kWorldMenuFTUEMessageName);
    }
    const char* shadow = "interface/tutorial/tut_shadow-overlay.hxtex";
    Entity* up = CreateOverlayEntity(message, "overlay_up", shadow, 0.0f, 0.0f);
    Entity* down = CreateOverlayEntity(message, "overlay_down", shadow, 0.0f, 0.3f * H);
    const CL_Vec2<float> boxSize = {0.46f * W, 0.175f * H};
    Entity* box = CreateRectEntity(message, {0.33f * W, 0.00875f * H}, boxSize, 0x9F7D27FF);
    Entity* npc = CreateOverlayEntity(message, "dialogImage", "interface/tutorial/tut_npc.hxtex",
                                      0.33f * W - 0.175f * H, 0.008f * H);
    if (!up || !down || !box || !npc) {
        message->TagForDeletion();
        return;
    }
    CL_Vec2<float> upSize = {W, 0.175f * H};
    SetScaleBySizeEntity(up, &upSize, false, false);
    SetOverlayFlipEntity(up, false, true);
    CL_Vec2<float> downSize = {W, 0.7f * H};
    SetScaleBySizeEntity(down, &downSize, false, false);
    SetAlphaEntity(down, 0.8f);
    SetMenuBoxBorder(box, "game/gui_box_white.hxtex", 0xCCB887FF);
    uint32_t font = 1;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, 1.7777778f / (W / H) * 24.0f);
    Entity* text = CreateTextBoxEntity(box, "label", {0.025f * boxSize.x, 0.15f * boxSize.y},
                                       {0.95f * boxSize.x, 0.8f * boxSize.y},
                                       logic ? logic->GetWorldMenuTutorialMessage() : std::string());
    if (!text) {
        message->TagForDeletion();
        return;
    }
    SetupTextEntity(text, font, scale);
    CL_Vec2<float> npcSize = {0.175f * H, 0.175f * H};
    SetScaleBySizeEntity(npc, &npcSize, false, false);
}

void KillWorldMenuFTUEMessage()
{
    Entity* root = GetEntityRoot();
    if (Entity* message = root ? root->GetEntityByName(kWorldMenuFTUEMessageName) : nullptr)
        KillEntity(message, 0, TIMER_SYSTEM);
}
