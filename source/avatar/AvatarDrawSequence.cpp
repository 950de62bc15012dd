// The avatar renderer's draw sequence: the worn objects' under and behind layers, then the body layer
// by layer in a fixed order (the back arm early or late by the animation and shirt, feet and pants in
// two stages chosen by the feet item), then the worn objects' front layer.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarItemSets.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemPredicates.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldCamera.h"

#include "engine/core/Matrix4.h"
#include "engine/renderer/RenderGlue.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws one avatar pass. Render wraps RenderPass, which loads the renderer's shared state (render
// data, scale, colour matrix), drops passes that should show nothing and runs the worn objects'
// lower layers. RenderWholeAvatarForm then looks for a form that stands in for the body, and its
// PassEnd answer tells RenderPass whether to stop, draw the body or go straight to the finish.
// RenderBodySequence paints back to front, so the order of its calls is the stacking on screen.
// The layer code reads render data and colours from members, so SetRenderData and
// ComputeLayerColors must run first.
constexpr uint32_t kSpecialsOff = 0x10000;
constexpr uint16_t kPureBeingPants = 10914;

bool IsDrawSuppressed(const AvatarRenderData& d) { return (d.m_ownerStateFlags & kSpecialsOff) != 0; }

Matrix4 IdentityColorMatrix()
{
    Matrix4 identity;
    identity.SetIdentity();
    return identity;
}

// Dying in these back items (or the hat) leaves nothing of the avatar to see, except that the back
// items still show in weather 9.
bool IsHiddenWhileDying(const AvatarRenderData& d)
{
    if (d.m_animState != 6)
        return false;
    const uint16_t* clothes = d.GetClothes(true);
    const int32_t back = clothes[6];
    const int32_t hat = clothes[0];
    const bool hidingBack = back == 1166 || back == 1674 || back == 1970 || back == 2642 || back == 9114;
    if (!hidingBack && hat != 4820)
        return false;
    // The weather exception is lost when hat 4820 is worn: in weather 9, back item 1166 alone
    // stays visible, but together with that hat it is hidden.
    return !(GetAvatarHost().GetWeather() == 9 && hat != 4820);
}

bool IsShirtOfKind8(int32_t shirt) { return GetItemVisualKind(FindAvatarItem(shirt)) == 8; }

// Leg shift S and body y for the feet item (the items outside group C).
void ApplyFeetLift(int32_t feet, int32_t pants, bool suppressed, float sy, float& shift, float& y)
{
    switch (feet) {
    // Plain assignment drops the leg offset the caller worked out, while the += cases build on it.
    // With sy 1 and an incoming shift of -1, item 8898 ends at shift 2 and item 7950 at -1 + 3 =
    // 2, but with an incoming 0 they give 2 and 3.
    case 8898: case 8900: case 8902: case 8904: shift = 2.0f * sy; y -= shift; break;
    case 6376: shift = 3.0f * sy; y -= shift; break;
    case 7950: shift += 3.0f * sy; y -= shift; break;
    case 7296: case 7298: case 7918: case 8952: shift += 4.0f * sy; y -= shift; break;
    // Works the other way round: from shift 0 and sy 1 the shift becomes -1, and subtracting it
    // raises y by 1.
    case 8018: case 9034: shift -= sy; y -= shift; break;
    case 7384:
        if (pants != 3464) {
            shift += 6.0f * sy;
            y -= shift;
        }
        break;
    case 760: shift -= 2.0f; y += shift; break;
    case 10668: y += shift; break;
    case 766: case 1274: case 1582: case 2384: case 2394: case 4262: y += sy; shift -= 1.0f; break;
    case 8956: case 8958: shift += 2.0f; break;
    case 8288: case 8290: case 8292: case 8294:
        if (!suppressed)
            shift += 8.0f;
        break;
    default: break;
    }
}

}  // namespace

// Early and late are separate questions, not opposites. Both can be true, and the arm is then
// drawn under the body and again over the hand item; both can be false, as in state 16, and the
// arm is not drawn at all.
bool AvatarRenderer::ShouldDrawBackArmEarly() const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    if (d.m_animState == 16 || d.m_animState == 25 || (d.m_animState == 26 && !IsBackArmHandItem()))
        return false;
    const int32_t shirt = d.GetClothes(true)[1];
    if (!FindAvatarItem(shirt) || !IsShirtOfKind8(shirt) || IsDrawSuppressed(d))
        return true;
    // From here on the shirt is of kind 8 and not suppressed, and it hides the early arm except in
    // state 5, or in state 4 with punch effect 0 or 24.
    if (d.m_animState != 4)
        return d.m_animState == 5;
    return d.m_punchEffectId == 0 || d.m_punchEffectId == 24 || d.m_animState == 5;
}

bool AvatarRenderer::ShouldDrawBackArmLate() const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const uint16_t* clothes = d.GetClothes(true);
    const int32_t shirt = clothes[1];
    const int32_t hand = clothes[5];
    const int32_t feet = clothes[3];
    const bool suppressed = IsDrawSuppressed(d);
    // True when no kind 8 shirt is in the way: none found, another kind, or clothing specials
    // suppressed.
    const bool open = suppressed || !FindAvatarItem(shirt) || !IsShirtOfKind8(shirt);
    const bool backArmItem = IsBackArmHandItem();
    const uint8_t state = d.m_animState;
    if (state == 25 && open)
        return true;
    const uint8_t step = d.m_animStep;
    if (state == 28 && (step == 3 || step == 4 || step == 8 || step == 9) && !backArmItem && open)
        return true;
    if (state == 26 && !backArmItem && open)
        return true;
    // These three hand items settle the answer here, so the bounce rule at the end never applies
    // to them.
    if (hand == 4644 || hand == 7246 || hand == 7996)
        return (state == 8 || state == 26 || state == 28) && open;
    const bool shakingWeapon = hand == 7406 || hand == 10442 || hand == 8432 || hand == 8434 || hand == 8436 ||
                               hand == 8438 || hand == 8910;
    // Suppression makes open true, so asking for both leaves just the unsuppressed avatar without
    // a kind 8 shirt. Footwear can veto the arm by its id or through its render object; after a
    // veto the bounce rule below still gets its say.
    if (shakingWeapon && (state <= 2 || state == 4) && !IsRiddenFootwear(feet) && !IsFootwearOffsetGroupD(feet) &&
        !suppressed && open) {
        AvatarRenderObject* feetObject = GetAvatarHost().GetRenderObject(feet);
        if (!feetObject || (!feetObject->ActsAsRiddenFootwear() && !feetObject->ActsAsFootwearGroupD()))
            return true;
    }
    // Does not ask for open, so this is the one case that shows the late arm over an unsuppressed
    // kind 8 shirt.
    return state == 2 && d.m_velocity.y > 0.0f && d.m_bounced && !suppressed;
}

void AvatarRenderer::Render(AvatarRenderData* d, float drawX, float drawY, uint32_t tint,
                            const CL_Vec2<float>* passScale, bool mainPass)
{
    // RenderPass has many early returns, some after additive blending was switched off. Restoring
    // it out here covers them all.
    RenderPass(d, drawX, drawY, tint, passScale, mainPass);
    RestoreCameraAdditiveBlend();
}

void AvatarRenderer::RestoreCameraAdditiveBlend()
{
    // Sets both switches to true whatever they were before; the earlier value is not kept.
    m_additiveBlendAllowed = true;
    if (WorldCamera* camera = GetAvatarHost().GetCamera())
        camera->m_bAdditive = true;
}

void AvatarRenderer::RenderPass(AvatarRenderData* d, float drawX, float drawY, uint32_t tint,
                                const CL_Vec2<float>* passScale, bool mainPass)
{
    if (!d)
        return;
    // Must come before the worn flags and the object list are read below, or the pass would work
    // with stale objects.
    d->RefreshWornObjectsIfStale();
    SetColorMatrixHSL(d->GetColorMatrix());
    SetRenderData(d);
    m_scale = passScale ? d->m_scale * *passScale : d->m_scale;
    // A fading avatar is drawn only in its untinted pass.
    if (d->m_fading && tint != 0)
        return;
    if (d->m_trappedInTile) {
        RenderTrappedHead(tint);
        SetColorMatrixHSL(IdentityColorMatrix());
        if (mainPass)
            DrawBillboard();
        return;
    }
    // These offsets are still unscaled. The scale is applied once, where a position is made: with
    // m_pos.x 100.7, x0 4 and scale 2 the base is 100 + 8 = 108. Passing on an already scaled
    // offset would scale it twice.
    const float x0 = drawX + d->m_renderOffset.x;
    const float y0 = drawY + d->m_renderOffset.y;
    const uint32_t wornFlags = d->GetWornObjectFlags();
    // Leaves before the object loops, so in render mode 1 a single worn object with this flag also
    // keeps the other objects from drawing.
    if ((wornFlags & kWornFlagNoShadow) && IsRenderModeActive(1))
        return;
    const uint16_t* worn = d->GetClothes(true);
    // The second look of pants 10914 shows no additive glow in the avatar's own passes.
    if (worn[2] == kPureBeingPants && d->m_itemVariantIndex == 1 && !IsAnyRenderModeActive()) {
        m_additiveBlendAllowed = false;
        if (WorldCamera* camera = GetAvatarHost().GetCamera())
            camera->m_bAdditive = false;
    }
    // Applies to both looks of the pants: nothing in render mode 1, and in other render modes the
    // avatar's own colour matrix is replaced by the identity.
    if (worn[2] == kPureBeingPants) {
        if (IsRenderModeActive(1))
            return;
        if (IsAnyRenderModeActive())
            SetColorMatrixHSL(IdentityColorMatrix());
    }
    // Right after feet item 7384 changes the avatar's form only its flash particles show.
    if (worn[3] == 7384 && d->m_faceFlashUntilTick != 0 && GetAvatarHost().GetSystemTick() < d->m_faceFlashUntilTick) {
        if (ParticleManager* particles = GetWorldParticleManager()) {
            particles->RenderEffectTypeParticles(140);
            particles->RenderEffectTypeParticles(141);
        }
        return;
    }

    const float baseX = std::floor(d->m_pos.x) + x0 * m_scale.x;
    const float behindY = std::floor(d->m_pos.y) + (y0 - 24.0f) * m_scale.y;
    // Two loops, so that the under layers of all objects lie below the behind layers of all
    // objects. Each object gets its render data, renderer and scale before Update and the first
    // draw, because the later calls in this pass rely on them.
    for (AvatarRenderObject* object : d->m_renderObjects) {
        object->m_pAvatarRenderData = d;
        object->m_pAvatarRenderer = this;
        object->m_scale = m_scale;
        object->Update();
        object->RenderUnderAvatar(baseX, behindY, tint);
        // An object that replaces the avatar still draws its own layer, then ends the loop.
        // Objects after it in the list are neither updated nor drawn in this pass, and the second
        // loop has to break at the same place, since those have not been given this pass's data.
        if (object->m_wornObjectFlags & kWornFlagReplacesAvatar)
            break;
    }
    bool replaced = false;
    for (AvatarRenderObject* object : d->m_renderObjects) {
        object->RenderBehind(baseX, behindY, tint);
        if (object->m_wornObjectFlags & kWornFlagReplacesAvatar) {
            replaced = true;
            break;
        }
    }
    // A replacing object skips the form choice and the body, and with the body the RenderFront
    // calls. Stop leaves at once, without the matrix reset and the billboard below; Billboard goes
    // straight to them; Body draws the body first.
    const PassEnd end = replaced ? PassEnd::Billboard : RenderWholeAvatarForm(x0, y0, tint);
    if (end == PassEnd::Stop)
        return;
    if (end == PassEnd::Body)
        RenderBodySequence(x0, y0, tint);
    // Puts the neutral matrix back so that the avatar's colours do not tint the billboard.
    SetColorMatrixHSL(IdentityColorMatrix());
    if (mainPass)
        DrawBillboard();
}

// Held inside a tile, only the head shows, in this avatar's own pass colours but untinted, where the
// tile holds it; without an owner or its tile nothing does.
void AvatarRenderer::RenderTrappedHead(uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const Tile* tile = d->m_pNetAvatar ? d->m_pNetAvatar->m_pTrappingTile : nullptr;
    if (!tile || !d->m_showHeadWhenTrapped)
        return;
    // Fills the colour members that the next call passes on. The head itself gets tint 0, which is
    // why it stays untinted.
    ComputeLayerColors(tint);
    RenderHeadLayer(tile->GetPixelPos().x + 16.0f, tile->GetCenterPos().y + 24.0f, m_skinColor, m_clothesColor,
                    d->m_facingLeft != 0, 0);
}

AvatarRenderer::PassEnd AvatarRenderer::RenderWholeAvatarForm(float x0, float y0, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const uint16_t* clothes = d->GetClothes(true);
    const bool suppressed = IsDrawSuppressed(*d);
    if (IsCustomShirtVisible()) {
        ComputeLayerColors(tint);
        DrawCostumeAnimationPose();
        return PassEnd::Stop;
    }
    if (!d->m_pNetAvatar && (d->m_stateFlags2 & 0x400)) {
        ComputeLayerColors(tint);
        RenderDetachedShirtForm(x0, y0);
        return PassEnd::Stop;
    }
    if (m_bodyForm == 3) {
        DrawAltBodyPose(x0, y0, tint);
        return PassEnd::Billboard;
    }
    if (d->m_stateFlags & 0x1C00000) {
        RenderTransformSprite(x0, y0, tint);
        return PassEnd::Billboard;
    }
    if (d->m_stateFlags2 & 0x80) {
        RenderRockForm(x0, y0, tint);
        return PassEnd::Billboard;
    }
    if (clothes[4] == 4260 || clothes[4] == 4288) {
        DrawWholeFacePose(x0, y0, tint);
        return PassEnd::Billboard;
    }
    const int32_t back = clothes[6];
    // The glow does not end the search. It is drawn first and so lies behind the pose or body
    // chosen below, and it comes before the dying test, which therefore does not hold it back.
    if (IsBackItemListA(back) && back != 5020 && !suppressed && !d->m_isDisguised && tint == 0)
        DrawGlowingBackItem(std::floor(d->m_pos.x) + x0 * m_scale.x, std::floor(d->m_pos.y) + (y0 - 24.0f) * m_scale.y,
                            back);
    if (clothes[1] == 1780 && !suppressed) {
        DrawCreatureShirtPose(x0, y0, tint);
        return PassEnd::Billboard;
    }
    if (IsHiddenWhileDying(*d)) {
        // Reset here because Stop bypasses the reset in RenderPass.
        SetColorMatrixHSL(IdentityColorMatrix());
        return PassEnd::Stop;
    }
    // State 9 alone is not enough: without a sleep spot under the avatar the search goes on to the
    // seated pose or the normal body.
    if (d->m_animState == 9 && d->IsSleepSpotUnder()) {
        DrawSleepingPose(x0, y0, tint, static_cast<int32_t>(d->m_anchorTileItem));
        return PassEnd::Billboard;
    }
    if (d->m_isSeated) {
        DrawSeatedPose(x0, y0, tint, static_cast<int32_t>(d->m_anchorTileItem));
        return PassEnd::Billboard;
    }
    return PassEnd::Body;
}

void AvatarRenderer::RenderBodySequence(float x0, float y0, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ComputeLayerColors(tint);
    const uint32_t wornFlags = d->GetWornObjectFlags();
    const bool facingLeft = d->m_facingLeft != 0;
    const uint16_t* clothes = d->GetClothes(true);
    const int32_t shirt = clothes[1];
    const int32_t pants = clothes[2];
    const int32_t feet = clothes[3];
    const int32_t face = clothes[4];
    const int32_t hand = clothes[5];
    const int32_t back = clothes[6];
    const int32_t chest = clothes[8];
    const bool suppressed = IsDrawSuppressed(*d);
    const float x = std::floor(d->m_pos.x) + x0 * m_scale.x;
    // From here y is the working height of the whole body: the footwear changes it below, and the
    // layers, the worn objects' front included, use the result. The objects' under and behind
    // layers were placed before this and do not follow it.
    float y = std::floor(d->m_pos.y) + y0 * m_scale.y;
    // Matches the even ids 8288, 8290, 8292 and 8294. The 5 lifts the whole body; the extra 8
    // these items get in ApplyFeetLift goes to the leg shift alone.
    if (feet >= 8288 && feet <= 8294 && feet % 2 == 0 && !suppressed && shirt != 5088)
        y -= 5.0f * m_scale.y;
    float shift = 0.0f;
    if (feet != 9470 && feet != 10248 && feet != 10504)
        shift = std::min({0.0f, d->m_backLegOffset, d->m_frontLegOffset}) * m_scale.y;
    if (pants == 3464 && feet == 10492)
        y += 4.0f * m_scale.y;
    if (!suppressed && !(wornFlags & kWornFlagNoLegShift)) {
        if (IsFootwearOffsetGroupC(feet)) {
            // Group C footwear moves the body by the same amount as the legs. With scale 2 and
            // shift -1, item 7146 gives -1 - 6 = -7, another group C item -1.5, since the 0.5 is
            // not scaled.
            shift -= (feet == 6338 || feet == 7146 || feet == 7976) ? 3.0f * m_scale.y : 0.5f;
            y += shift;
        } else {
            ApplyFeetLift(feet, pants, suppressed, m_scale.y, shift, y);
        }
        // Comes on top of whichever branch ran above and leaves the leg shift alone.
        if (feet == 6982)
            y -= 4.0f * m_scale.y;
    }

    const uint32_t skin = m_skinColor;
    const uint32_t clothesColor = m_clothesColor;
    RenderBackBehindLayer(x, y, back, clothesColor, facingLeft);
    // The chest item is drawn in two parts: this call with the behind flag set, and one of the two
    // later calls without it.
    RenderChestLayer(x, y, chest, clothesColor, facingLeft, true);
    if (ShouldDrawBackArmEarly())
        RenderBackArmLayer(x, y, skin, clothesColor, hand, d->m_backArmAngle, facingLeft);
    RenderBodyLayer(x, y, skin, facingLeft);
    const bool faceKind13 = GetItemVisualKind(FindAvatarItem(face)) == 13;
    // A face item of kind 13 belongs under the head, so it is drawn now. RenderFaceHairAndHat
    // tests the same kind and leaves it out; change both together, or it shows twice or not at
    // all.
    if (faceKind13)
        RenderFaceLayer(x, y, face, clothesColor, facingLeft);
    // A suppressed avatar gets no head in tinted passes.
    if (!suppressed || tint == 0)
        RenderHeadLayer(x, y, skin, clothesColor, facingLeft, suppressed ? 0 : tint);
    // Feet and pants are split around the shirt and the back item's front part: what this stage
    // draws can be covered by them, what the second stage draws lies on top.
    RenderFeetAndPantsFirst(x, y, shift);
    DrawShirtLayer(x, y, shirt, skin, clothesColor, facingLeft);
    DrawBackFrontLayer(x, y, back, clothesColor, facingLeft);
    RenderFeetAndPantsSecond(x, y, shift);
    const bool chestInFront = IsItemDrawnInFront(chest);
    if (!chestInFront)
        RenderChestLayer(x, y, chest, clothesColor, facingLeft, false);
    RenderFaceHairAndHat(x, y, facingLeft, true);
    // The same chest part as above, moved over face, hair and hat for items that ask for the
    // front. Exactly one of the two calls runs.
    if (chestInFront)
        RenderChestLayer(x, y, chest, clothesColor, facingLeft, false);
    RenderHeadOverlays(x, y, clothesColor, facingLeft);
    // An unsuppressed shirt of kind 8 leaves the hand item out.
    if (!IsShirtOfKind8(shirt) || suppressed)
        DrawHandItemLayer(x, y, d->m_frontArmAngle, hand, skin, clothesColor, facingLeft, tint);
    if (ShouldDrawBackArmLate())
        RenderBackArmLayer(x, y, skin, clothesColor, hand, d->m_backArmAngle, facingLeft);

    if (feet == 1012 || IsFootwearOffsetGroupB(feet) || IsFootwearOffsetGroupD(feet))
        DrawFeetExtraLayer(x, y, feet, shift, skin, clothesColor, facingLeft);
    if (tint == 0 && !suppressed && !d->m_isDisguised)
        DrawBackItemGlowSprite(x0, y0, back);
    if (feet == 4990 && d->m_animState == 2)
        DrawJumpSpinItem();
    for (AvatarRenderObject* object : d->m_renderObjects) {
        // Suppression hides the objects' front layers except for those that insist on being drawn.
        if (!suppressed || object->RenderFrontAlways())
            object->RenderFront(x, y, tint);
    }
    if (d->m_stateFlags & 0x1000)
        DrawStateItemSprite();
    if (d->m_stateFlags & 0x4000)
        RenderStateSparkle(d);
}

void AvatarRenderer::RenderFaceHairAndHat(float x, float y, bool facingLeft, bool withHandHat)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const uint16_t* clothes = d->GetClothes(true);
    const int32_t hat = clothes[0];
    const int32_t face = clothes[4];
    const int32_t hand = clothes[5];
    const int32_t hair = clothes[7];
    const uint32_t color = m_clothesColor;
    // The face goes before the hair, after it or after the hat, as its items ask.
    enum class FacePlace { Drawn, BeforeHair, AfterHair, AfterHat };
    FacePlace place = FacePlace::BeforeHair;
    const int32_t hairKind = GetItemVisualKind(FindAvatarItem(hair));
    // The order of the tests decides conflicts. A face item that wants the front goes over the hat
    // even if the hair wants the front too, and hair that wants the front covers the face even
    // when it is of kind 15, 16 or 17.
    if (GetItemVisualKind(FindAvatarItem(face)) == 13)
        place = FacePlace::Drawn;
    else if (IsItemDrawnInFront(face))
        place = FacePlace::AfterHat;
    else if (IsItemDrawnInFront(hair))
        place = FacePlace::BeforeHair;
    else if (hairKind == 15 || hairKind == 16 || hairKind == 17)
        place = FacePlace::AfterHair;
    if (place == FacePlace::BeforeHair)
        RenderFaceLayer(x, y, face, color, facingLeft);
    DrawHairLayer(x, y, hair, color, facingLeft);
    if (place == FacePlace::AfterHair)
        RenderFaceLayer(x, y, face, color, facingLeft);
    // Hand item 10494 is drawn as a hat, beneath the real hat, unless a worn object carries the
    // worn-body flag.
    if (withHandHat && hand == 10494 && !(d->GetWornObjectFlags() & kWornFlagWornBody))
        DrawHatLayer(x, y, 10494, color, facingLeft);
    DrawHatLayer(x, y, hat, color, facingLeft);
    if (place == FacePlace::AfterHat)
        RenderFaceLayer(x, y, face, color, facingLeft);
}

void AvatarRenderer::RenderFeetAndPantsFirst(float x, float y, float legShift)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const uint16_t* clothes = d->GetClothes(true);
    const int32_t pants = clothes[2];
    const int32_t feet = clothes[3];
    const int32_t hand = clothes[5];
    const bool facingLeft = d->m_facingLeft != 0;
    const uint32_t skin = m_skinColor;
    const uint32_t color = m_clothesColor;
    AvatarRenderObject* feetObject = GetAvatarHost().GetRenderObject(feet);
    const bool pantsAllowed = !feetObject || feetObject->ShowsPants();
    const bool ridden = (feet != 0 && feet != 11012 && IsRiddenFootwear(feet)) ||
                        (feetObject && feetObject->ActsAsRiddenFootwear());
    // Both conditions are repeated in keepsStage, so ridden footwear cannot skip the stage when
    // the hand item must be drawn as feet. Keep the two lists in step.
    const bool handAsFeet = IsLegExtendingItem(hand) || (feetObject && feetObject->ActsAsLegExtendingItem());
    const bool keepsStage = IsLegExtendingFootwear(feet) ||
                            (feetObject && (feetObject->ActsAsLegExtendingFootwear() || feetObject->ActsAsLegExtendingItem())) ||
                            feet == 3074 || feet == 4168 || feet == 4628 || feet == 5022 || feet == 5212 ||
                            feet == 6996 || feet == 9442 || feet == 9650 || IsLegExtendingItem(hand);
    // Ridden footwear normally leaves this stage out and is left to the second stage, which goes
    // by footwear group; the items in keepsStage are drawn here all the same.
    if (!ridden || keepsStage) {
        const bool feetInFront = IsItemDrawnInFront(feet);
        const bool jetSkiPants = feet == 10390 && (pants == 6294 || pants == 3464);
        if (!feetInFront) {
            // With this pairing the pants go under the feet instead of over them, and the later
            // pants call is skipped so that they are not drawn twice.
            if (jetSkiPants && pantsAllowed)
                DrawPantsLayer(x, y, pants, color, m_passColor, facingLeft, -1);
            DrawFeetLayer(x, y, feet, legShift, skin, color, facingLeft);
        }
        if (feet != 3230 && feet != 7918) {
            // Item 9650 also gets the layer for feet id 0, the empty slot, between itself and the
            // pants.
            if (feet == 9650)
                DrawFeetLayer(x, y, 0, legShift, skin, color, facingLeft);
            if (!jetSkiPants && pantsAllowed)
                DrawPantsLayer(x, y, pants, color, m_passColor, facingLeft, -1);
        }
        if (feetInFront)
            DrawFeetLayer(x, y, feet, legShift, skin, color, facingLeft);
        if (handAsFeet)
            DrawFeetLayer(x, y, hand, legShift, skin, color, facingLeft);
    }
    // Item 11012 is left out of the id test for ridden footwear above. Here pants and feet are
    // drawn again over what the stage produced, without asking the feet object whether pants may
    // show.
    if (feet == 11012) {
        DrawPantsLayer(x, y, pants, color, m_passColor, facingLeft, -1);
        DrawFeetLayer(x, y, feet, legShift, skin, color, facingLeft);
    }
}

void AvatarRenderer::RenderFeetAndPantsSecond(float x, float y, float legShift)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const uint16_t* clothes = d->GetClothes(true);
    const int32_t pants = clothes[2];
    const int32_t feet = clothes[3];
    const bool facingLeft = d->m_facingLeft != 0;
    const uint32_t skin = m_skinColor;
    const uint32_t color = m_clothesColor;
    const uint32_t tint = m_passColor;
    AvatarRenderObject* feetObject = GetAvatarHost().GetRenderObject(feet);
    const bool pantsAllowed = !feetObject || feetObject->ShowsPants();
    const bool feetInFront = IsItemDrawnInFront(feet);
    // This and lateFeet test opposite conditions, so a branch that calls both draws the feet item
    // once: between the pants calls normally, or after them if it wants the front.
    auto feetLayer = [&]() {
        if (!feetInFront)
            DrawFeetLayer(x, y, feet, legShift, skin, color, facingLeft);
    };
    auto lateFeet = [&]() {
        if (feetInFront)
            DrawFeetLayer(x, y, feet, legShift, skin, color, facingLeft);
    };
    auto pantsIn = [&](float atY, int32_t mode) {
        if (pantsAllowed)
            DrawPantsLayer(x, atY, pants, color, tint, facingLeft, mode);
    };
    const bool groupC = IsFootwearOffsetGroupC(feet) || (feetObject && feetObject->ActsAsFootwearGroupC());
    const bool groupBD = feet == 1012 || feet == 7654 || IsFootwearOffsetGroupB(feet) || IsFootwearOffsetGroupD(feet) ||
                         (feetObject && (feetObject->ActsAsFootwearGroupB() || feetObject->ActsAsFootwearGroupD()));
    const bool groupF = IsFootwearOffsetGroupF(feet) ||
                        (feetObject && feetObject->ActsAsFootwearGroupF() && feetObject->ShowsPants());
    const bool groupA = IsFootwearOffsetGroupA(feet) || (feetObject && feetObject->ActsAsFootwearGroupA()) ||
                        feet == 760 || feet == 3074 || feet == 7908;
    // Only the first matching group counts, in the order C, B or D, F, A. Footwear in none of them
    // draws nothing in this stage. Item 1012 is kept out of group C so that it reaches the next
    // branch.
    if (feet != 1012 && groupC) {
        feetLayer();
        pantsIn(y, 0);
        lateFeet();
    } else if (groupBD) {
        // Most of this group is a sandwich: with y 100, item 1012 gets pants in mode 2 at 100, the
        // feet, then pants in mode 1 at 101. Items 3788, 9134 and 7654 get a single pants layer.
        if (feet == 3788 || feet == 9134)
            pantsIn(y + 1.0f, 3);
        else
            pantsIn(y, feet == 7654 ? -1 : 2);
        feetLayer();
        if (feet != 3788 && feet != 7654 && feet != 9134)
            pantsIn(y + 1.0f, 1);
        lateFeet();
    } else if (groupF) {
        // The back leg has to be more than half a unit below zero to change the mode: -0.6 picks
        // 3, -0.5 still picks 2.
        pantsIn(y + 1.0f, d->m_backLegOffset < -0.5f ? 3 : 2);
        feetLayer();
        lateFeet();
    } else if (groupA) {
        // Only group E footwear gets pants here, in two parts around the feet and one unit less in
        // y. The rest of group A redraws just the feet.
        const bool split = IsFootwearOffsetGroupE(feet) || (feetObject && feetObject->ActsAsFootwearGroupE());
        if (split)
            pantsIn(y - 1.0f, 2);
        feetLayer();
        if (split)
            pantsIn(y - 1.0f, 1);
        lateFeet();
    }
}
