// The touch controls; see TouchControls.h.
#include "source/hud/TouchControls.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/TradeMenu.h"
#include "source/hud/VirtualKeyEmitter.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/world/World.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the movement and action buttons on either side of the inventory's tool bar and keeps them
// placed, shown and lit. PlaceTouchControlsAcross sets the horizontal places and writes the arrow
// and action sizes into the shared inventory layout; ApplyJumpButtonSetting and
// HighlightTouchControl read those sizes, so it has to run before them. LayoutTouchControls sets
// the heights from where the inventory panel stands. The buttons act by emitting virtual keys, and
// HighlightTouchControl lights them by the same key codes.
constexpr uint32_t kKeyJumpUp = 500004;
constexpr uint32_t kKeyLeft = 500006;
constexpr uint32_t kKeyRight = 500007;
constexpr uint32_t kKeyPunch = 500014;
constexpr uint32_t kKeyJump = 500056;
constexpr float kTouchAlpha = 0.5f;
constexpr float kHeldAlpha = 0.9f;
constexpr float kHeldScale = 1.15f;
constexpr float kFitHeight = 500.0f;
constexpr uint32_t kTouchFadeMs = 500;
constexpr int32_t kAttackIconItem = 9638;
constexpr const char* kPunchIcon = "interface/large/punch_icon.hxtex";
constexpr const char* kAttackIcon = "interface/large/attack_icon.hxtex";

struct TouchGeometry {
    float margin;     // M
    float leftUI;     // A
    float rightUI;    // O (negative or 0)
    float panelLeft;  // L
    float panelRight; // T
};

TouchGeometry CurrentTouchGeometry()
{
    const InventoryLayout& layout = GetInventoryLayout();
    App* app = GetExistingApp();
    // The tool bar is centred: on a screen 1000 wide a bar of 400 runs from 300 to 700, and the
    // controls share what is left on either side.
    const float panelLeft = (GetScreenWidthF() - layout.toolBarWidth) * 0.5f;
    return {MapXFrom1024(30.0f), app ? app->GetLeftUIOffset() : 0.0f, app ? app->GetRightUIOffset() : 0.0f, panelLeft,
            layout.toolBarWidth + panelLeft};
}

// Looked up by name each time, so no pointer is kept that could outlive the controls; null while
// there are none, which callers take as nothing to do.
Entity* FindTouchBG()
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName("TouchControlsBG") : nullptr;
}

void FitWidth(Entity* entity, float width)
{
    CL_Vec2<float> box(width, kFitHeight);
    SetScaleBySizeEntity(entity, &box, true, true);
}

Entity* AddTouchButton(Entity* parent, const char* name, const std::string& image, CL_Vec2<float> at, float width,
                       uint32_t alignment, uint32_t key)
{
    Entity* button = CreateOverlayEntity(parent, name, image, at.x, at.y);
    if (!button)
        return nullptr;
    button->AddComponent(CreateTouchHandlerArcadeComponent());
    SetAlignmentEntity(button, alignment);
    FitWidth(button, width);
    AddEmitVirtualKeyComponent(button, static_cast<int32_t>(key));
    return button;
}

bool PunchShowsAttackIcon()
{
    GameLogicComponent* logic = GetGameLogic();
    World* world = logic ? logic->GetWorld() : nullptr;
    return world && world->HasAltFistFlag() && logic->GetQuickSlotItem(0) == kAttackIconItem;
}

// `width` is the resting width and not the present one, so presses do not add up: 100 grows to 115
// while held, and a release fits it to 100 again.
void HighlightButton(Entity* bg, const char* name, float width, float scale, float alpha)
{
    Entity* button = bg->GetEntityByName(name);
    if (!button)
        return;
    FitWidth(button, width * scale);
    SetAlphaEntity(button, alpha);
}

}  // namespace

bool WantsTouchControls()
{
    App* app = GetExistingApp();
    return !IsDesktop() || (app && app->GetVar("touch")->GetUint32() != 0);
}

// For a centred entity a fraction of 0.5 puts the left edge at baseX and -0.5 the right edge: 120
// wide with baseX 30 gives x 90. The size is read here, so the entity must be fitted first.
void PlaceEntityX(Entity* entity, float baseX, float fraction)
{
    if (!entity)
        return;
    SetPos2DEntity(entity, {baseX + fraction * GetSize2DEntity(entity).x, GetPos2DEntity(entity).y});
}

// Makes the buttons with placeholder widths, then runs the placing steps in the order they depend
// on each other. Those steps search from the entity root, so `gameMenu` must already hang under
// it.
void CreateTouchControls(Entity* gameMenu)
{
    if (!gameMenu)
        return;
    SetPos2DEntity(gameMenu, {0.0f, 0.0f});
    Entity* bg = gameMenu->AddEntity(new Entity("TouchControlsBG"));
    if (!bg)
        return;
    // A height to start from; LayoutTouchControls replaces it once it finds the tool menu and the
    // inventory panel.
    const float y = -GetInventoryLayout().grabHeight;
    AddTouchButton(bg, "TouchLeft", "interface/large/left_arrow.hxtex", {0.0f, y}, 1.0f, kAlignCenter, kKeyLeft);
    AddTouchButton(bg, "TouchRight", "interface/large/right_arrow.hxtex", {0.0f, y}, 1.0f, kAlignCenter, kKeyRight);
    AddTouchButton(bg, "JumpWideButton", "interface/large/jump_wide_icon.hxtex", {0.0f, y}, 2.0f, kAlignBottomCenter,
                   kKeyJump);
    AddTouchButton(bg, "JumpButton", "interface/large/jump_icon.hxtex", {0.0f, y}, 1.0f, kAlignCenter, kKeyJump);
    AddTouchButton(bg, "PunchButton", kPunchIcon, {0.0f, y}, 1.0f, kAlignCenter, kKeyPunch);
    PlaceTouchControlsAcross();
    // Read only after PlaceTouchControlsAcross has written it; that call moves the jump and punch
    // buttons but leaves their fitting to this loop.
    const float action = GetInventoryLayout().touchActionSize;
    for (const char* name : {"JumpButton", "PunchButton"}) {
        if (Entity* button = bg->GetEntityByName(name)) {
            FitWidth(button, action);
            SetTouchPaddingEntity(button, CL_Rect<float>(0.0f, action * 0.25f, 0.0f, action * 0.5f));
        }
    }
    gameMenu->MoveChildToFront(bg);
    ApplyJumpButtonSetting();
    LayoutTouchControls();
    FadeInEntity(bg, true, kTouchFadeMs, 50, kTouchAlpha, 0);
}

void PlaceTouchControlsAcross()
{
    Entity* bg = FindTouchBG();
    if (!bg)
        return;
    InventoryLayout& layout = GetInventoryLayout();
    const TouchGeometry g = CurrentTouchGeometry();
    // Two arrows and three margins fill the space left of the bar. With the bar at 330, a margin
    // of 30 and no left offset, this is (330 - 30) / 2 - 30 = 120: the arrows run from 30 to 150
    // and from 180 to 300.
    const float arrow = (g.panelLeft - g.margin - g.leftUI) * 0.5f - g.margin;
    layout.touchArrowSize = arrow;
    if (Entity* left = bg->GetEntityByName("TouchLeft")) {
        FitWidth(left, arrow);
        PlaceEntityX(left, g.margin + g.leftUI, 0.5f);
    }
    if (Entity* right = bg->GetEntityByName("TouchRight")) {
        FitWidth(right, arrow);
        PlaceEntityX(right, g.panelLeft - g.margin, -0.5f);
    }
    if (Entity* wide = bg->GetEntityByName("JumpWideButton")) {
        FitWidth(wide, 2.0f * arrow);
        SetPos2DEntity(wide, {(g.panelLeft + g.leftUI) * 0.5f, GetPos2DEntity(wide).y});
        SetTouchPaddingEntity(wide, CL_Rect<float>(arrow / 3.5f, arrow / 5.0f, arrow / 3.5f, 0.0f));
    }

    float right = GetScreenWidthF() - g.panelRight + g.rightUI;
    // On a wide screen the buttons spread over only 70 percent of the space, measured from the
    // bar, so they stay nearer to it.
    if (GetScreenWidthF() > 1600.0f)
        right *= 0.7f;
    const float half = right * 0.5f;
    layout.touchActionSize = half * 0.8f;
    // Jump is centred at a quarter of the space and punch at three quarters: a bar ending at 700
    // on a screen 1000 wide leaves 300, so the size is 120 and the centres are 775 and 925.
    const struct {
        const char* name;
        float x;
    } actions[] = {{"JumpButton", half + g.panelRight - right * 0.25f}, {"PunchButton", half + g.panelRight + right * 0.25f}};
    for (const auto& row : actions) {
        Entity* button = bg->GetEntityByName(row.name);
        if (button)
            SetPos2DEntity(button, {row.x, GetPos2DEntity(button).y});
    }
}

void SetTouchControlsVisible(bool show)
{
    Entity* bg = FindTouchBG();
    if (!bg)
        return;
    if (show) {
        FadeInEntity(bg, true, kTouchFadeMs, 1, kTouchAlpha, 0);
        EnableAllButtonsEntity(bg, true, 0, 0);
    } else {
        FadeOutEntity(bg, true, kTouchFadeMs, 1, 0);
        DisableAllButtonsEntity(bg, true);
    }
    // On showing, the wide jump button was enabled with all the others; this takes it away again
    // when the addJump setting is off.
    ApplyJumpButtonSetting();
}

void ApplyJumpButtonSetting()
{
    Entity* bg = FindTouchBG();
    App* app = GetExistingApp();
    if (!bg || !app)
        return;
    const bool addJump = app->GetVar("addJump")->GetUint32() != 0;
    const float arrow = GetInventoryLayout().touchArrowSize;
    const float top = arrow * (addJump ? 0.5f : 0.1f);
    Entity* left = bg->GetEntityByName("TouchLeft");
    Entity* right = bg->GetEntityByName("TouchRight");
    if (left && right) {
        const float leftEdgeOfRight = GetPos2DEntity(right).x - GetSize2DEntity(right).x * 0.5f;
        const float rightEdgeOfLeft = GetPos2DEntity(left).x + GetSize2DEntity(left).x * 0.5f;
        // Half the space between the arrows, so that their padded touch areas meet without
        // overlapping: arrows ending at 150 and starting at 180 get 15 each and meet at 165.
        const float gap = (leftEdgeOfRight - rightEdgeOfLeft) * 0.5f;
        SetTouchPaddingEntity(left, CL_Rect<float>(arrow * 0.5f, top, gap, arrow * 0.5f));
        SetTouchPaddingEntity(right, CL_Rect<float>(gap, top, arrow * 0.5f, arrow * 0.5f));
    }
    if (Entity* wide = bg->GetEntityByName("JumpWideButton")) {
        if (addJump)
            EnableAllButtonsEntity(wide, true, 0, 0);
        else
            DisableAllButtonsEntity(wide, true);
        SetVisibleEntity(wide, addJump);
    }
}

void LayoutTouchControls()
{
    // Comes before the checks below, so an open trade menu is moved even where there are no touch
    // controls.
    if (TradeMenu* trade = GetOpenTradeMenu())
        trade->PositionGUI();
    Entity* bg = FindTouchBG();
    Entity* root = GetEntityRoot();
    if (!bg || !root)
        return;
    Entity* left = bg->GetEntityByName("TouchLeft");
    Entity* right = bg->GetEntityByName("TouchRight");
    Entity* wide = bg->GetEntityByName("JumpWideButton");
    Entity* jump = bg->GetEntityByName("JumpButton");
    Entity* punch = bg->GetEntityByName("PunchButton");
    Entity* toolMenu = root->GetEntityByName("ToolSelectMenu");
    Entity* panel = root->GetEntityByName("ItemsParent");
    if (!left || !right || !wide || !jump || !toolMenu || !panel)
        return;
    const float H = GetScreenHeightF();
    const float toolHeight = GetSize2DEntity(toolMenu).y;
    const float panelY = GetPos2DEntity(panel).y;
    const float tallest = std::max(GetSize2DEntity(left).y, GetSize2DEntity(jump).y);
    const float jumpHeight = GetSize2DEntity(jump).y;
    // The line the buttons stand on: one tool menu's height below the panel's top, but never below
    // the screen. With a screen of 600 and a menu of 80, a panel at 400 gives 480 and one at 560
    // gives 600.
    const float base = panelY > H - toolHeight ? H : panelY + toolHeight;
    for (Entity* button : {left, right, jump, punch}) {
        if (button)
            SetPos2DEntity(button, {GetPos2DEntity(button).x, base - tallest * 0.5f});
    }
    // This button is aligned by its bottom centre, so y is its lower edge, set level with the jump
    // button's top: base 480, tallest 120 and a jump button of 100 give 480 - 120 + 10 = 370.
    SetPos2DEntity(wide, {GetPos2DEntity(wide).x, base - tallest + std::fabs(tallest - jumpHeight) * 0.5f});
}

void HighlightTouchControl(uint32_t keyCode, bool pressed, const std::string& sourceName)
{
    Entity* bg = FindTouchBG();
    if (!bg || GetScreensOverWorld().IsModalOpen())
        return;
    const InventoryLayout& layout = GetInventoryLayout();
    const float scale = pressed ? kHeldScale : 1.0f;
    const float alpha = pressed ? kHeldAlpha : kTouchAlpha;
    switch (keyCode) {
    case kKeyJumpUp:
    case kKeyJump:
        // An empty source lights both jump buttons; the name of one of them lights that one alone.
        if (sourceName.empty() || sourceName == "JumpWideButton")
            HighlightButton(bg, "JumpWideButton", 2.0f * layout.touchArrowSize, scale, alpha);
        if (sourceName.empty() || sourceName == "JumpButton")
            HighlightButton(bg, "JumpButton", layout.touchActionSize, scale, alpha);
        break;
    case kKeyLeft: HighlightButton(bg, "TouchLeft", layout.touchArrowSize, scale, alpha); break;
    case kKeyRight: HighlightButton(bg, "TouchRight", layout.touchArrowSize, scale, alpha); break;
    case kKeyPunch: HighlightButton(bg, "PunchButton", layout.touchActionSize, scale, alpha); break;
    default: break;
    }
}

void UpdatePunchButtonIcon()
{
    if (!IsExtendedServerProtocol())
        return;
    Entity* root = GetEntityRoot();
    Entity* worldGui = root ? root->GetEntityByName("WorldSpecificGUI") : nullptr;
    Entity* gameMenu = worldGui ? worldGui->GetEntityByName("GameMenu") : nullptr;
    Entity* bg = gameMenu ? gameMenu->GetEntityByName("TouchControlsBG") : nullptr;
    if (!bg)
        return;
    bg->RemoveEntityByName("PunchButton", false);
    // The new button takes its height from the jump button, as LayoutTouchControls keeps the two
    // on one line; without it there is nothing to place by.
    Entity* jump = bg->GetEntityByName("JumpButton");
    if (!jump)
        return;
    App* app = GetExistingApp();
    const std::string attackPath = app ? app->ResolveFilePath(kAttackIcon) : kAttackIcon;
    ResourceManager* resources = GetResourceManager();
    if (!resources || !resources->GetSurfaceAnim(attackPath, false)) {
        LogMessage("Error loading %s", attackPath.c_str());
        return;
    }
    const TouchGeometry g = CurrentTouchGeometry();
    const float arrow = GetInventoryLayout().touchArrowSize;
    const float x = 0.75f * (GetScreenWidthF() - g.panelRight + g.rightUI) + g.panelRight;
    Entity* punch = AddTouchButton(bg, "PunchButton", PunchShowsAttackIcon() ? kAttackIcon : kPunchIcon,
                                   {x, GetPos2DEntity(jump).y}, arrow, kAlignCenter, kKeyPunch);
    if (!punch)
        return;
    SetTouchPaddingEntity(punch, CL_Rect<float>(0.0f, arrow * 0.25f, 0.0f, arrow * 0.5f));
    FadeInEntity(punch, true, kTouchFadeMs, 50, kTouchAlpha, 0);
}
