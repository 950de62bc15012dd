// Entity GUI utilities; see EntityGuiUtils.h.
#include "engine/gui/EntityGuiUtils.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/OverlayRenderComponent.h"
#include "engine/gui/RectRenderComponent.h"
#include "engine/gui/TabComponent.h"

#include <algorithm>
#include <string_view>

namespace {

// Works on entities through their names and variables and keeps no state of its own. A checkbox
// change finds the group, counts its checked boxes against the limit, and only then writes
// "checked" and updates the picture. A size change inside a scroll area climbs to the area and
// recomputes the scroll bounds from the measured content. The slider and tab functions find their
// parts by fixed names, so renaming an entity elsewhere silently detaches it from this code.
constexpr std::string_view kCheckIconPrefix = "input_checkicon|";
constexpr std::string_view kCheckBoxPrefix = "input_checkbox|";
constexpr float kBobAmount = -10.0f;
constexpr uint32_t kBobLegMs = 100;
constexpr float kIconCheckedAlpha = 1.0f;
constexpr float kIconUncheckedAlpha = 0.3f;
// Menu panels whose rectangles count whatever their "visible".
constexpr const char* kPanelNames[] = {"GenericDialog", "GameMenu", "PauseMenu", "InventoryBGMenu", "LogDisplayEntity"};

bool IsCheckIcon(const std::string& name)
{
    return name.starts_with(kCheckIconPrefix);
}

bool HoldsShareOfParentGroup(Entity* entity)
{
    // The variable is looked up without being demanded, and its type is tested before it is read,
    // so an entity with no mark or one of another type is an ordinary child.
    Variant* share = entity->GetShared()->GetVarIfExists(kCheckGroupOfParentVar);
    return share && share->GetType() == kVariantUint32 && share->GetUint32() != 0;
}

// The entity whose children the checkbox's group is: its parent, or above the shares it sits in.
Entity* CheckGroupOf(Entity* entity)
{
    Entity* group = entity->GetParent();
    // For a box in a marked row of a list, the climb passes the row and stops at the list. The
    // test for a further parent ends it at the topmost entity even if that one is marked, so the
    // result is null only when the box itself has no parent.
    while (group && group->GetParent() && HoldsShareOfParentGroup(group))
        group = group->GetParent();
    return group;
}

uint32_t CountCheckedInGroup(Entity* parent)
{
    uint32_t count = 0;
    for (Entity* child : parent->GetChildren()) {
        // A marked child is searched and not counted itself, whatever its name. Checkboxes deeper
        // inside an unmarked child are not found and do not count towards the limits.
        if (HoldsShareOfParentGroup(child)) {
            count += CountCheckedInGroup(child);
            continue;
        }
        const std::string name = child->GetName();
        if (!IsCheckIcon(name) && !name.starts_with(kCheckBoxPrefix))
            continue;
        // A box that has no "checked" yet counts as unchecked.
        Variant* checked = child->GetShared()->GetVarIfExists("checked");
        if (checked && checked->GetUint32() != 0)
            ++count;
    }
    return count;
}

// The group's limit of that name; 0 (none) without a parent.
uint32_t GroupLimit(Entity* parent, const char* name)
{
    return parent ? parent->GetVar(name)->GetUint32() : 0;
}

void ShowCheckState(Entity* entity, bool checked)
{
    if (IsCheckIcon(entity->GetName())) {
        SetAlphaEntity(entity, checked ? kIconCheckedAlpha : kIconUncheckedAlpha);
        return;
    }
    // Column 1 of the image shows the checked state and column 0 the unchecked one, both in row 0
    // and without delay.
    AnimateOverlayFramesEntity(entity, 0, checked ? 1 : 0, 0);
}

}  // namespace

void SetCheckboxEntity(Entity* entity, bool checked, bool animate)
{
    if (!entity)
        return;
    if (animate)
        BobOnceEntity(entity, kBobAmount, 0, kBobLegMs);
    Entity* parent = CheckGroupOf(entity);
    if (checked) {
        const uint32_t most = GroupLimit(parent, "max_checks");
        // The count is taken before the change: with "max_checks" 3 and three boxes checked, a
        // fourth is refused. A limit other than 0 also proves that the parent exists, so the count
        // must stay behind that test.
        if (most != 0 && CountCheckedInGroup(parent) >= most)
            return;
    } else {
        const uint32_t least = GroupLimit(parent, "min_checks");
        // With "min_checks" 1 and one box checked, unchecking that box is refused, since the count
        // still includes it.
        if (least != 0 && least >= CountCheckedInGroup(parent))
            return;
    }
    entity->GetVar("checked")->SetUint32(checked ? 1 : 0);
    ShowCheckState(entity, checked);
}

void OnCheckboxButtonSelected(VariantList* list)
{
    Entity* box = list ? list->Get(1).GetEntity() : nullptr;
    // Only asks for the opposite state; the limits of the group may still refuse it, and the box
    // then keeps its old state.
    SetCheckboxEntity(box, !IsCheckboxChecked(box), true);
}

void GetVisibleGUIRectsEntity(Entity* entity, std::vector<CL_Rect<float>>* rects)
{
    if (!entity || !rects)
        return;
    // The children are visited before the entity's own visibility is tested, so a visible child of
    // a hidden parent still adds its rectangle. The rectangles of children come before those of
    // their parent in the list.
    for (Entity* child : entity->GetChildren())
        GetVisibleGUIRectsEntity(child, rects);
    Variant* visible = entity->GetShared()->GetVarIfExists("visible");
    const std::string name = entity->GetName();
    const bool panel = std::any_of(std::begin(kPanelNames), std::end(kPanelNames),
                                   [&](const char* panelName) { return name == panelName; });
    // Outside the named panels, an entity that has no "visible" variable counts as hidden.
    if (!panel && (!visible || visible->GetUint32() == 0))
        return;
    for (EntityComponent* component : entity->GetComponents()) {
        // Both the type and the component name must match, so a component of this type under
        // another name adds nothing.
        if (const auto* rect = dynamic_cast<const RectRenderComponent*>(component);
            rect && component->GetName() == "RectRender")
            rects->push_back(rect->GetLastDrawnRect());
        else if (const auto* overlay = dynamic_cast<const OverlayRenderComponent*>(component);
                 overlay && component->GetName() == "OverlayRender")
            rects->push_back(overlay->GetLastDrawnRect());
    }
}

void ResizeScrollBounds(VariantList* list)
{
    Entity* area = list ? list->Get(0).GetEntity() : nullptr;
    Entity* scroll = area ? area->GetEntityByName("scroll") : nullptr;
    if (!scroll) {
        LogError("This is sort of hardcoded to need the entity sent in to have an entity named scroll..");
        return;
    }
    Entity* content = scroll->GetEntityByName("scroll_child");
    if (!content) {
        LogError("huh");
        return;
    }
    const CL_Vec2<float> view = GetSize2DEntity(scroll);
    const CL_Rect<float> extent = MeasureEntityAndChildren(content, nullptr, true);
    EntityComponent* logic = scroll->GetComponentByName("Scroll");
    if (!logic)
        return;
    // With a view of 300 by 200 and content of 500 by 800, the left bound is -200 and the top
    // bound -600: the distances the content must move to show its far edges. Content narrower than
    // the view gets a left bound of 0, so it does not scroll sideways.
    logic->GetVar("boundsRect")->SetRect({std::min(0.0f, view.x - (extent.right - extent.left)),
                                          view.y - (extent.bottom - extent.top), 0.0f, 0.0f});
}

void OnScrollChildSizeChanged(VariantList* list)
{
    Entity* entity = list ? list->Get(0).GetEntity() : nullptr;
    Entity* area = entity && entity->GetParent() ? entity->GetParent()->GetParent() : nullptr;
    if (!area)
        return;
    // ResizeScrollBounds has the form of a message handler, so the area is wrapped as item 0 of a
    // list.
    VariantList resize = VariantListFromOne(VariantFromEntity(area));
    ResizeScrollBounds(&resize);
}

void SetSliderPositionEntity(Entity* entity, float x)
{
    Entity* parent = entity ? entity->GetParent() : nullptr;
    if (!parent)
        return;
    const std::string name = entity->GetName();
    // Changes x only and keeps the target's y; a part that was not found is skipped.
    const auto moveX = [](Entity* target, float newX) {
        if (target)
            SetPos2DEntity(target, {newX, GetPos2DEntity(target).y});
    };
    Entity* track = parent->GetEntityByName(name + "sliderBackground");
    moveX(track, x);
    // The captions are spread over the track: at x 50 with a track 200 wide they stand at 50, 150
    // and 250. Without a track the width is 0 and all three go to x.
    const float width = track ? GetSize2DEntity(track).x : 0.0f;
    moveX(parent->GetEntityByName(name + "txt1"), x);
    moveX(parent->GetEntityByName(name + "txt2"), x + width * 0.5f);
    moveX(parent->GetEntityByName(name + "txt3"), x + width);
    // The slider entity is shifted by a quarter of the knob's width, so a knob 40 wide puts it at
    // x + 10. Without a knob the entity itself stays where it is.
    if (Entity* knob = entity->GetEntityByName("sliderButton"))
        moveX(entity, x + 0.25f * GetSize2DEntity(knob).x);
}

void RemoveTabContainer()
{
    Entity* root = GetEntityRoot();
    Entity* container = root ? root->GetEntityByName("TabContainer") : nullptr;
    if (!container)
        return;
    Entity* owner = container->GetParent();
    if (auto* tabs = owner ? dynamic_cast<TabComponent*>(owner->GetComponentByName("TabComponent")) : nullptr) {
        tabs->HideTabs();
        root->RemoveComponentByName("TabComponent");
    }
    // Reached with or without a TabComponent, so the container is deleted in both cases.
    KillEntity(container, 0, GetTiming());
}
