// The sliding of the inventory panel and the console; see InventorySliding.h.
#include "source/hud/InventorySliding.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/TouchDragComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/InventoryLookups.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/TouchControls.h"
#include "source/session/GameLogicComponent.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves the inventory panel and the console up and down the screen: hiding, restoring, placing at
// the start, and following the player's drags and taps on the handle. Targets are heights of the
// panel's top edge, so a smaller y means a more open panel. The layout record holds the places a
// hidden panel and console return to, and the defaultInventoryHeight setting keeps the panel's
// height beside it. Drags move the panel directly and are settled on release, while the other
// moves mostly run as animations of pos2d.
constexpr uint32_t kSlideMs = 500;
constexpr uint32_t kSnapMs = 200;
constexpr uint32_t kSlideSmoothstep = 1;
constexpr float kClosedConsoleMargin = 40.0f;
// The padding above the handle is larger while the panel is hidden, since the handle then lies at
// the screen's bottom edge and can be reached just from above.
const CL_Rect<float> kHiddenHandleTouchPadding(5.0f, 50.0f, 5.0f, 0.0f);
const CL_Rect<float> kShownHandleTouchPadding(5.0f, 10.0f, 5.0f, 0.0f);

Entity* FindSlidingEntity(const char* name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

EntityComponent* FindDrag(Entity* handle) { return handle ? handle->GetComponentByName("TouchDrag") : nullptr; }

void SlideTo(Entity* entity, CL_Vec2<float> target, uint32_t durationMs)
{
    AnimateVariableEntity(entity, "pos2d", target, durationMs, kSlideSmoothstep, 0);
}

// A tenth of the handle's height below the screen: 772 on a screen of 768 with a handle of 40.
float HiddenPanelY() { return GetScreenHeightF() + 0.1f * GetInventoryLayout().grabHeight; }

// Leaves the tool bar in view: on a screen of 768 a bar of 76 puts the panel's top at 692.
float DefaultPanelY() { return GetScreenHeightF() - GetInventoryLayout().toolMenuHeight; }

float HighestPanelY() { return GetScreenHeightF() - GetInventoryLayout().panelMaxHeight; }

// The panel's drag works while no modal menu is open, and while the item pick is.
bool InventoryDragAllowed()
{
    const GameLogicComponent* logic = GetGameLogic();
    return !GetScreensOverWorld().IsModalOpen() || (logic && logic->m_itemPickMode != 0);
}

void SaveInventoryY(float y)
{
    GetInventoryLayout().savedInventoryY = y;
    if (App* app = GetExistingApp())
        app->GetVar("defaultInventoryHeight")->SetFloat(y);
}

// Pushes the console up when the panel's top `panelY` comes within two handle heights of it.
void PushConsoleAbove(float panelY)
{
    Entity* console = FindSlidingEntity("ConsoleGrab");
    if (!console)
        return;
    // With the console at 300 and a handle of 40 the limit is 380; a panel top at 350 drags the
    // console by -30.
    const float limit = GetPos2DEntity(console).y + 2.0f * GetInventoryLayout().grabHeight;
    if (panelY < limit)
        ConsoleGrabDrag({0.0f, panelY - limit});
}

// Whether a restore brings a block back: its drag's "disabled" exists and is clear, or is cleared
// now because the restore asks for it.
bool ReenableForRestore(EntityComponent* drag, bool clearDisabled)
{
    // The variable is looked up without creating it, so a drag that has no "disabled" counts as
    // not restorable.
    Variant* disabled = drag ? drag->GetShared()->GetVarIfExists("disabled") : nullptr;
    if (!disabled)
        return false;
    if (clearDisabled)
        disabled->SetUint32(0);
    return disabled->GetUint32() == 0;
}

}  // namespace

void HideInventoryAndConsole(bool keepConsole, bool keepInventory, bool disableDrag, bool hideTouchControls)
{
    if (keepConsole && keepInventory)
        return;
    InventoryLayout& layout = GetInventoryLayout();
    if (!keepInventory) {
        if (Entity* panel = FindSlidingEntity("ItemsParent")) {
            // The saved height is left alone, so a later restore knows where to bring the panel
            // back.
            SlideTo(panel, {layout.savedInventoryX, HiddenPanelY()}, kSlideMs);
            EntityComponent* drag = disableDrag ? GetInventoryGrabDrag() : nullptr;
            if (drag)
                drag->GetVar("disabled")->SetUint32(1);
        }
    }
    if (!keepConsole) {
        Entity* console = FindSlidingEntity("ConsoleGrab");
        if (!console)
            return;
        // The x is recorded before the slide, and consoleY keeps the height to return to, because
        // the slide itself ends at 0.
        layout.savedConsoleX = GetPos2DEntity(console).x;
        SlideTo(console, {layout.savedConsoleX, 0.0f}, kSlideMs);
        SetConsoleGrabTouchPadding(layout.consoleY, true);
        if (EntityComponent* drag = disableDrag ? FindDrag(console) : nullptr)
            drag->GetVar("disabled")->SetUint32(1);
    }
    if (hideTouchControls)
        SetTouchControlsVisible(false);
    if (keepInventory)
        return;
    // The component sits on the scroll area's content, so the scroll area is two parents up. Its
    // progress is stored as a setting, and just when the inventory was hidden too.
    InventoryComponent* inventory = GetInventoryComponent();
    Entity* content = inventory ? inventory->GetParent() : nullptr;
    Entity* scroll = content ? content->GetParent() : nullptr;
    App* app = GetExistingApp();
    if (scroll && app)
        app->GetVar("defaultScrollProgress")->SetFloat(GetScrollProgressEntity(scroll).y);
}

void PutInventoryAndConsoleAway(bool keepConsole, bool keepInventory, bool disableDrag)
{
    HideInventoryAndConsole(keepConsole, keepInventory, disableDrag, false);
    const InventoryLayout& layout = GetInventoryLayout();
    const auto putAt = [](Entity* entity, CL_Vec2<float> place) {
        if (!entity)
            return;
        // The slide started by HideInventoryAndConsole runs in this component. Without its removal
        // it would go on moving the entity after the position is set.
        entity->RemoveComponentByName("ic_pos2d");
        SetPos2DEntity(entity, place);
    };
    if (!keepInventory)
        putAt(FindSlidingEntity("ItemsParent"), {layout.savedInventoryX, HiddenPanelY()});
    if (!keepConsole)
        putAt(FindSlidingEntity("ConsoleGrab"), {layout.savedConsoleX, 0.0f});
}

void RestoreInventoryAndConsole(bool keepConsole, bool keepInventory, bool clearDisabled, bool force)
{
    if (keepConsole && keepInventory)
        return;
    InventoryLayout& layout = GetInventoryLayout();
    const float screenH = GetScreenHeightF();
    Entity* panel = keepInventory ? nullptr : FindSlidingEntity("ItemsParent");
    // The drag is handled before force is looked at; the other way round, a forced restore would
    // skip clearing "disabled".
    if (panel && (ReenableForRestore(GetInventoryGrabDrag(), clearDisabled) || force)) {
        // A height at or past the bottom edge is held to it: 900 saved on a screen of 768 becomes
        // 768.
        if (!(screenH > layout.savedInventoryY))
            layout.savedInventoryY = screenH;
        SlideTo(panel, {layout.savedInventoryX, layout.savedInventoryY}, kSlideMs);
    }
    if (!keepConsole) {
        Entity* console = FindSlidingEntity("ConsoleGrab");
        if (EntityComponent* drag = FindDrag(console)) {
            if (ReenableForRestore(drag, clearDisabled)) {
                // A console saved within 40 pixels of the bottom would cover nearly the whole
                // screen, so it comes back at its default height.
                if (layout.consoleY > screenH - kClosedConsoleMargin)
                    layout.consoleY = layout.consoleDefaultY;
                SlideTo(console, {layout.savedConsoleX, layout.consoleY}, kSlideMs);
            }
            SetConsoleGrabTouchPadding(layout.consoleY, false);
        }
    }
    if (GetGameLogic() && !GetScreensOverWorld().Hides(kTouchControlsPart))
        SetTouchControlsVisible(true);
}

void PlaceConsoleAndInventory(bool useSaved, bool altConsole)
{
    Entity* console = FindSlidingEntity("ConsoleGrab");
    if (!console)
        return;
    const InventoryLayout& layout = GetInventoryLayout();
    App* app = GetExistingApp();
    Entity* panel = FindSlidingEntity("ItemsParent");
    // Later choices override earlier ones: the saved height, then the start height when useSaved
    // is false, then the default when there is no panel, and last the alternative height.
    float consoleTarget =
        app ? app->GetShared()->GetVarWithDefault("defaultLogHeight", VariantFromFloat(layout.consoleDefaultY))->GetFloat()
            : layout.consoleDefaultY;
    if (!useSaved)
        consoleTarget = layout.consoleStartY;
    if (!panel)
        consoleTarget = layout.consoleDefaultY;
    if (altConsole)
        consoleTarget = layout.consoleAltY;
    SlideTo(console, {GetPos2DEntity(console).x, consoleTarget}, kSlideMs);
    if (!panel)
        return;
    const float screenH = GetScreenHeightF();
    const float saved =
        app ? app->GetShared()
                  ->GetVarWithDefault("defaultInventoryHeight", VariantFromFloat(screenH - layout.toolBarHeight))
                  ->GetFloat()
            : screenH - layout.toolBarHeight;
    // The saved height is capped at the screen's bottom edge; without useSaved the panel slides
    // out of view.
    SlideTo(panel, {0.0f, useSaved ? std::min(screenH, saved) : HiddenPanelY()}, kSlideMs);
    // The pull tab is the screens' to hide: one standing keeps it away.
    if (!GetScreensOverWorld().Hides(kConsoleTabPart))
        ShowConsoleGrab();
}

void MoveInventoryToDefaultHeight()
{
    Entity* panel = FindSlidingEntity("ItemsParent");
    if (!panel)
        return;
    SlideTo(panel, {GetPos2DEntity(panel).x, DefaultPanelY()}, kSnapMs);
    // The target is saved rather than the current position, as the slide has only just begun.
    SaveInventoryY(DefaultPanelY());
}

float SnapInventoryToDefaultHeight(CL_Vec2<float>* point)
{
    if (!point)
        return 0.0f;
    const float grab = GetInventoryLayout().grabHeight;
    const float target = DefaultPanelY();
    // Both ends are exclusive. With a default of 692 and a handle of 40, a point at 660 moves to
    // 692 and 32 is returned; a point at 652 stays and the result is 0.
    if (point->y > target - grab && point->y < target + grab) {
        const float correction = target - point->y;
        point->y = target;
        return correction;
    }
    return 0.0f;
}

float SettledInventoryY(float y, bool* hidden)
{
    const float grab = GetInventoryLayout().grabHeight;
    float settled = y;
    bool below = false;
    // The tests all look at the y passed in and a later one overrides an earlier one, so the
    // default height wins where the ranges meet. With a screen of 768, a handle of 40 and a
    // default of 692, 700 settles at 692 and 740 at the hidden 772.
    if (y < HighestPanelY())
        settled = HighestPanelY();
    if (y > GetScreenHeightF() - grab) {
        settled = HiddenPanelY();
        below = true;
    }
    if (y > DefaultPanelY() - grab && y < DefaultPanelY() + grab)
        settled = DefaultPanelY();
    if (hidden)
        *hidden = below;
    return settled;
}

float RestingInventoryY()
{
    const float screenH = GetScreenHeightF();
    App* app = GetExistingApp();
    if (!app)
        return DefaultPanelY();
    VariantDB* settings = app->GetShared();
    Variant* saved = settings->GetVarWithDefault("defaultInventoryHeight", VariantFromFloat(DefaultPanelY()));
    // A place saved without its screen's height (older settings) names no screen: one past this
    // screen's hidden place was saved on a taller screen, and the panel starts closed.
    Variant* savedFor = settings->GetVarIfExists("defaultInventoryScreenHeight");
    const float savedScreenH = savedFor ? savedFor->GetFloat() : 0.0f;
    float y = saved->GetFloat();
    // The height is scaled to the present screen: 692 saved on a screen of 768 becomes about 973
    // on one of 1080. A zero, negative or non-finite saved screen height is not used as a divisor.
    if (std::isfinite(savedScreenH) && savedScreenH > 0.0f)
        y *= screenH / savedScreenH;
    else if (y > HiddenPanelY() + 1.0f)
        y = DefaultPanelY();
    // Needed before settling: comparisons with NaN are false, so SettledInventoryY would hand it
    // back unchanged.
    if (!std::isfinite(y))
        y = DefaultPanelY();
    y = SettledInventoryY(y, nullptr);
    // Height and screen height are written together, so the next call scales from a matching pair.
    saved->SetFloat(y);
    settings->GetVar("defaultInventoryScreenHeight")->SetFloat(screenH);
    return y;
}

void SetConsoleWidth(float width) { GetInventoryLayout().consoleWidth = width; }

void OnInventoryGrabDrag(VariantList* list)
{
    if (!list || !InventoryDragAllowed())
        return;
    InventoryLayout& layout = GetInventoryLayout();
    // Moving the panel by hand ends the search's claim on it: closing the keyboard no longer
    // lowers it.
    layout.raisedForSearch = false;
    Entity* panel = FindSlidingEntity("ItemsParent");
    auto* drag = dynamic_cast<TouchDragComponent*>(list->Get(0).GetComponent());
    if (!panel)
        return;
    const CL_Vec2<float> pos = GetPos2DEntity(panel);
    float dy = list->Get(1).GetVector2().y;
    // Just the upward end is limited here: with the highest place at 200 and the panel at 210, a
    // move of -30 is cut to -10. The lower end is settled on release.
    if (pos.y + dy < HighestPanelY())
        dy = HighestPanelY() - pos.y;
    SetPos2DEntity(panel, {pos.x, pos.y + dy});
    // The handle moved with the panel: the finger keeps its place on it.
    if (drag)
        drag->ShiftLastPos({0.0, -static_cast<double>(dy)});
    // Uses the limited move, so the console is pushed by the panel's real place and not by the
    // finger's.
    PushConsoleAbove(pos.y + dy);
}

void OnInventoryGrabRelease(VariantList* list)
{
    Entity* handle = list ? list->Get(1).GetEntity() : nullptr;
    auto* drag = handle ? dynamic_cast<TouchDragComponent*>(FindDrag(handle)) : nullptr;
    Entity* panel = FindSlidingEntity("ItemsParent");
    if (!InventoryDragAllowed() || !GetEntityRoot() || !drag || !panel)
        return;
    const CL_Vec2<float> pos = GetPos2DEntity(panel);
    bool hidden = false;
    // The settled place is turned into an offset because the panel and the drag's last position
    // both have to shift by it.
    const float correction = SettledInventoryY(pos.y, &hidden) - pos.y;
    if (!IsDesktop())
        SetTouchPaddingEntity(handle, hidden ? kHiddenHandleTouchPadding : kShownHandleTouchPadding);
    SetPos2DEntity(panel, {pos.x, pos.y + correction});
    drag->ShiftLastPos({0.0, -static_cast<double>(correction)});
    GetInventoryLayout().savedInventoryX = pos.x;
    SaveInventoryY(pos.y + correction);
}

void OnInventoryGrabTap(VariantList* list)
{
    if (!GetGameLogic() || !InventoryDragAllowed())
        return;
    InventoryLayout& layout = GetInventoryLayout();
    layout.raisedForSearch = false;
    Entity* panel = FindSlidingEntity("ItemsParent");
    EntityComponent* drag = list ? list->Get(0).GetComponent() : nullptr;
    if (!panel || !drag)
        return;
    // The state is kept on the drag component, so successive taps alternate between the raised and
    // the default height.
    Variant* expanded = drag->GetVar("tapExpanded");
    expanded->SetUint32(expanded->GetUint32() == 0 ? 1 : 0);
    const float screenH = GetScreenHeightF();
    // Expanded, the panel's top stands four tool bar heights above the bottom: 768 - 4 * 76 = 464.
    CL_Vec2<float> target(GetPos2DEntity(panel).x,
                          expanded->GetUint32() != 0 ? screenH - 4.0f * layout.toolMenuHeight : DefaultPanelY());
    SnapInventoryToDefaultHeight(&target);
    // The console is moved for the target height at once, before the panel's slide gets there.
    PushConsoleAbove(target.y);
    SlideTo(panel, target, kSnapMs);
    SaveInventoryY(target.y);
}

void OnItemsParentMoved()
{
    if (InventoryComponent* inventory = GetInventoryComponent()) {
        // The panel's height is brought up to date first, then the touch controls are laid out.
        inventory->UpdatePanelHeight();
        LayoutTouchControls();
    }
}
