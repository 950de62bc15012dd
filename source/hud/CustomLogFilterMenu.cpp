// The custom log filter menu; see CustomLogFilterMenu.h.
#include "source/hud/CustomLogFilterMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/CompositeWidgets.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/gui/TabComponent.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ChatTabs.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/menus/SavedChanges.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/ChatFilterFlags.h"

#include <string>

namespace {

// Runs the chat filter panel from opening to closing. Opening puts a darkening and the panel under
// the root as siblings, registers the panel with the screens-over-world list together with a
// re-layout callback, and then fills it. Filling copies the App's chat flags into g_filterRecord.
// From then on a box press writes its flag straight to the App, so Cancel has to write the record
// back, while OK has nothing left to collect and closes before it saves and sends. Panel and
// darkening are found by name, so both names must stay unique under the root.
constexpr const char* kFilterDarkenName = "custom_filter_darken";
constexpr const char* kFilterMenuName = "CustomLogFilterMenu";
constexpr const char* kFilterIconFile = "interface/large/chat_settings.hxtex";
constexpr uint32_t kFilterPanelFill = 0x9F7D27A0;
constexpr uint32_t kFilterPanelBorder = 0xCCB887FF;
constexpr uint32_t kFilterCancelColor = 0x04CCFDFF;
constexpr uint32_t kFilterOkColor = 0xCCB887FF;
constexpr uint32_t kFilterShadowColor = 150;
constexpr uint32_t kFilterBackKey = 500000;
constexpr int32_t kCustomChatTabIndex = 4;
constexpr float kFilterLinesPerScreen = 10.6f;
// Category bit 1 (global lines) follows the global box, which keeps its own state in bit 2.
constexpr uint32_t kGlobalCategoryBit = 1;

struct FilterBox {
    const char* name;
    const char* label;
    uint32_t bit;
};

// A row's index is also its slot in g_filterRecord, so the table may not grow past that array's
// six entries. Row 0 must stay the global box, because SetFilterBit and RestoreFilterRecord treat
// it apart. The order is that of the boxes on screen, not of the bits: 128 comes before 64.
constexpr FilterBox kFilterBoxes[] = {
    {"check_global", "Global Messages (Broadcasts,etc.)", 2},
    {"check_world", "World Messages (Local Chat, etc.)", 4},
    {"check_private", "Private Messages", 16},
    {"check_friend", "Friend Messages", 32},
    {"check_guild", "Guild Messages", 128},
    {"check_gameplay", "Game/System Messages", 64},
};

// Holds 1 or 0 for each box. Filling the menu overwrites it from the App's flags, so code that
// refills an open menu has to keep a copy.
std::array<int32_t, 6> g_filterRecord{};

// Matches 1024 x 600 in either orientation. Such a screen gets the scales and the icon size of a
// non-tablet, even where IsTabletSize() is true.
bool IsSmallTabletScreen()
{
    const int W = GetScreenWidth();
    const int H = GetScreenHeight();
    return (W == 1024 && H == 600) || (W == 600 && H == 1024);
}

// Landscape only, and 1920 wide counts only with exactly 1080 high: 1920 x 1200 fails both tests,
// 2048 x 1536 passes the second.
bool IsLargeFilterScreen()
{
    const int W = GetScreenWidth();
    const int H = GetScreenHeight();
    return (W == 1920 && H == 1080) || (W >= 2000 && H >= 1080);
}

bool IsTabletFilterScreen() { return IsTabletSize() && !IsSmallTabletScreen(); }

// The exact opposite of the tablet test, so one of the first two scale rows applies on any screen
// and the scales never stay at zero.
bool IsOtherFilterScreen() { return !IsTabletFilterScreen(); }

struct FilterScaleRow {
    bool (*applies)();
    CustomLogFilterScales scales;
};

// Later rows win.
constexpr FilterScaleRow kFilterScaleRows[] = {
    {&IsTabletFilterScreen, {0.85f, 0.5f, 0.6f}},
    {&IsOtherFilterScreen, {0.55f, 0.4f, 0.5f}},
    {&IsLargeFilterScreen, {1.3f, 0.75f, 0.8f}},
};

Entity* FindFilterEntity(const char* name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

// Measures with the children, since the fill moves its y position on by this height and would
// overlap the next row if a label were left out.
float BoxHeight(Entity* entity)
{
    const CL_Rect<float> extent = MeasureEntityAndChildren(entity, nullptr, true);
    return extent.bottom - extent.top;
}

float BoxWidth(Entity* entity)
{
    const CL_Rect<float> extent = MeasureEntityAndChildren(entity, nullptr, true);
    return extent.right - extent.left;
}

Entity* AddFilterIcon(Entity* menu, float left)
{
    Entity* icon =
        CreateOverlayButtonEntity(menu, "Settings", kFilterIconFile, left - MapXFrom480(40.0f), MapYFrom768(5.0f));
    if (!icon)
        return nullptr;
    ClearTouchPaddingEntity(icon);
    // The sheet's frames are 32 x 32; the icon is frame (0, 0).
    if (EntityComponent* overlay = icon->GetComponentByName("OverlayRender")) {
        VariantList frameSize;
        frameSize.Get(0).SetUint32(32);
        frameSize.Get(1).SetUint32(32);
        overlay->GetFunction("SetupAnimBySize")->Call(&frameSize);
    }
    // Larger screens bring the icon to 64 x 64; elsewhere it keeps the size its 32 x 32 frame
    // gives it.
    if ((IsLargeFilterScreen() || IsTabletSize()) && !IsSmallTabletScreen()) {
        CL_Vec2<float> size(64.0f, 64.0f);
        SetScaleBySizeEntity(icon, &size, true, true);
    }
    return icon;
}

// `name` serves both as the caption and as the entity name that OnCustomLogFilterButton compares,
// so changing the text of "OK" or "Cancel" here means changing it there too.
Entity* AddFilterButton(Entity* menu, const char* name, float x, float y, float scale, uint32_t color)
{
    Entity* button = CreateTextButtonEntity(menu, name, x, y, name);
    if (!button)
        return nullptr;
    SetupTextEntity(button, 1, scale);
    button->GetFunction("OnButtonSelected")->sig_function.connect(&OnCustomLogFilterButton);
    SetButtonStyleEntity(button, 1);
    AddBGRectBehindEntity(button, color, color, MapXFrom1024(10.0f), true, 1.0f, 0);
    SetTextShadowColorEntity(button, kFilterShadowColor);
    AddHotKeyToButtonEntity(button, kFilterBackKey);
    return button;
}

void SetFilterBit(uint32_t bit, bool on)
{
    App* app = GetExistingApp();
    if (!app)
        return;
    app->SetClientChatFlag(bit, on);
    // The global box stands for two flags: ticking it sets bits 2 and 1, unticking it clears both.
    // The other boxes change their own bit alone.
    if (bit == kFilterBoxes[0].bit)
        app->SetClientChatFlag(kGlobalCategoryBit, on);
}

void RestoreFilterRecord()
{
    ApplyChatFilterChecks(g_filterRecord);
    // The record has no slot for bit 1, so it is derived from slot 0. Without this, a Cancel after
    // the global box was changed would leave bit 1 at the changed state.
    if (App* app = GetExistingApp())
        app->SetClientChatFlag(kGlobalCategoryBit, g_filterRecord[0] != 0);
}

}  // namespace

CustomLogFilterScales GetCustomLogFilterScales()
{
    CustomLogFilterScales scales{};
    // Goes through all rows without stopping at a match. At 1920 x 1080 the tablet or the other
    // row is taken first, and the large row then replaces it, which ends in a box scale of 1.3.
    for (const FilterScaleRow& row : kFilterScaleRows) {
        if (row.applies())
            scales = row.scales;
    }
    return scales;
}

const std::array<int32_t, 6>& GetCustomLogFilterRecord() { return g_filterRecord; }

namespace {

CL_Vec2<float> FilterMenuPlace()
{
    const bool fullHd = GetScreenWidth() == 1920 && GetScreenHeight() == 1080;
    // The quarter-width start belongs to the half-width panel that both the opening and the
    // re-layout use: 0.25 + 0.5 leaves a quarter free on the right. Changing one of them moves the
    // panel off centre.
    return {MapXFrom1024(0.0f) + 0.25f * GetScreenWidthF(), MapYFrom768(0.0f) + MapYFrom768(fullHd ? 10.0f : 40.0f)};
}

// A new size lays the menu out anew with the boxes as the player left them; Cancel still goes back to
// the choices the menu opened with.
void LayOutCustomLogFilterMenuAnew(Entity* menu)
{
    // The refill below reads the current flags into the record. If the menu opened with friend
    // messages on and the player has unticked them, the refill records 0; putting the copy back
    // makes it 1 again, so Cancel still turns them on.
    const std::array<int32_t, 6> opened = g_filterRecord;
    // The old parts go first, as the refill adds a whole new set under the same names and the
    // button handler looks boxes up by name.
    menu->RemoveAllEntities();
    SetPos2DEntity(menu, FilterMenuPlace());
    SetSize2DEntity(menu, {0.5f * GetScreenWidthF(), 0.5f * GetScreenHeightF()});
    CreateCustomLogFilterMenu(menu);
    g_filterRecord = opened;
    // The darkening lies outside the panel, so its overlay has to be fitted to the new screen
    // separately.
    if (Entity* darken = FindFilterEntity(kFilterDarkenName)) {
        if (Entity* overlay = darken->GetEntityByName("black_overlay"))
            SetSize2DEntity(overlay, GetScreenSize());
    }
}

}  // namespace

Entity* OpenCustomLogFilterMenu()
{
    Entity* root = GetEntityRoot();
    // The darkening marks the menu as open. Closing keeps it for its 100 ms fade, so a call during
    // that time returns null as well.
    if (!root || root->GetEntityByName(kFilterDarkenName))
        return nullptr;
    const float W = GetScreenWidthF();
    const float H = GetScreenHeightF();
    const CL_Vec2<float> pos = FilterMenuPlace();

    Entity* darken = root->AddEntity(new Entity(kFilterDarkenName));
    if (!darken)
        return nullptr;
    FadeScreenEntity(darken, 0.0f, 0.8f, 400, false);
    // Makes the darkening take touches, so they do not reach what lies behind it.
    darken->AddComponent(CreateTouchHandlerArcadeComponent());

    Entity* menu = CreateRectEntity(root, pos, {0.5f * W, 0.5f * H}, 0, 0);
    if (!menu) {
        // A darkening left behind would block the screen and also make later calls believe the
        // menu is open.
        darken->TagForDeletion();
        return nullptr;
    }
    // The name has to be set here, since the button handler and the closing find the panel by it.
    menu->SetName(kFilterMenuName);
    // Only a menu that stands takes the panels away.
    GetScreensOverWorld().Open(OverWorldScreen::kLogFilterMenu, menu, &LayOutCustomLogFilterMenuAnew);
    CreateCustomLogFilterMenu(menu);
    return menu;
}

// Stacks the parts from top to bottom with y as the running position. A part that could not be
// created takes no height, and the rest still follows. Without an App there are no flags to show,
// and the panel stays empty.
void CreateCustomLogFilterMenu(Entity* menu)
{
    App* app = GetExistingApp();
    if (!menu || !app)
        return;
    const CustomLogFilterScales scales = GetCustomLogFilterScales();
    const float left = MapXFrom1024(90.0f);
    const float gap = MapYFrom320(10.0f);
    const float indent = MapXFrom480(20.0f);
    const CL_Vec2<float> textBox(MapXFrom1024(400.0f), MapYFrom768(50.0f));

    Entity* icon = AddFilterIcon(menu, left);
    // The title starts to the right of the icon, or at the left margin when there is no icon.
    const float iconRight = icon ? GetPos2DEntity(icon).x + BoxWidth(icon) : left;
    const float titleScale = ClampFontScaleToLinesPerScreenHeight(1, scales.text, kFilterLinesPerScreen);
    Entity* title = CreateTextBoxEntity(menu, "Title", {iconRight + MapXFrom1024(16.0f), 0.0f}, textBox,
                                        "Custom Chat Settings", titleScale);
    SetupTextEntity(title, 1, titleScale);
    float y = (title ? BoxHeight(title) : 0.0f) + gap;
    // The description is set 0.2 below the title's scale before clamping: 0.5 gives 0.3 on a
    // tablet, 0.75 gives 0.55 on a large screen.
    const float descScale = ClampFontScaleToLinesPerScreenHeight(1, scales.text - 0.2f, kFilterLinesPerScreen);
    Entity* desc = CreateTextBoxEntity(
        menu, "Desc", {left - indent, y}, textBox,
        "Select the content to be shown on the Custom tab in your chat - everything is active by default", descScale);
    SetupTextEntity(desc, 1, descScale);
    y += (desc ? BoxHeight(desc) : 0.0f) + gap;

    for (size_t i = 0; i < std::size(kFilterBoxes); ++i) {
        const FilterBox& row = kFilterBoxes[i];
        const bool checked = app->HasClientChatFlag(row.bit);
        Entity* box = CreateCheckboxEntity(menu, row.name, row.label, left - indent, y, checked, 0, scales.box, false);
        // Recorded before the null check, so Cancel restores this flag even if its box could not
        // be made.
        g_filterRecord[i] = checked ? 1 : 0;
        if (!box)
            continue;
        SetAlignmentEntity(box, 0);
        box->GetFunction("OnButtonSelected")->sig_function.connect(&OnCustomLogFilterButton);
        SetButtonStyleEntity(box, 1);
        y += BoxHeight(box);
    }
    Entity* cancel = AddFilterButton(menu, "Cancel", left - indent, y, scales.button, kFilterCancelColor);
    // OK shares Cancel's row, 250 (of 1024) further right, and is placed from the left margin if
    // Cancel is missing.
    AddFilterButton(menu, "OK", (cancel ? GetPos2DEntity(cancel).x : left - indent) + MapXFrom1024(250.0f), y,
                    scales.button, kFilterOkColor);
    // Comes last because the background is sized around the children that exist at this point.
    AddBGRectAroundChildren(menu, kFilterPanelFill, kFilterPanelBorder, MapXFrom1024(15.0f), false);
    // Runs on every fill, including a re-layout, so the last chat tab is then index 4 whatever it
    // was before.
    g_lastChatTabIndex = kCustomChatTabIndex;
}

void OnCustomLogFilterButton(VariantList* list)
{
    Entity* pressed = list ? list->Get(1).GetEntity() : nullptr;
    Entity* menu = FindFilterEntity(kFilterMenuName);
    if (!pressed || !menu)
        return;
    const std::string name = pressed->GetName();
    for (const FilterBox& row : kFilterBoxes) {
        if (name == row.name) {
            // The flag is set from the box's state instead of being toggled, so box and flag
            // cannot drift apart.
            SetFilterBit(row.bit, IsCheckboxChecked(menu->GetEntityByName(row.name)));
            return;
        }
    }
    if (name == "Cancel") {
        // The boxes have already changed the App's flags, so closing alone would keep the changes.
        RestoreFilterRecord();
        CloseCustomLogFilterMenu();
    } else if (name == "OK") {
        // Closing removes the panel's children, the pressed button among them, so `pressed` must
        // not be used from here on. The steps that follow work from the App's flags, not from the
        // boxes.
        CloseCustomLogFilterMenu();
        SaveMenuChanges();
        MarkCustomFilterChanged();
        SendChatFilterSetting();
    }
}

// Darkening and panel are looked up separately, so either may be missing and the other is still
// taken away.
void CloseCustomLogFilterMenu()
{
    if (Entity* darken = FindFilterEntity(kFilterDarkenName)) {
        FadeScreenEntity(darken, 0.8f, 0.0f, 100, true);
        // The delay equals the length of the fade, so the darkening is not cut off halfway.
        KillEntity(darken, 100, TIMER_SYSTEM);
    }
    if (Entity* menu = FindFilterEntity(kFilterMenuName)) {
        GetScreensOverWorld().Close(menu);
        DisableAllButtonsEntity(menu, true);
        SlideScreenEntity(menu, false, 500, 0);
        menu->RemoveAllEntities();
        // The panel is deleted by a message 100 ms later on the system timer, and until then it
        // can still be found by name, though it has no children left.
        GetMessageManager()->CallEntityFunction(menu, 100, "OnDelete", nullptr, TIMER_SYSTEM);
    }
}
