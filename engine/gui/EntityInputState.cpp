// Entity input and state functions; see EntityInputState.h.
#include "engine/gui/EntityInputState.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/FocusInputComponent.h"
#include "engine/gui/FocusRenderComponent.h"
#include "engine/gui/FocusUpdateComponent.h"
#include "engine/gui/InterpolateComponent.h"
#include "engine/util/LayoutUtils.h"
#include "engine/util/NumberText.h"

#include <memory>

namespace {

// Changes how widgets respond by finding their components by name and writing variables such as
// "disabled", where 1 is off and 0 is on. Those switches pass through SetDisabled to
// SetComponentVarLater, which writes directly for a delay of 0 and otherwise queues the change
// with the message manager. The functions for whole subtrees apply this to an entity and then
// repeat it for its children. Focus components follow the same split between now and later, but
// whole components are queued instead of values.
constexpr uint32_t kInputCurveSmoothStep = 1;
constexpr uint32_t kInputFinishBounce = 1;

void AddNowOrLater(Entity* entity, std::unique_ptr<EntityComponent> component, uint32_t delayMs)
{
    if (delayMs == 0) {
        entity->AddComponent(std::move(component));
        return;
    }
    // Ownership moves into the queued message, so the component is not yet on the entity when this
    // returns.
    GetMessageManager()->PostAddComponent(entity, delayMs, std::move(component), GetTiming());
}

// Sets a component variable at once, or queues the change for `delayMs` on `timing`.
void SetComponentVarLater(EntityComponent* component, const std::string& name, const Variant& value,
                          uint32_t delayMs, uint32_t timing)
{
    if (delayMs == 0) {
        *component->GetVar(name) = value;
        return;
    }
    GetMessageManager()->SetComponentVariable(component, delayMs, name, value, timing);
}

void SetDisabled(EntityComponent* component, uint32_t value, uint32_t delayMs, uint32_t timing)
{
    // Accepts null, which lets callers pass the result of a lookup by name straight in.
    if (component)
        SetComponentVarLater(component, "disabled", VariantFromUint32(value), delayMs, timing);
}

// The entity's "Button2D", else "TouchDrag", else "EmitVirtualKey" component.
EntityComponent* ButtonLikeComponent(Entity* entity, bool withEmitVirtualKey)
{
    // The first match wins: on an entity with both a "Button2D" and a "TouchDrag", only the
    // "Button2D" is returned and switched.
    if (EntityComponent* button = entity->GetComponentByName("Button2D"))
        return button;
    if (EntityComponent* drag = GetTouchDragComponent(entity))
        return drag;
    return withEmitVirtualKey ? entity->GetComponentByName("EmitVirtualKey") : nullptr;
}

// Switching by name reaches a virtual key only to switch it off.
Entity* SwitchButtonEntityByName(const std::string& entityName, Entity* root, uint32_t disabled)
{
    Entity* entity = root ? root->GetEntityByName(entityName) : nullptr;
    if (!entity)
        return nullptr;
    // With a delay of 0 the write is direct and the timing argument plays no part.
    SetDisabled(ButtonLikeComponent(entity, false), disabled, 0, 0);
    SetDisabled(entity->GetComponentByName("TouchHandlerArcade"), disabled, 0, 0);
    if (disabled == 1)
        SetDisabled(entity->GetComponentByName("EmitVirtualKey"), 1, 0, 0);
    // The entity is returned even when it had no component to switch, so a result other than null
    // only means that the name was found.
    return entity;
}

}  // namespace

void AddFocusEntity(Entity* entity, bool linkMoveMessages, uint32_t inputDelayMs, uint32_t focusDelayMs)
{
    if (!entity)
        return;
    // The three focus components are tested one by one, so an entity that already has some of them
    // receives just the missing ones.
    if (!entity->GetComponentByName("FocusUpdate", true))
        AddNowOrLater(entity, MakeFocusUpdateComponent(), focusDelayMs);
    if (!entity->GetComponentByName("FocusRender", true))
        AddNowOrLater(entity, MakeFocusRenderComponent(), focusDelayMs);
    // An input root that already exists is left as it is, and its "LinkMoveMessages" is not called
    // again.
    if (entity->GetComponentByName("FocusInput", true))
        return;
    if (inputDelayMs == 0) {
        // Added here directly instead of through AddNowOrLater, because the call below needs the
        // pointer to the new component.
        EntityComponent* input = entity->AddComponent(MakeFocusInputComponent());
        if (input && linkMoveMessages)
            input->GetShared()->CallFunctionIfExists("LinkMoveMessages", nullptr);
        return;
    }
    AddNowOrLater(entity, MakeFocusInputComponent(), inputDelayMs);
    // Posted after the addition and with the same delay. It names the component instead of
    // pointing at it, since there is no attached component to point at yet.
    if (linkMoveMessages)
        GetMessageManager()->CallComponentFunctionByName(entity, "FocusInput", inputDelayMs, "LinkMoveMessages",
                                                         nullptr, GetTiming());
}

void ActivateKeyboardEntity(Entity* entity)
{
    if (!entity)
        return;
    EntityComponent* entry = entity->GetComponentByName("InputTextRender");
    if (!entry)
        entry = entity->GetComponentByName("InputAreaRender");
    if (entry)
        entry->GetShared()->CallFunctionIfExists("ActivateKeyboard", nullptr);
}

void SetOverlayFlipEntity(Entity* entity, bool flipX, bool flipY)
{
    EntityComponent* overlay = entity ? entity->GetComponentByName("OverlayRender") : nullptr;
    if (!overlay)
        return;
    overlay->GetVar("flipX")->SetUint32(flipX ? 1 : 0);
    overlay->GetVar("flipY")->SetUint32(flipY ? 1 : 0);
}

void AnimateOverlayFramesEntity(Entity* entity, uint32_t delayMs, uint32_t frameX, uint32_t frameY)
{
    if (!entity)
        return;
    // Read once, so that the three changes below are queued on the same timing.
    const uint32_t timing = GetTiming();
    // A duration of 0 halts a running frame animation, which would otherwise go on replacing the
    // frame chosen below.
    if (EntityComponent* animation = entity->GetComponentByName("ic_anim"))
        SetComponentVarLater(animation, "duration_ms", VariantFromUint32(0), delayMs, timing);
    if (EntityComponent* overlay = entity->GetComponentByName("OverlayRender")) {
        SetComponentVarLater(overlay, "frameX", VariantFromUint32(frameX), delayMs, timing);
        SetComponentVarLater(overlay, "frameY", VariantFromUint32(frameY), delayMs, timing);
    }
}

void BobEntity(Entity* entity, float amount, uint32_t delayMs, uint32_t durationMs)
{
    if (!entity)
        return;
    // The end point is absolute: from y 100 an amount of -10 bobs to y 90. The position read here
    // is the base of the movement, so the entity should be at rest when this is called.
    const CL_Vec2<float> pos = GetPos2DEntity(entity);
    InterpolateComponent* bob =
        SetupInterpolateComponent(entity, "ic_bob", "pos2d", VariantFromVector2({pos.x, pos.y + amount}), durationMs,
                                  delayMs, kInputCurveSmoothStep, kInputFinishBounce, GetTiming());
    // Gives the bob the unshifted position as its final value, which is what brings the entity
    // back when the bob ends.
    if (bob)
        bob->GetVar("set_value_on_finish")->SetVector2(GetPos2DEntity(entity));
}

void StopBobEntity(Entity* entity)
{
    // The name must stay the same as the one BobEntity uses, or the bob would not be found and
    // would run on.
    if (entity)
        entity->RemoveComponentByName("ic_bob");
}

CL_Vec2<float> RemoveAlignmentOffset(CL_Vec2<float>* position, Entity* entity)
{
    if (!entity || !position)
        return {0.0f, 0.0f};
    const uint32_t alignment = entity->GetVar("alignment")->GetUint32();
    // An alignment of 0 means that the position already is the upper-left corner. Otherwise the
    // offset is taken off: an offset of (50, 20) turns (200, 100) into (150, 80).
    if (alignment != 0)
        *position -= GetAlignmentOffset(alignment, GetSize2DEntity(entity));
    return *position;
}

void DisableAllButtonsEntity(Entity* entity, bool recursive)
{
    if (!entity)
        return;
    SetDisabled(ButtonLikeComponent(entity, true), 1, 0, 0);
    SetDisabled(entity->GetComponentByName("TouchHandlerArcade"), 1, 0, 0);
    // ButtonLikeComponent stops at its first match, so a virtual key beside a "Button2D" or
    // "TouchDrag" has to be switched off separately.
    SetDisabled(entity->GetComponentByName("EmitVirtualKey"), 1, 0, 0);
    if (!recursive)
        return;
    for (Entity* child : entity->GetChildren())
        DisableAllButtonsEntity(child, true);
}

void EnableAllButtonsEntity(Entity* entity, bool recursive, uint32_t delayMs, uint32_t timingSystem)
{
    if (!entity) {
        LogError("EnableAllButtonsEntity() nullptr == pEnt");
        return;
    }
    // A virtual key beside a "Button2D" or "TouchDrag" is not reached here and keeps its present
    // "disabled" value; it is switched on only where neither of those exists.
    SetDisabled(ButtonLikeComponent(entity, true), 0, delayMs, timingSystem);
    SetDisabled(entity->GetComponentByName("TouchHandlerArcade"), 0, delayMs, timingSystem);
    if (!recursive)
        return;
    // Each level passes on the same delay, so the whole subtree is due at one time however deep it
    // is.
    for (Entity* child : entity->GetChildren())
        EnableAllButtonsEntity(child, true, delayMs, timingSystem);
}

EntityComponent* DisableComponentByName(Entity* entity, const std::string& componentName, uint32_t delayMs)
{
    EntityComponent* component = entity ? entity->GetComponentByName(componentName) : nullptr;
    SetDisabled(component, 1, delayMs, GetTiming());
    // The component is returned at once, even if a delayed change to it is still waiting.
    return component;
}

EntityComponent* EnableComponentByName(Entity* entity, const std::string& componentName, uint32_t delayMs)
{
    EntityComponent* component = entity ? entity->GetComponentByName(componentName) : nullptr;
    SetDisabled(component, 0, delayMs, GetTiming());
    return component;
}

Entity* DisableButtonEntityByName(const std::string& entityName, Entity* root)
{
    return SwitchButtonEntityByName(entityName, root, 1);
}

Entity* EnableButtonEntityByName(const std::string& entityName, Entity* root)
{
    return SwitchButtonEntityByName(entityName, root, 0);
}

std::string IntToString(int32_t value)
{
    return LongToString(value);
}
