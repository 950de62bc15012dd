/*
 * Draws a gauntlet on each hand together with the arms, and runs a hand emitter and two bursts of
 * particles. RenderHandItem stores the hand point and raises a counter in the avatar record;
 * UpdateEffects uses up the counter and places the emitter there, so it acts only after a
 * front-hand draw. OnKilled and OnRespawned fill one handle list each, in the order of the effect
 * tables, and Update walks those lists to move the bursts and let go of finished ones.
 */
#include "itemrender/GauntletElementsRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSounds.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <span>
#include <vector>

namespace {

// The bursts, in the order they start; an entry of the avatar's slot list belongs to the effect of
// the same index, so a slot the pool gave to another effect is recognised and left alone.
constexpr int32_t kDeathBurst[] = {93, 88, 89, 91, 90, 92, 94};
constexpr int32_t kRespawnBurst[] = {80, 82, 84, 85, 81, 83};
// These death effects sit lower, at the avatar's feet.
constexpr int32_t kLowDeathEffects[] = {88, 89, 90};
constexpr float kLowDeathDrop = 32.0f;
// The respawn effect that faces the way its owner faces.
constexpr int32_t kFacingRespawnEffect = 84;
// The back gauntlet sits two columns right of the item's cell.
constexpr int32_t kBackGauntletColumn = 2;
// In these states the back gauntlet is left out, unless the item has kGenericHiddenWhilePunching
// set.
constexpr uint8_t kTuckedArmStates[] = {kAnimPlace, kAnimFold, kAnimDab};
constexpr uint32_t kBlockPunchEffect = 72;

bool IsLowDeathEffect(int32_t effect)
{
    for (int32_t low : kLowDeathEffects) {
        if (effect == low)
            return true;
    }
    return false;
}

// The avatar's arm shows normally rather than in its bare punch: it does not punch, or punches with
// an item effect (any effect in plain form only the block punch, 72).
bool ArmShowsNormally(const AvatarRenderData& d)
{
    // While punching, effect 0 gives false, effect 5 gives true but false in plain form, and
    // effect 72 gives true in both forms.
    return d.m_animState != kAnimPunch ||
           (d.m_punchEffectId != 0 && (!IsPlainForm(d) || d.m_punchEffectId == kBlockPunchEffect));
}

bool IsTuckedArmState(uint8_t state)
{
    for (uint8_t tucked : kTuckedArmStates) {
        if (state == tucked)
            return true;
    }
    return false;
}

// Moves each live burst emitter with the avatar (the low effects of the death burst to its feet);
// one that ran out is stopped, one the pool gave to another owner is forgotten; either way its
// handle is emptied.
void FollowBurst(std::vector<EmitterHandle>& bursts, std::span<const int32_t> effects, CL_Vec2<float> centre,
                 bool lowered)
{
    // Handle i is checked against effects[i], so the lists must keep the table order; the loop
    // ends with the shorter of the two.
    for (size_t i = 0; i < bursts.size() && i < effects.size(); ++i) {
        ParticleEmitter* emitter = TrackedEmitter(bursts[i], effects[i]);
        if (emitter && emitter->m_vars.m_lifetime > 0.0f) {
            // The position is set anew from the centre each time, so the drop below does not add
            // up over frames.
            emitter->m_vars.m_pos = centre;
            if (lowered && IsLowDeathEffect(effects[i]))
                emitter->m_vars.m_pos.y += kLowDeathDrop;
            continue;
        }
        StopTrackedEmitter(bursts[i]);
    }
}

}  // namespace

GauntletElementsRenderObject::GauntletElementsRenderObject(int32_t itemId)
    : GenericAvatarRenderObject(kSlotHand, itemId)
{
}

void GauntletElementsRenderObject::Init()
{
    // The record's values go in first, so the base Init runs with frames, flags and period already
    // set.
    InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void GauntletElementsRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !ItemParticles())
        return;
    const CL_Vec2<float> centre = d->m_rect.GetCenter();
    FollowBurst(d->m_gauntletElementsList1, kDeathBurst, centre, true);
    FollowBurst(d->m_gauntletElementsList2, kRespawnBurst, centre, false);
}

void GauntletElementsRenderObject::OnKilled(AvatarRenderData* d, float, float)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    // Clearing makes index i stand for kDeathBurst[i] again. It comes before the particle test, so
    // old handles go even when no new burst can start.
    d->m_gauntletElementsList1.clear();
    if (!ItemParticles())
        return;
    const CL_Vec2<float> centre = d->m_rect.GetCenter();
    // Every effect starts at the centre; the low ones reach the feet at the next Update. A handle
    // is added for each effect without a check, which keeps the indexes in step with the table.
    for (int32_t effect : kDeathBurst)
        d->m_gauntletElementsList1.push_back(StartItemEmitter(EmitterOwnerFor(*d), effect, centre, 0.0f));
    // Reached only with a particle manager, so without one there is no sound either; OnRespawned
    // works the same way.
    PlayAvatarSound(*d, "audio/gauntlet_death.wav");
}

void GauntletElementsRenderObject::OnRespawned(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    d->m_gauntletElementsList2.clear();
    if (!ItemParticles())
        return;
    const CL_Vec2<float> centre = d->m_rect.GetCenter();
    for (int32_t effect : kRespawnBurst) {
        const EmitterHandle burst = StartItemEmitter(EmitterOwnerFor(*d), effect, centre, 0.0f);
        d->m_gauntletElementsList2.push_back(burst);
        ParticleEmitter* emitter = TrackedEmitter(burst);
        // The mirroring is done once at the start. FollowBurst changes only the position, so a
        // later turn of the avatar does not flip the effect.
        if (effect == kFacingRespawnEffect && emitter && d->m_pNetAvatar && d->m_pNetAvatar->m_bFacingLeft)
            emitter->m_vars.m_scale.x = -emitter->m_vars.m_scale.x;
    }
    PlayAvatarSound(*d, "audio/gauntlet_spawn.wav");
}

void GauntletElementsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    // The counter is above zero only if RenderHandItem ran since the last reset; otherwise the
    // emitter is left as it is.
    if (d->m_gauntletElementsValue3 <= 0)
        return;
    d->m_gauntletElementsValue3 = 0;
    const float t = d->m_facingLeft ? -1.0f : 1.0f;
    // With scale 1, no render offset and the stored hand at (100, 50), the point is (93, 36)
    // facing right and (107, 36) facing left.
    m_effectPos = {d->m_gauntletElementsValue1 + (-7.0f * t + d->m_renderOffset.x) * d->m_scale.x,
                   d->m_gauntletElementsValue2 + (-14.0f + d->m_renderOffset.y) * d->m_scale.y};
    ParticleEmitter& hand = GetParticles();
    if (!EnsureEmitter(hand, kHandEffect, m_effectPos, 0.0f))
        return;
    // The colour comes from the item whose id follows the gauntlet's own, or is white if there is
    // none.
    const ItemInfo* seed = FindAvatarItem(m_itemId + 1);
    const uint32_t c = seed ? seed->baseColor : 0xFFFFFFFF;
    // Three bytes become fractions and the low byte is left out: 0xFF804000 gives about 0.25, 0.5
    // and 1.0.
    hand.m_vars.m_color = {static_cast<float>((c >> 8) & 0xFF) / 255.0f, static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                           static_cast<float>((c >> 24) & 0xFF) / 255.0f};
}

void GauntletElementsRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    // Only the hand emitter stops here; the burst lists in the record are not touched.
    StopEmitter(GetParticles());
}

void GauntletElementsRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                                      float angle, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const ItemCell* current = CurrentCell();
    // Without a current cell the back arm is skipped too, whereas RenderHandItem draws its arm
    // before this test.
    if (!d || !current)
        return;
    // f turns the facing into a sign: 1 - 2f is 1 or -1 for the angle, and 7 - 14f is 7 or -7, so
    // at scale 1 the gauntlet's point is x + 7 facing right and x - 7 facing left.
    const float f = facingLeft ? 1.0f : 0.0f;
    const float rotation = (1.0f - 2.0f * f) * angle;
    const bool keepsBackArm = (m_flags & kGenericHiddenWhilePunching) != 0;
    const bool onBackHand = GetItemVisualKind(FindAvatarItem(item)) == 30 || (m_flags & kGenericOnBackArm);
    if (onBackHand && (keepsBackArm || (ArmShowsNormally(*d) && !IsTuckedArmState(d->m_animState)))) {
        // Taken from frame 0 and not from the current cell, so the back gauntlet does not follow
        // the frame animation.
        const ItemCell cell{m_frames[0].x + kBackGauntletColumn, m_frames[0].y};
        // Takes the scale as an argument because the glow uses a pulsing one, and its offset has
        // to grow along with it.
        const auto pointAt = [&](CL_Vec2<float> s) {
            return CL_Vec2<float>{x + 7.0f * s.x - 14.0f * s.x * f, y - 20.0f * s.y};
        };
        if (ItemColor::PassShowsEffects(clothes))
            DrawGlow(cell, pointAt(m_scale + ArmGlowPulse()), GlowColor(), facingLeft, 5, rotation, {0.0f, 7.0f});
        DrawItemCell(*this, m_pSurface, cell, pointAt(m_scale),
                     {.size = m_scale, .alignment = 5, .color = clothes, .rotation = rotation, .pivot = {0.0f, 7.0f},
                      .mirror = facingLeft});
    }
    if (m_flags & kGenericNoArm)
        return;
    // The arm is drawn after the gauntlet and so covers it where they overlap; on the front hand
    // the order is reversed.
    const ArmPainter arms(*this);
    if (UsesPunchingArm(*d, keepsBackArm))
        arms.PunchingArm(x, y, skin, clothes, angle, facingLeft);
    else
        arms.BackArm(x, y, skin, clothes, angle, facingLeft);
}

void GauntletElementsRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin, uint32_t clothes,
                                                  bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    clothes = ItemColor::Override(*d, clothes);
    // Counted before the early returns, so an invisible avatar still counts as drawn and
    // UpdateEffects uses the last stored point.
    ++d->m_gauntletElementsValue3;
    if (d->IsInvisible())
        return;
    const bool hiddenByPunch = (m_flags & kGenericHiddenWhilePunching) && d->m_animState == kAnimPunch;
    if (!(m_flags & kGenericNoArm) && !hiddenByPunch)
        ArmPainter(*this).FrontArm(x, y, skin, clothes, facingLeft);
    const ItemCell* cell = CurrentCell();
    if (!cell)
        return;
    // Stored before the punch test, so the emitter keeps following the hand while the punch hides
    // the gauntlet.
    d->m_gauntletElementsValue1 = x;
    d->m_gauntletElementsValue2 = y;
    const CL_Vec2<float> hand =
        ComputeRotatedArmOffset({x, y}, {}, facingLeft, d->m_frontArmAngle, d->m_scale, true, -12.0f, 0.0f, -7.0f, -14.0f);
    if (hiddenByPunch)
        return;
    const float rotation = (facingLeft ? -1.0f : 1.0f) * d->m_frontArmAngle;
    if (ItemColor::PassShowsEffects(tint))
        DrawGlow(*cell, hand, GlowColor(), facingLeft, 5, rotation, {0.0f, 1.0f});
    // A pass tint wins over the clothes colour, and zero means the pass has none. The glow is
    // drawn first so that it stays beneath the gauntlet.
    DrawItemCell(*this, m_pSurface, *cell, hand,
                 {.size = m_scale, .alignment = 5, .color = tint != 0 ? tint : clothes, .rotation = rotation,
                  .pivot = {0.0f, 1.0f}, .mirror = facingLeft});
}
