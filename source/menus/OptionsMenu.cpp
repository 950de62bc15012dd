// The options menu; see OptionsMenu.h. The legal buttons ask before their web page opens; the
// appearance choices are their own file's.
#include "source/menus/OptionsMenu.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/CompositeWidgets.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/ResolutionMenu.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/gui/SliderComponent.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerTribute.h"
#include "source/hud/ChatInput.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/GameMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/TouchControls.h"
#include "source/menus/AppearanceChoices.h"
#include "source/menus/CustomerSupportPage.h"
#include "source/menus/FrontEndScreen.h"
#include "source/menus/FrontEndWebPages.h"
#include "source/menus/HotkeySettingsMenu.h"
#include "source/menus/LegalSummaryMenu.h"
#include "source/menus/MainMenu.h"
#include "source/menus/OptionsSubScreens.h"
#include "source/menus/ParentalMenu.h"
#include "source/menus/PlayerTributeMenu.h"
#include "source/menus/SavedChanges.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr uint32_t kOptionsButtonColor = 0xccb887ff;
constexpr uint32_t kOptionsParentalColor = 0xfbe3a5ff;
constexpr uint32_t kOptionsShadowAlpha = 150;
constexpr uint32_t kOptionsBackKey = 500000;
constexpr uint32_t kOptionsHeaderFont = 1;
constexpr uint32_t kOptionsRebuildDelayMs = 200;
constexpr uint32_t kOptionsSlideMs = 500;

using SliderSlot = void (*)(Variant* changed);

struct OptionsLegalButton {
    const char* name;
    const char* caption;
};

constexpr OptionsLegalButton kOptionsLegalButtons[] = {
    {"support", "Support"}, {"privacy", "Privacy Policy"}, {"terms", "Terms of Use"},
    {"eula", "EULA"},       {"dontsell", "Do Not Sell My Personal Information"},
};

constexpr FrontEndPageLink kOptionsPageLinks[] = {
    {"support", "Visit the Support page?", "supportPageURL"},
    {"terms", "Visit the Terms of Use page?", "termsPageURL"},
    {"privacy", "Visit the Privacy Policy page?", "privacyPageURL"},
    {"dontsell", "Visit the Privacy Policy page?", "privacyPageURL"},
    {"eula", "Visit the EULA page?", "eulaPageURL"},
};

// The rows that keep to the menu's left edge; a button's frame ("BGRect" + its name) moves with it.
constexpr const char* kOptionsLeftRows[] = {
    "title", "DNA ID", "ControllerMenu", "Parental", "player_tribute", "check_fullscreen", "check_chatTimestamp",
    "check_touch", "check_enter", "left_uis_offset", "right_uis_offset", "check_addJump", "check_rememberZoom",
    "HotkeySettings", "ResolutionSettings", "dataSharing", "support", "faq", "privacy", "terms", "eula", "dontsell",
    "Selectaskincolor", "Selectaroleskin", "Selectaroleicon",
};

struct OptionsSliderRow {
    const char* name;
    const char* caption;
    const char* setting;
    SliderSlot slot;
};

constexpr OptionsSliderRow kOptionsSliders[] = {
    {"SfxVolSlider", "SFX volume", "sfx_vol", &OnSfxVolChanged},
    {"MusicVolSlider", "Music volume", "music_vol", &OnMusicVolChanged},
    {"StartVolSlider", "Start Music", "start_vol", &OnStartVolChanged},
    {"GraphicDetailSlider", "Graphic Detail", "graphic_detail", &OnGraphicDetailChanged},
};

// When a check box row is shown.
enum class OptionsCheckCondition { Always, NewerChat, Desktop, OffsetPlatform, NotPlatform2 };

struct OptionsCheckRow {
    const char* name;
    const char* caption;
    const char* setting;
    OptionsCheckCondition condition;
};

constexpr OptionsCheckRow kOptionsChecks[] = {
    {"check_fullscreen", "Fullscreen mode", "fullscreen", OptionsCheckCondition::Always},
    {"check_chatTimestamp", "Disable Timestamps in Chat", "chatTimestamp", OptionsCheckCondition::NewerChat},
    {"check_touch", "Enable touch controls", "touch", OptionsCheckCondition::Desktop},
    {"check_enter", "Allow <ENTER> to default to yes in menus (dangerous!)", "enter", OptionsCheckCondition::Desktop},
    {"left_uis_offset", "Offset Screen Left", "left_uis_offset", OptionsCheckCondition::OffsetPlatform},
    {"right_uis_offset", "Offset Screen Right", "right_uis_offset", OptionsCheckCondition::OffsetPlatform},
    {"check_addJump", "Add jump button to the left too", "addJump", OptionsCheckCondition::NotPlatform2},
    {"check_rememberZoom", "Remember Zoom Through Doors", "rememberZoom", OptionsCheckCondition::Always},
};

bool OptionsCheckShown(OptionsCheckCondition condition)
{
    switch (condition) {
    case OptionsCheckCondition::Always: return true;
    case OptionsCheckCondition::NewerChat: return GetServerProtocolVersion() > 101;
    case OptionsCheckCondition::Desktop: return IsDesktop();
    case OptionsCheckCondition::OffsetPlatform: return GetEmulatedPlatformID() == 1 || GetEmulatedPlatformID() == 4;
    case OptionsCheckCondition::NotPlatform2: return GetEmulatedPlatformID() != 2;
    }
    return false;
}

VariantDB* OptionsSettings()
{
    App* app = GetExistingApp();
    return app ? app->GetShared() : nullptr;
}

float OptionsSettingFloat(const char* name)
{
    VariantDB* settings = OptionsSettings();
    return settings ? settings->GetVarWithDefault(name, VariantFromFloat(0.0f))->GetFloat() : 0.0f;
}

void StoreOptionsFloat(const char* name, Variant* changed)
{
    VariantDB* settings = OptionsSettings();
    const float value = changed && changed->GetType() == kVariantFloat ? changed->GetFloat() : 0.0f;
    if (settings)
        settings->GetVar(name)->SetFloat(value);
}


bool OptionsFromMainMenu(Entity* menu) { return menu && menu->GetVar("FromMainMenu")->GetUint32() != 0; }

// The options of the main menu are laid out anew by a new window themselves, through this listener
// (those of a world by the screens over the world, which keep their place); it goes when the menu
// leaves.
constexpr const char* kNewWindowListener = "OptionsNewWindow";

class OptionsNewWindowListener : public EntityComponent {
public:
    explicit OptionsNewWindowListener(std::function<void()> onNewWindow)
    {
        SetName(kNewWindowListener);
        if (BaseApp* app = GetBaseApp())
            m_connection = app->RecreateSignal.connect(std::move(onNewWindow));
    }

private:
    boost::signals2::scoped_connection m_connection;
};

// Set on a menu sent away, which keeps its name until it goes.
constexpr const char* kLeavingVar = "leaving";

// The menu goes once `delayMs` have passed; a new window meanwhile must not build it again over the
// screen that replaces it.
void DeleteOptionsMenuAfter(Entity* menu, uint32_t delayMs)
{
    // Sliding out under the pointer, it takes no press: a click meant for the screen that follows
    // would change a setting or open a screen of a menu the player has left.
    DisableAllButtonsEntity(menu, true);
    menu->RemoveComponentByName(kNewWindowListener);
    menu->GetVar(kLeavingVar)->SetUint32(1);
    GetMessageManager()->CallEntityFunction(menu, delayMs, "OnDelete", nullptr, TIMER_SYSTEM);
}

// Whether the menu stands to be laid out anew: neither leaving nor replaced.
bool OptionsMenuStays(Entity* menu)
{
    return menu && (GetScreensOverWorld().IsStanding(menu) || menu->GetComponentByName(kNewWindowListener));
}

// The first menu under `at` that was not sent away: one sliding out, its twin built when the options
// were opened again, carries the same name and may stand before it.
Entity* StayingOptionsMenuUnder(Entity* at)
{
    for (Entity* child : at->GetChildren()) {
        if (child->IsTaggedForDeletion())
            continue;
        if (child->GetName() == "OptionsMenu" && child->GetVar(kLeavingVar)->GetUint32() == 0)
            return child;
        if (Entity* found = StayingOptionsMenuUnder(child))
            return found;
    }
    return nullptr;
}

void OnOptionsLegendInput(VariantList*) {}

// The scroll area of the menu's rows; null without one.
Entity* OptionsScroll(Entity* menu)
{
    Entity* content = menu ? menu->GetEntityByName("scroll_child") : nullptr;
    return content ? content->GetParent() : nullptr;
}

// The appearance choices the menu sends or stores when it leaves.
constexpr const char* kOptionsChoiceFlags[] = {"changedSkin", "changedDeath", "changedRespawn", "RoleSkinUpdated",
                                               "RoleIconUpdated"};

// What a menu laid out anew takes over from the one it replaces.
struct KeptOptionsMenu {
    bool fromMainMenu = false;
    CL_Vec2<float> scroll{};
    std::vector<uint32_t> choices;
    KeptOptionsSubScreen subScreen;
};

KeptOptionsMenu KeepOptionsMenu(Entity* menu)
{
    KeptOptionsMenu kept;
    kept.fromMainMenu = OptionsFromMainMenu(menu);
    if (Entity* scroll = OptionsScroll(menu))
        kept.scroll = GetScrollProgressEntity(scroll);
    for (const char* flag : kOptionsChoiceFlags)
        kept.choices.push_back(menu->GetVar(flag)->GetUint32());
    kept.subScreen = KeepOptionsSubScreen(menu);
    return kept;
}

// The menu built anew for the screen's size in its place, at once, where the player left it: scrolled
// as it was, its choices still to be sent, and the screen over it with its boxes.
void LayOutOptionsMenuAnew(Entity* menu)
{
    Entity* parent = menu ? menu->GetParent() : nullptr;
    if (!parent)
        return;
    const KeptOptionsMenu kept = KeepOptionsMenu(menu);
    parent->RemoveEntityByAddress(menu);
    Entity* built = BuildOptionsMenu(parent, kept.fromMainMenu, false);
    if (!built)
        return;
    if (Entity* scroll = OptionsScroll(built))
        SetScrollProgressEntity(scroll, kept.scroll);
    for (size_t i = 0; i < std::size(kOptionsChoiceFlags); ++i)
        built->GetVar(kOptionsChoiceFlags[i])->SetUint32(kept.choices[i]);
    RebuildOptionsSubScreen(built, kept.subScreen);
}

// The player's touch switch: the open menu is laid out anew for it, in its place.
void LayOutOpenOptionsMenuAnew(VariantList*)
{
    Entity* menu = GetOptionsMenu();
    if (!OptionsMenuStays(menu))
        return;
    if (GetScreensOverWorld().IsStanding(menu))
        GetScreensOverWorld().LayOutScreenAnew(menu);
    else
        LayOutOptionsMenuAnew(menu);
}

// The appearance choices of a menu that goes: in a world they go to the server at once; from the main
// menu they wait, stored, for the next world.
void HandOverOptionsChoices(Entity* menu)
{
    if (OptionsFromMainMenu(menu)) {
        VariantDB* settings = OptionsSettings();
        const char* flags[][2] = {{"changedSkin", "sendSkinColor"}, {"RoleSkinUpdated", "sendRoleSkin"},
                                  {"RoleIconUpdated", "sendRoleIcon"}};
        for (const auto& [flag, setting] : flags) {
            if (settings && menu->GetVar(flag)->GetUint32() != 0)
                settings->GetVar(setting)->SetUint32(1);
        }
        return;
    }
    const std::pair<const char*, void (*)()> sends[] = {
        {"changedSkin", &SendSkinColor},     {"changedDeath", &SendDeathAnimation},
        {"changedRespawn", &SendRespawnAnimation}, {"RoleSkinUpdated", &SendRoleSkin},
        {"RoleIconUpdated", &SendRoleIcon}};
    for (const auto& [flag, send] : sends) {
        if (menu->GetVar(flag)->GetUint32() != 0)
            send();
    }
}

// The menu gives its place to a screen that opened beside it (the resolution or data-sharing menu),
// which stands over the world in its stead, and goes once that has slid over it; the menu built again
// on the way back knows nothing of the choices made in this one, so they are handed over now.
void LeaveOptionsForScreen(Entity* menu)
{
    HandOverOptionsChoices(menu);
    GetScreensOverWorld().Close(menu);
    DeleteOptionsMenuAfter(menu, kOptionsSlideMs);
}

// The resolution menu of a world is laid out anew by the screens over the world, in its place.
void OpenResolutionMenuOverWorld(Entity* menu);

void LayOutResolutionMenuAnew(Entity* menu)
{
    Entity* parent = menu->GetParent();
    if (!parent)
        return;
    parent->RemoveEntityByAddress(menu);
    OpenResolutionMenuOverWorld(parent->AddEntity(new ResolutionMenu(false, false)));
}

void OpenResolutionMenuOverWorld(Entity* menu)
{
    if (!menu)
        return;
    menu->DisableRecreate();
    GetScreensOverWorld().Open(OverWorldScreen::kResolutionMenu, menu, &LayOutResolutionMenuAnew);
}

struct OptionsRowExtent {
    float top;
    float bottom;
};

// Where an entity of the content reaches up and down; a slider's knob, centred on its track, half
// its height either way.
OptionsRowExtent OptionsRowExtentOf(Entity* row)
{
    CL_Vec2<float> corner = GetPos2DEntity(row);
    RemoveAlignmentOffset(&corner, row);
    OptionsRowExtent extent{corner.y, corner.y + GetSize2DEntity(row).y};
    if (Entity* knob = row->GetEntityByName("sliderButton")) {
        const float half = 0.5f * GetSize2DEntity(knob).y;
        extent = {std::min(extent.top, corner.y - half), std::max(extent.bottom, corner.y + half)};
    }
    return extent;
}

// Where the rows built so far end.
float OptionsContentBottom(Entity* content)
{
    float bottom = 0.0f;
    for (Entity* row : content->GetChildren())
        bottom = std::max(bottom, OptionsRowExtentOf(row).bottom);
    return bottom;
}

// A slider's captions stand above its track. Where the rows' places would have them reach over the
// row above (the screen's fonts are tall beside its rows), the slider and every row after it move
// down until they clear it. Returns how far the slider moved.
float ClearSliderCaptions(Entity* content, const std::string& name, float freeTop)
{
    Entity* caption = content->GetEntityByName(name + "txt1");
    const float overlap = caption ? freeTop - GetPos2DEntity(caption).y : 0.0f;
    if (overlap <= 0.0f)
        return 0.0f;
    for (const std::string& piece : {name + "sliderBackground", name + "txt1", name + "txt2", name + "txt3", name}) {
        if (Entity* entity = content->GetEntityByName(piece))
            SetPos2DEntity(entity, GetPos2DEntity(entity) + CL_Vec2<float>(0.0f, overlap));
    }
    return overlap;
}

float AddOptionsSliders(Entity* content, float x, float y, float s)
{
    const float gap = MapYFrom320(2.0f);
    float freeTop = OptionsContentBottom(content);
    for (const OptionsSliderRow& row : kOptionsSliders) {
        SliderComponent* slider = CreateSliderEntity(content, x, y, MapXFrom480(360.0f), "interface/slider_button.hxtex",
                                                     "Min", row.caption, "Max", "", 0, "", row.name);
        if (slider) {
            slider->GetVar("progress")->SetFloat(OptionsSettingFloat(row.setting));
            slider->GetVar("progress")->GetChangedSignal()->connect(1, row.slot);
            y += ClearSliderCaptions(content, row.name, freeTop + gap);
            freeTop = OptionsContentBottom(content);
        }
        y += 2.0f * s;
    }
    return y;
}

float AddOptionsChecks(Entity* content, float x, float y, float s)
{
    App* app = GetExistingApp();
    VariantDB* settings = OptionsSettings();
    for (const OptionsCheckRow& row : kOptionsChecks) {
        if (!OptionsCheckShown(row.condition))
            continue;
        bool checked = settings && settings->GetVarWithDefault(row.setting, VariantFromUint32(0))->GetUint32() != 0;
        if (std::string(row.name) == "check_fullscreen" && app)
            checked = app->IsFullscreen();
        Entity* box = CreateCheckboxEntity(content, row.name, row.caption, x, y, checked, 0, 1.0f, false);
        if (!box)
            continue;
        box->GetFunction("OnButtonSelected")->sig_function.connect(1, &OptionsMenuOnButton);
        const CL_Rect<float> extent = MeasureEntityAndChildren(box, nullptr, true);
        y += extent.bottom - extent.top + s;
    }
    return y;
}

void OptionsMenuOnHotkeyButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    Entity* menu = FrontEndMenuHolding(button, "OptionsMenu");
    if (!button || button->GetName() != "HotkeySettings" || !menu)
        return;
    DisableAllButtonsEntity(menu, true);
    CreateHotkeySettingsMenu(menu);
}

// The column of buttons to the other settings screens; returns the y below its last button.
float AddOptionsButtonColumn(Entity* content, float x, float y)
{
    const float gap = MapYFrom320(20.0f);
    Entity* hotkeys = AddFrontEndButton(content, "HotkeySettings", "Edit Hotkeys", x, y, 20.0f, kOptionsButtonColor,
                                        MapYFrom768(20.0f), &OptionsMenuOnHotkeyButton);
    y += gap + GetSize2DEntity(hotkeys).y;
    Entity* resolution = AddFrontEndButton(content, "ResolutionSettings", "Set Custom Resolution", x, y, 20.0f,
                                           kOptionsButtonColor, MapYFrom768(20.0f), &OptionsMenuOnButton);
    App* app = GetExistingApp();
    Entity* menu = content->GetParent() ? content->GetParent()->GetParent() : nullptr;
    Entity* last = resolution;
    if (GetServerProtocolVersion() > 127 && app && app->GetPlayerAge() > 13 && !OptionsFromMainMenu(menu)) {
        y += gap + GetSize2DEntity(resolution).y;
        last = AddFrontEndButton(content, "dataSharing", "Edit Data Sharing Preferences", x, y, 20.0f,
                                 kOptionsButtonColor, MapYFrom768(20.0f), &OptionsMenuOnButton);
    }
    // The legal group, after an extra gap.
    y += gap;
    for (const OptionsLegalButton& row : kOptionsLegalButtons) {
        y += gap + GetSize2DEntity(last).y;
        last = AddFrontEndButton(content, row.name, row.caption, x, y, 20.0f, kOptionsButtonColor, MapYFrom768(20.0f),
                                 &OptionsMenuOnButton);
    }
    return y + GetSize2DEntity(last).y;
}

// The appearance sections below the buttons; the death and respawn animations only in a world of a
// server that offers them.
void AddOptionsAppearance(Entity* content, float x, float y, float s)
{
    float cursorX = x;
    y += s;
    AddSkinColorSection(content, &cursorX, &y, x, s, kOptionsHeaderFont);
    AddRoleSkinSection(content, x, &y, x, s, kOptionsHeaderFont);
    AddRoleIconSection(content, x, &y, x, s, kOptionsHeaderFont);
    GameLogicComponent* logic = GetGameLogic();
    if (!IsExtendedServerProtocol() || !logic || !logic->GetWorld())
        return;
    SendDeathRespawnAnimationsRequest();
    const float row = GetScreenWidthF() / 10.0f;
    y += row + s + MapYFrom320(5.0f);
    AddDeathAnimationSection(content, &cursorX, &y, x, s, kOptionsHeaderFont);
    y += row + s + MapYFrom320(20.0f);
    AddRespawnAnimationSection(content, &cursorX, &y, x, s, kOptionsHeaderFont);
}

float AddOptionsParentalButton(Entity* content, float x, float y, float s)
{
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, IsDesktop() ? 11.0f : 9.0f);
    Entity* button = CreateTextButtonEntity(content, "Parental", x, y, "Personal Settings", false, 0);
    if (!button)
        return y;
    button->GetFunction("OnButtonSelected")->sig_function.connect(1, &OptionsMenuOnButton);
    SetTextShadowColorEntity(button, kOptionsShadowAlpha);
    SetupTextEntity(button, font, scale);
    ClearTouchPaddingEntity(button);
    AddBGRectBehindEntity(button, kOptionsParentalColor, kOptionsParentalColor, MapXFrom1024(5.0f), true, scale, font);
    return y + GetSize2DEntity(button).y + s;
}

// Only while connected to a server that announced tribute data.
float AddOptionsTributeButton(Entity* content, float x, float y, float s)
{
    App* app = GetExistingApp();
    const PlayerTribute* tribute = GetPlayerTribute();
    if (!app || !app->GetENetClient() || !app->GetENetClient()->peer || !tribute || tribute->hash == 0)
        return y;
    Entity* button = AddFrontEndButton(content, "player_tribute", "Player Tribute", x, y, IsDesktop() ? 11.0f : 9.0f,
                                       kOptionsParentalColor, MapXFrom1024(5.0f), &OptionsMenuOnButton);
    return button ? y + GetSize2DEntity(button).y + 2.0f * s : y;
}

void BuildOptionsMenuContent(Entity* content)
{
    content->RemoveAllEntities();
    App* app = GetExistingApp();
    const float s = MapYFrom320(20.0f);
    const float x = (app ? app->GetLeftUIOffset() : 0.0f) + MapXFrom480(5.0f);
    float y = 0.0f;
    Entity* title = CreateTextLabelEntity(content, "title", x, 0.0f, "Options");
    SetupTextEntity(title, 1, 0.0f);
    y += GetSize2DEntity(title).y;
    CreateTextLabelEntity(content, "DNA ID", x, y, "CorServices Profile ID: " + GetVolumeSerialString());
    y += s;
    y = AddOptionsParentalButton(content, x, y, s);
    y = AddOptionsTributeButton(content, x, y, s);
    y = AddOptionsSliders(content, x, y, s);
    y = AddOptionsChecks(content, x, y, s);
    y = AddOptionsButtonColumn(content, x, y);
    AddOptionsAppearance(content, x, y, s);
}

// The rows the scroll area shows when it opens are whole: its lower edge, just above the Back
// button, moves up above the first row it would cut through, which is a scroll away instead.
void EndOptionsScrollAboveACutRow(Scroll* scroll)
{
    Entity* content = scroll->GetScrollChild();
    const CL_Vec2<float> size = GetSize2DEntity(scroll);
    float bottom = size.y;
    for (bool moved = true; moved && content;) {
        moved = false;
        for (Entity* row : content->GetChildren()) {
            const OptionsRowExtent extent = OptionsRowExtentOf(row);
            if (extent.top < bottom && extent.bottom > bottom) {
                bottom = extent.top;
                moved = true;
            }
        }
    }
    // A row taller than half the area is cut rather than left out.
    if (bottom >= 0.5f * size.y)
        SetSize2DEntity(scroll, {size.x, bottom});
}

void StoreOptionsCheck(Entity* box, const char* setting)
{
    if (VariantDB* settings = OptionsSettings())
        settings->GetVar(setting)->SetUint32(box->GetVar("checked")->GetUint32() != 0 ? 1 : 0);
}

void LeaveOptionsMenu(Entity* menu)
{
    // Sliding away, it stands over the world no more: the panels come back.
    GetScreensOverWorld().Close(menu);
    SlideScreenEntity(menu, false, kOptionsSlideMs, 0);
    DeleteOptionsMenuAfter(menu, kOptionsSlideMs);
    HandOverOptionsChoices(menu);
    if (OptionsFromMainMenu(menu))
        CreateMainMenu(menu->GetParent());
    SaveMenuChanges();
}

}  // namespace

Entity* GetOptionsMenu()
{
    Entity* root = GetEntityRoot();
    return root ? StayingOptionsMenuUnder(root) : nullptr;
}

void CloseOptionsMenu(Entity* menu)
{
    if (menu)
        LeaveOptionsMenu(menu);
}

Entity* CreateOptionsMenu(Entity* parent, bool fromMainMenu) { return BuildOptionsMenu(parent, fromMainMenu, true); }

Entity* BuildOptionsMenu(Entity* parent, bool fromMainMenu, bool slideIn)
{
    if (!parent)
        return nullptr;
    KillConsoleInput(false);
    const FrontEndScreen screen = CreateFrontEndScreen(parent, "OptionsMenu", true);
    Entity* menu = screen.menu;
    if (!menu)
        return nullptr;
    menu->GetFunction("OnLegendInput")->sig_function.connect(1, &OnOptionsLegendInput);
    menu->GetVar("FromMainMenu")->SetUint32(fromMainMenu ? 1 : 0);
    // A new window lays the menu out anew in its place; in a world the screens over the world keep
    // that place among them.
    if (fromMainMenu)
        menu->AddComponent(std::make_unique<OptionsNewWindowListener>([menu] { LayOutOptionsMenuAnew(menu); }));
    else
        GetScreensOverWorld().Open(OverWorldScreen::kOptionsMenu, menu, &LayOutOptionsMenuAnew);
    menu->GetFunction("LaunchCSTSPage")->sig_function.connect([](VariantList*) { LaunchCustomerSupportPage(); });
    if (Entity* content = screen.scroll->GetScrollChild())
        BuildOptionsMenuContent(content);

    App* app = GetExistingApp();
    Entity* back = AddFrontEndButton(menu, "Back", "Back", MapXFrom480(25.0f) + (app ? app->GetLeftUIOffset() : 0.0f),
                                     GetScreenHeightF() - MapYFrom320(40.0f), 13.0f, kOptionsButtonColor,
                                     MapYFrom768(20.0f), &OptionsMenuOnButton);
    AddHotKeyToButtonEntity(back, kOptionsBackKey);
    SetButtonStyleEntity(back, 1);
    EndOptionsScrollAboveACutRow(screen.scroll);
    ResizeFrontEndScroll(screen.scroll);
    if (slideIn)
        SlideScreenEntity(menu, true, kOptionsSlideMs, 0);
    return menu;
}

void OptionsMenuOnButton(VariantList* list)
{
    Entity* entity = list ? list->Get(1).GetEntity() : nullptr;
    if (!entity)
        return;
    const std::string name = entity->GetName();
    LogMessage("Clicked %s entity at %s", name.c_str(), list->Get(1).Print().c_str());
    Entity* menu = FrontEndMenuHolding(entity, "OptionsMenu");
    App* app = GetExistingApp();
    if (!menu || !app)
        return;
    const bool checked = entity->GetVar("checked")->GetUint32() != 0;
    if (name == "left_uis_offset" || name == "right_uis_offset") {
        // The relayout moves the box; a bounce still running would fight the move.
        entity->RemoveComponentByName("ic_bob");
        if (name == "left_uis_offset")
            app->SetLeftUIOffset(checked ? 1 : 0);
        else
            app->SetRightUIOffset(checked ? 1 : 0);
        StoreOptionsCheck(entity, name.c_str());
        SetCheckboxEntity(entity, checked, true);
    } else if (name == "check_touch") {
        StoreOptionsCheck(entity, "touch");
        LogMessage("Toggling touch");
        GetMessageManager()->CallStaticFunction(&LayOutOpenOptionsMenuAnew, kOptionsRebuildDelayMs, nullptr,
                                                TIMER_SYSTEM);
        // The in-game menu lays its panels out afresh for the touch controls.
        guiResetRequested = true;
    } else if (name == "check_enter") {
        StoreOptionsCheck(entity, "enter");
        LogMessage("Toggling enter");
    } else if (name == "check_addJump") {
        StoreOptionsCheck(entity, "addJump");
        ApplyJumpButtonSetting();
    } else if (name == "check_rememberZoom") {
        StoreOptionsCheck(entity, "rememberZoom");
    } else if (name == "check_chatTimestamp") {
        if (GetServerProtocolVersion() >= 102)
            StoreOptionsCheck(entity, "chatTimestamp");
    } else if (name == "check_fullscreen") {
        // The new window lays the menu out anew, as any new size does.
        app->SetFullscreen(checked);
    } else if (name == "ResolutionSettings") {
        DisableAllButtonsEntity(menu, true);
        Entity* parent = menu->GetParent();
        Entity* resolution = parent ? parent->AddEntity(new ResolutionMenu(OptionsFromMainMenu(menu), true)) : nullptr;
        if (!OptionsFromMainMenu(menu))
            OpenResolutionMenuOverWorld(resolution);
        LeaveOptionsForScreen(menu);
    } else if (name == "Parental") {
        const bool locked = !app->GetShared()->GetVarWithDefault("parentalpass", VariantFromString(""))->GetString().empty();
        DisableAllButtonsEntity(menu, true);
        if (locked)
            CreateParentalVerifyMenu(menu);
        else
            CreateParentalMenu(menu);
    } else if (name == "dataSharing" || name == "privacysettings") {
        DisableAllButtonsEntity(menu, true);
        CreateLegalSummaryMenu(menu->GetParent(), true, name == "dataSharing" && !OptionsFromMainMenu(menu));
        LeaveOptionsForScreen(menu);
    } else if (name == "player_tribute") {
        DisableAllButtonsEntity(menu, true);
        CreatePlayerTributeMenu(menu);
    } else if (name == "Back") {
        LeaveOptionsMenu(menu);
    } else if (!OfferFrontEndPage(menu, name, kOptionsPageLinks, std::size(kOptionsPageLinks), false)) {
        OnAppearanceEntryChosen(entity, menu);
    }
}

void OnSfxVolChanged(Variant* changed)
{
    StoreOptionsFloat("sfx_vol", changed);
    if (AudioManager* audio = GetAudioManager())
        audio->effectsVolume = OptionsSettingFloat("sfx_vol");
}

void OnMusicVolChanged(Variant* changed)
{
    StoreOptionsFloat("music_vol", changed);
    if (AudioManager* audio = GetAudioManager())
        audio->SetMusicVolume(OptionsSettingFloat("music_vol"));
}

void OnStartVolChanged(Variant* changed)
{
    StoreOptionsFloat("start_vol", changed);
    if (AudioManager* audio = GetAudioManager()) {
        audio->startMusicFactor = OptionsSettingFloat("start_vol");
        audio->SetMusicVolume(OptionsSettingFloat("music_vol"));
    }
}

void OnGraphicDetailChanged(Variant* changed)
{
    StoreOptionsFloat("graphic_detail", changed);
    if (App* app = GetExistingApp())
        app->SetGraphicDetail(OptionsSettingFloat("graphic_detail"));
}

void ReturnToOptionsMenu(VariantList* list)
{
    const bool fromMainMenu = list && list->Get(0).GetType() == kVariantUint32 && list->Get(0).GetUint32() != 0;
    Entity* root = GetEntityRoot();
    Entity* gui = root ? root->GetEntityByName("GUI") : nullptr;
    if (!gui) {
        LogMessage("Error find main menu");
        return;
    }
    BuildOptionsMenu(gui, fromMainMenu, true);
    // The options stand over the world again in the resolution menu's stead.
    if (Entity* resolution = GetScreensOverWorld().Find(OverWorldScreen::kResolutionMenu))
        GetScreensOverWorld().Close(resolution);
}

void LeaveResolutionMenuOverWorld(Entity* menu)
{
    GetScreensOverWorld().Close(menu);
    if (auto* resolution = dynamic_cast<ResolutionMenu*>(menu))
        resolution->SlideAway();
}

void RelayoutOptionsMenu()
{
    Entity* menu = GetOptionsMenu();
    Entity* content = menu ? menu->GetEntityByName("scroll_child") : nullptr;
    App* app = GetExistingApp();
    if (!content || !app)
        return;
    const float left = app->GetLeftUIOffset();
    const float x = MapXFrom480(5.0f) + left;
    const auto moveRow = [](Entity* parent, const std::string& name, float rowX) {
        Entity* row = parent->GetEntityByName(name);
        if (!row)
            return;
        const float shift = rowX - GetPos2DEntity(row).x;
        SetPos2DEntity(row, GetPos2DEntity(row) + CL_Vec2<float>(shift, 0.0f));
        if (Entity* frame = row->GetParent() ? row->GetParent()->GetEntityByName("BGRect" + name) : nullptr)
            SetPos2DEntity(frame, GetPos2DEntity(frame) + CL_Vec2<float>(shift, 0.0f));
    };
    for (const char* name : kOptionsLeftRows)
        moveRow(content, name, x);
    for (const OptionsSliderRow& row : kOptionsSliders) {
        if (Entity* slider = content->GetEntityByName(row.name))
            SetSliderPositionEntity(slider, x);
    }
    moveRow(menu, "Back", MapXFrom480(25.0f) + left);
    RelayoutAppearanceGrids(content, x);
}
