// Entity animation helpers; see EntityAnimation.h.
#include "engine/gui/EntityAnimation.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/InterpolateComponent.h"
#include "engine/gui/RectRenderComponent.h"
#include "engine/gui/TyperComponent.h"
#include "engine/util/ScreenUtils.h"

#include <memory>

namespace {

constexpr uint32_t kCurveSmoothStep = 1;
constexpr uint32_t kCurveColorSmoothStep = 7;
constexpr uint32_t kFinishRemove = 0;
constexpr uint32_t kFinishBounce = 1;
// Two plays of a bouncing animation make one round trip: the first goes to the target, the second
// back to the start.
constexpr uint32_t kBobOncePlayCount = 2;
constexpr uint32_t kOpaqueBlack = 0x000000FFu;
constexpr uint32_t kMessageBoxColor = 0x000000AAu;
constexpr uint32_t kMessageFont = 1;
constexpr float kMessageFontScale = 0.66f;
// Counts twice in ShowTextMessageNow: as the length of the fade and as the extra time before the
// box is deleted, so the two must stay equal.
constexpr uint32_t kMessageFadeMs = 1000;
constexpr uint32_t kMessageRiseMs = 600;

// A new animation (never a reused one), named afterwards.
InterpolateComponent* StartNamedAnimation(Entity* entity, const std::string& name, const std::string& varName,
                                          const Variant& target, uint32_t durationMs, uint32_t delayMs,
                                          uint32_t curve, uint32_t onFinish, uint32_t timing)
{
    // The empty name keeps SetupInterpolateComponent from picking up an animation that already has
    // `name`. Several animations of one name can therefore exist on an entity, and a caller that
    // wants only one has to remove the older ones first.
    InterpolateComponent* animation =
        SetupInterpolateComponent(entity, "", varName, target, durationMs, delayMs, curve, onFinish, timing);
    if (animation && !name.empty())
        animation->SetName(name);
    return animation;
}

// Leaves running fades alone, in contrast to ReplaceFade. Each descendant gets the same target,
// duration and delay as the entity, so a whole subtree fades in step.
void FadeAlpha(Entity* entity, bool recursive, float targetAlpha, uint32_t durationMs, uint32_t delayMs,
               uint32_t timing)
{
    if (!entity)
        return;
    SetupInterpolateComponent(entity, "", "alpha", VariantFromFloat(targetAlpha), durationMs, delayMs,
                              kCurveSmoothStep, kFinishRemove, timing);
    if (!recursive)
        return;
    for (Entity* child : entity->GetChildren())
        FadeAlpha(child, true, targetAlpha, durationMs, delayMs, timing);
}

// The entity's fades go; one named "ic_fade" runs to `targetAlpha` in their place.
void ReplaceFade(Entity* entity, float targetAlpha, uint32_t durationMs, uint32_t delayMs, uint32_t timing)
{
    // One call removes one component, and StartNamedAnimation can have left several of this name,
    // so the loop runs until none is found. A fade left behind would go on writing "alpha" against
    // the new one.
    while (entity->RemoveComponentByName("ic_fade")) {
    }
    StartNamedAnimation(entity, "ic_fade", "alpha", VariantFromFloat(targetAlpha), durationMs, delayMs,
                        kCurveSmoothStep, kFinishRemove, timing);
}

}  // namespace

// The alpha is not set first, so the fade sets out from what the entity shows now.
// `keepOtherFades` holds for this entity only: the recursion passes false, and the descendants'
// "ic_fade" animations are replaced in either case.
void FadeEntity(Entity* entity, bool recursive, float targetAlpha, uint32_t durationMs, uint32_t delayMs,
                bool keepOtherFades)
{
    if (!entity)
        return;
    if (!keepOtherFades) {
        while (entity->RemoveComponentByName("ic_fade")) {
        }
    }
    InterpolateComponent* fade = StartNamedAnimation(entity, "ic_fade", "alpha", VariantFromFloat(targetAlpha),
                                                     durationMs, delayMs, kCurveSmoothStep, kFinishRemove, GetTiming());
    // Without a fade on the entity itself the children are not faded either.
    if (!recursive || !fade)
        return;
    for (Entity* child : entity->GetChildren())
        FadeEntity(child, true, targetAlpha, durationMs, delayMs, false);
}

void FadeInEntity(Entity* entity, bool recursive, uint32_t durationMs, uint32_t delayMs, float targetAlpha,
                  uint32_t timing)
{
    if (!entity)
        return;
    // Set at once and not after `delayMs`, so the entity stays invisible through the delay instead
    // of showing until the fade starts.
    SetAlphaEntity(entity, 0.0f);
    // This fade does not get the name "ic_fade", so the functions that replace a fade by that name
    // do not find it. FadeInEntityNamed makes one that they can replace.
    SetupInterpolateComponent(entity, "", "alpha", VariantFromFloat(targetAlpha), durationMs, delayMs,
                              kCurveSmoothStep, kFinishRemove, timing);
    if (!recursive)
        return;
    for (Entity* child : entity->GetChildren())
        FadeInEntity(child, true, durationMs, delayMs, targetAlpha, timing);
}

// Only the alpha changes: the entity still exists at alpha 0 afterwards. FadeOutAndKillEntity is
// the variant that also removes it.
void FadeOutEntity(Entity* entity, bool recursive, uint32_t durationMs, uint32_t delayMs, uint32_t timing)
{
    FadeAlpha(entity, recursive, 0.0f, durationMs, delayMs, timing);
}

void FadeInEntityNamed(Entity* entity, bool recursive, uint32_t durationMs, uint32_t delayMs, float targetAlpha,
                       uint32_t timing)
{
    if (!entity)
        return;
    // A fade-in asked for again halfway drops back to 0 and starts over; it does not continue from
    // the alpha reached.
    SetAlphaEntity(entity, 0.0f);
    ReplaceFade(entity, targetAlpha, durationMs, delayMs, timing);
    if (!recursive)
        return;
    for (Entity* child : entity->GetChildren())
        FadeInEntityNamed(child, true, durationMs, delayMs, targetAlpha, timing);
}

void FadeOutEntityNamed(Entity* entity, bool recursive, uint32_t durationMs, uint32_t delayMs, uint32_t timing)
{
    if (!entity)
        return;
    // Starts from the present alpha, so a fade-in interrupted at 0.4 goes from 0.4 down to 0
    // without a jump.
    ReplaceFade(entity, 0.0f, durationMs, delayMs, timing);
    if (!recursive)
        return;
    for (Entity* child : entity->GetChildren())
        FadeOutEntityNamed(child, true, durationMs, delayMs, timing);
}

void FadeOutAndKillEntity(Entity* entity, bool recursive, uint32_t durationMs, uint32_t delayMs, uint32_t timing)
{
    if (!entity)
        return;
    FadeOutEntity(entity, recursive, durationMs, delayMs, timing);
    // Both calls count on the same `timing`, so the deletion meets the end of the fade: a delay of
    // 200 and a duration of 500 delete at 700. With both 0 the entity is tagged for deletion
    // immediately.
    KillEntity(entity, durationMs + delayMs, timing);
}

// The name is handed to SetupInterpolateComponent itself, not set afterwards as in
// StartNamedAnimation, so a second call for the same variable takes over the animation already
// there instead of adding a rival.
InterpolateComponent* AnimateVariableEntity(Entity* entity, const std::string& varName, const CL_Vec2<float>& target,
                                            uint32_t durationMs, uint32_t curve, uint32_t delayMs)
{
    return SetupInterpolateComponent(entity, "ic_" + varName, varName, VariantFromVector2(target), durationMs, delayMs,
                                     curve, kFinishRemove, GetTiming());
}

InterpolateComponent* AnimateSizeEntity(Entity* entity, const CL_Vec2<float>& size, uint32_t durationMs,
                                        uint32_t curve, uint32_t delayMs)
{
    return AnimateVariableEntity(entity, "size2d", size, durationMs, curve, delayMs);
}

// The resulting name is "ic_pos2d", which differs from the "ic_pos" of MoveFromPositionEntity and
// from "ic_pos_multi". Code that stops a move by name has to use the one belonging to the function
// that started it.
InterpolateComponent* AnimatePositionEntity(Entity* entity, const CL_Vec2<float>& position, uint32_t durationMs,
                                            uint32_t curve, uint32_t delayMs)
{
    return AnimateVariableEntity(entity, "pos2d", position, durationMs, curve, delayMs);
}

InterpolateComponent* MoveByOffsetEntity(Entity* entity, const CL_Vec2<float>& offset, uint32_t durationMs,
                                         uint32_t curve, uint32_t delayMs)
{
    if (!entity)
        return nullptr;
    // The target is fixed here from the present position: (100, 50) with an offset of (0, -20)
    // ends at (100, 30). During a running move the offset counts from the point reached so far.
    return AnimatePositionEntity(entity, GetPos2DEntity(entity) + offset, durationMs, curve, delayMs);
}

InterpolateComponent* MoveFromPositionEntity(Entity* entity, const CL_Vec2<float>& start, uint32_t durationMs,
                                             uint32_t curve, uint32_t delayMs)
{
    if (!entity)
        return nullptr;
    // Read before the jump, since SetPos2DEntity overwrites the only record of where the entity
    // belongs. Calling this during a move takes the point reached so far as home.
    const CL_Vec2<float> home = GetPos2DEntity(entity);
    SetPos2DEntity(entity, start);
    return SetupInterpolateComponent(entity, "ic_pos", "pos2d", VariantFromVector2(home), durationMs, delayMs, curve,
                                     kFinishRemove, GetTiming());
}

InterpolateComponent* MoveToPositionEntity(Entity* entity, const CL_Vec2<float>& offset, uint32_t durationMs,
                                           uint32_t curve, uint32_t delayMs)
{
    if (!entity)
        return nullptr;
    // At (100, 50) with an offset of (0, 200) the entity jumps to (100, 250) and travels back to
    // (100, 50). The offset gives the starting point, not the destination.
    return MoveFromPositionEntity(entity, GetPos2DEntity(entity) + offset, durationMs, curve, delayMs);
}

InterpolateComponent* MoveToPositionMultiEntity(Entity* entity, const CL_Vec2<float>& position, uint32_t durationMs,
                                                uint32_t curve, uint32_t delayMs)
{
    return StartNamedAnimation(entity, "ic_pos_multi", "pos2d", VariantFromVector2(position), durationMs, delayMs,
                               curve, kFinishRemove, GetTiming());
}

InterpolateComponent* SlideScreenEntity(Entity* entity, bool slideIn, uint32_t durationMs, uint32_t delayMs)
{
    if (!entity)
        return nullptr;
    const CL_Vec2<float> pos = GetPos2DEntity(entity);
    const float width = static_cast<float>(GetScreenWidth());
    // On a screen 480 wide an entity at (10, 20) slides out to (480, 20), and slides in from
    // (-470, 20) to (10, 20). `pos` is taken before the jump so that it can serve as the target.
    CL_Vec2<float> target(width, pos.y);
    if (slideIn) {
        SetPos2DEntity(entity, {pos.x - width, pos.y});
        target = pos;
    }
    return StartNamedAnimation(entity, "", "pos2d", VariantFromVector2(target), durationMs, delayMs,
                               kCurveSmoothStep, kFinishRemove, GetTiming());
}

InterpolateComponent* SlideScreenVerticalEntity(Entity* entity, bool slideIn, uint32_t durationMs, uint32_t delayMs)
{
    if (!entity)
        return nullptr;
    const CL_Vec2<float> pos = GetPos2DEntity(entity);
    const float height = static_cast<float>(GetScreenHeight());
    CL_Vec2<float> target(pos.x, height);
    if (slideIn) {
        SetPos2DEntity(entity, {pos.x, -height});
        // In contrast to the horizontal slide, the old y is not the target. On a screen 320 high
        // an entity at (10, 20) comes in from (10, -320) and stops at (10, 0).
        target = {pos.x, 0.0f};
    }
    return StartNamedAnimation(entity, "", "pos2d", VariantFromVector2(target), durationMs, delayMs,
                               kCurveSmoothStep, kFinishRemove, GetTiming());
}

void BobOnceEntity(Entity* entity, float amount, uint32_t delayMs, uint32_t durationMs)
{
    // A second bob started during the first would take the displaced position as its base, and the
    // entity would come to rest away from its place.
    if (!entity || entity->GetComponentByName("ic_bob"))
        return;
    const CL_Vec2<float> pos = GetPos2DEntity(entity);
    InterpolateComponent* bob =
        SetupInterpolateComponent(entity, "ic_bob", "pos2d", VariantFromVector2({pos.x, pos.y + amount}), durationMs,
                                  delayMs, kCurveSmoothStep, kFinishBounce, GetTiming());
    // A bouncing animation has no end of its own, so the play count ends it: y 100 with an amount
    // of 10 goes to 110, returns to 100, and the component goes. That also frees the name "ic_bob"
    // for the next bob.
    if (bob)
        bob->GetVar("deleteAfterPlayCount")->SetUint32(kBobOncePlayCount);
}

// No play count is set, so the pulse goes on until "ColorModIC" is removed. The result is the
// entity's own animation; those of the descendants have to be found by name on each of them.
InterpolateComponent* PulseColorModEntity(Entity* entity, bool recursive, uint32_t color, uint32_t durationMs)
{
    InterpolateComponent* pulse = SetupInterpolateComponent(entity, "ColorModIC", "colorMod", VariantFromUint32(color),
                                                            durationMs, 0, kCurveColorSmoothStep, kFinishBounce,
                                                            GetTiming());
    if (!recursive || !pulse)
        return pulse;
    for (Entity* child : entity->GetChildren())
        PulseColorModEntity(child, true, color, durationMs);
    return pulse;
}

void ScaleEntity(Entity* entity, const CL_Vec2<float>& start, const CL_Vec2<float>& target, uint32_t durationMs,
                 uint32_t delayMs, uint32_t curve)
{
    if (!entity)
        return;
    // A single removal is enough here, because each call removes the old "ic_scale" before it adds
    // one.
    entity->RemoveComponentByName("ic_scale");
    // Only the pair (-1, -1) means "keep the present scale"; (-1, 1) is an ordinary start. Through
    // ScaleUniformEntity a start of -1 therefore also keeps the present scale.
    if (start.x != -1.0f || start.y != -1.0f)
        SetScale2DEntity(entity, start);
    StartNamedAnimation(entity, "ic_scale", "scale2d", VariantFromVector2(target), durationMs, delayMs, curve,
                        kFinishRemove, GetTiming());
}

void ScaleUniformEntity(Entity* entity, float start, float target, uint32_t durationMs, uint32_t delayMs,
                        uint32_t curve)
{
    ScaleEntity(entity, {start, start}, {target, target}, durationMs, delayMs, curve);
}

void KillEntity(Entity* entity, uint32_t delayMs, uint32_t timing)
{
    if (!entity)
        return;
    if (delayMs == 0) {
        entity->TagForDeletion();
        return;
    }
    // The "OnDelete" function gets the entity to delete as item 0 of its list.
    VariantList list = VariantListFromOne(VariantFromEntity(entity));
    GetMessageManager()->CallEntityFunction(entity, delayMs, "OnDelete", &list, timing);
}

Entity* FadeScreenEntity(Entity* entity, float startAlpha, float targetAlpha, uint32_t durationMs,
                         bool deleteWhenDone)
{
    if (!entity || entity->IsTaggedForDeletion())
        return nullptr;
    // An overlay found here is reused as it stands: `startAlpha` is ignored and the new fade
    // continues from the alpha shown, so a fade to black can be turned round without a jump.
    Entity* overlay = entity->GetEntityByName("black_overlay");
    if (!overlay) {
        overlay = entity->AddEntity(new Entity("black_overlay"));
        if (!overlay)
            return nullptr;
        if (!overlay->AddComponent(MakeRectRenderComponent())) {
            // An overlay without its rectangle must not stay findable, or the next call would
            // reuse it and draw nothing. Name searches skip a tagged entity.
            overlay->TagForDeletion();
            return nullptr;
        }
        SetSize2DEntity(overlay, GetScreenSize());
        overlay->GetVar("color")->SetUint32(kOpaqueBlack);
        SetAlphaEntity(overlay, startAlpha);
    }
    FadeEntity(overlay, false, targetAlpha, durationMs, 0, false);
    if (deleteWhenDone) {
        // Renamed, so that the next call makes a fresh overlay while this one fades away.
        overlay->SetName("ic_delete");
        // The fade above also uses GetTiming, so the overlay goes as its fade ends. The pointer
        // returned is good only until then, and a duration of 0 tags the overlay at once.
        KillEntity(overlay, durationMs, GetTiming());
    }
    return overlay;
}

void ShowTextMessage(const std::string& text, uint32_t displayMs, uint32_t delayMs)
{
    VariantList list = VariantListFromTwo(VariantFromString(text), VariantFromUint32(displayMs));
    GetMessageManager()->CallStaticFunction(ShowTextMessageNow, delayMs, &list, TIMER_SYSTEM);
}

void ShowTextMessageNow(VariantList* list)
{
    VariantList empty;
    VariantList& parms = list ? *list : empty;
    const uint32_t displayMs = parms.Get(1).GetUint32();
    // Made without a parent, because its measured size is needed before the box can be created.
    // Until it is added to the box, each early return has to dispose of it.
    Entity* label = CreateTextLabelEntity(nullptr, "", 0.0f, 0.0f, parms.Get(0).GetString());
    if (!label)
        return;
    LogMessage("Message shown: %s", parms.Get(0).GetString().c_str());
    // Must come before the size is read: font and scale determine how large the label is, and the
    // box is cut to that size.
    SetupTextEntity(label, kMessageFont, kMessageFontScale);
    const CL_Vec2<float> center = GetScreenSize() * 0.5f;
    const CL_Vec2<float> size = GetSize2DEntity(label);
    // The rectangle's corner is put at the screen's centre, and the alignment set below makes that
    // point the middle of the top edge. On 480 x 320 a label of 200 x 20 gives a box at (240, 160)
    // reaching from x 140 to 340.
    Entity* box = CreateRectEntity(nullptr, CL_Rect<float>(center.x, center.y, center.x + size.x, center.y + size.y),
                                   kMessageBoxColor, 0);
    if (!box) {
        label->TagForDeletion();
        return;
    }
    SetAlignmentEntity(box, kAlignTopCenter);
    box->AddEntity(label);
    // The box has no parent to pass updates and drawing down to it, so it needs focus components
    // of its own.
    AddFocusEntity(box, false, 0, 0);
    // The box stands outside the entity tree, but outlives no application: it goes with the tree.
    if (Entity* root = GetEntityRoot()) {
        auto withTheTree = std::make_shared<boost::signals2::scoped_connection>(
            root->GetDeletionSignal().connect([box](Entity*) { delete box; }));
        // Covers the usual case, where the box dies first: the link to the root is cut, or the
        // root's later deletion would delete the box a second time. The shared pointer keeps the
        // connection alive for as long as the box's signal holds this handler.
        box->GetDeletionSignal().connect([withTheTree](Entity*) { withTheTree->disconnect(); });
    }

    const uint32_t timing = GetTiming();
    // The label fades along with the box because the call is recursive. With a display time of
    // 3000 the fade starts at 3000 and ends at 4000, when the deletion is due.
    FadeOutEntity(box, true, kMessageFadeMs, displayMs, timing);
    KillEntity(box, displayMs + kMessageFadeMs, timing);
    // Comes after the box has its final position, which this call reads as the place to return to.
    // On 480 x 320 it rises from (240, 320) to (240, 160), and the rise is part of the display
    // time.
    MoveFromPositionEntity(box, {GetScreenWidthF() * 0.5f, GetScreenHeightF()}, kMessageRiseMs, kCurveSmoothStep, 0);

    VariantList moveList = VariantListFromOne(VariantFromEntity(box));
    GetMessageManager()->CallEntityFunction(box, displayMs + 1, "MoveToTop", &moveList, TIMER_SYSTEM);
    box->GetFunction("MoveToTop")->sig_function.connect(1, &OnMoveToTop);
}

void OnMoveToTop(VariantList* list)
{
    // A missing list, or an item 0 that holds something other than an entity, ends in no effect.
    Entity* entity = list && list->Get(0).GetType() == kVariantEntity ? list->Get(0).GetEntity() : nullptr;
    if (!entity)
        return;
    // The order follows the adding of the focus components, so they have to be taken off and added
    // anew to land at the end.
    RemoveFocusEntity(entity);
    AddFocusEntity(entity, false, 0, 0);
}

TyperComponent* SetupTyperEntity(Entity* entity, uint32_t delayMs, uint32_t speedMS, uint32_t mode,
                                 const std::string& text)
{
    if (!entity)
        return nullptr;
    // "TextRender" wins when the entity has both kinds of label.
    EntityComponent* label = entity->GetComponentByName("TextRender");
    if (!label)
        label = entity->GetComponentByName("TextBoxRender");
    if (!label)
        return nullptr;
    // Two typers on one label would both write its text, so the earlier one goes first.
    entity->RemoveComponentByName("Typer");
    TyperComponent* typer = entity->AddComponent(MakeTyperComponent());
    if (!typer)
        return nullptr;
    typer->GetVar("mode")->SetUint32(mode);
    typer->GetVar("speedMS")->SetUint32(speedMS);
    if (!text.empty()) {
        typer->GetVar("text")->SetString(text);
    } else {
        // Copied before the label is emptied, so that the text survives and typing begins on a
        // blank label. If an earlier typer was still at work, this is only the part it had typed.
        const std::string shown = label->GetVar("text")->GetString();
        label->GetVar("text")->SetString(std::string());
        typer->GetVar("text")->SetString(shown);
    }
    if (delayMs > 0) {
        // The typer is held from the start and released by a delayed change of the same variable.
        // With no delay "paused" is left untouched.
        typer->GetVar("paused")->SetUint32(1);
        GetMessageManager()->SetComponentVariable(typer, delayMs, "paused", VariantFromUint32(0), GetTiming());
    }
    return typer;
}

void RemoveFocusEntity(Entity* entity)
{
    if (!entity)
        return;
    entity->RemoveComponentByName("FocusInput");
    entity->RemoveComponentByName("FocusRender");
    entity->RemoveComponentByName("FocusUpdate");
}

// Takes away input only; "FocusRender" and "FocusUpdate" stay, in contrast to RemoveFocusEntity.
void RemoveFocusInputEntity(Entity* entity)
{
    if (entity)
        entity->RemoveComponentByName("FocusInput");
}

EntityComponent* SetupAnimEntity(Entity* entity, uint32_t framesX, uint32_t framesY, int32_t frameX, int32_t frameY)
{
    EntityComponent* overlay = entity ? entity->GetComponentByName("OverlayRender") : nullptr;
    if (!overlay)
        return nullptr;
    VariantList grid = VariantListFromTwo(VariantFromUint32(framesX), VariantFromUint32(framesY));
    // The grid is set up before a frame is chosen from it.
    overlay->GetFunction("SetupAnim")->Call(&grid);
    // The test is made on the signed value, before the cast would turn -1 into a huge frame
    // number. With frameX 3 and frameY -1 only "frameX" is written.
    if (frameX != -1)
        overlay->GetVar("frameX")->SetUint32(static_cast<uint32_t>(frameX));
    if (frameY != -1)
        overlay->GetVar("frameY")->SetUint32(static_cast<uint32_t>(frameY));
    return overlay;
}
