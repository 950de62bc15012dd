/*
 * Draws hair with two creatures beside it, posed by how the avatar moves. Update turns an angle
 * kept on the avatar data and picks the hair frame; RenderHair and RenderBehind then read that
 * angle and the speed to decide which of them draws the creatures. UpdateEffects keeps a particle
 * emitter at the head while the avatar moves and stops it through OnUnequip otherwise. One
 * particular hat turns off both render methods and the emitter.
 */
#include "itemrender/InfestedHairRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr ItemCell kCreatureBody{0, 1};
constexpr ItemCell kCreatureHead{1, 1};
constexpr ItemCell kCreatureTrailing{2, 1};
// The columns run up and back down (11, 12, 13, 14, 13, 12), so the wrap from the last cell to the
// first is a single step and the cycle shows no jump.
constexpr ItemCell kInfestedFrames[] = {{11, 25}, {12, 25}, {13, 25}, {14, 25}, {13, 25}, {12, 25}};
// A float, not 14: the creatures sit a fraction of a pixel further out.
constexpr float kCreatureSpan = 14.1f;
constexpr int32_t kInfestedHiddenByHat = 10166;
constexpr int32_t kInfestedEffect = 527;
constexpr uint32_t kTrailingColor = 0xFFFFFFE1;

bool HatHidesCreatures(const AvatarRenderData& d) { return d.GetClothes(true)[kSlotHat] == kInfestedHiddenByHat; }

float Speed(const AvatarRenderData& d) { return d.m_velocity.Length(); }

}  // namespace

InfestedHairRenderObject::InfestedHairRenderObject() : GenericAvatarRenderObject(kSlotHair, 10212)
{
    // Either early return leaves the frame list as the base constructor set it, which is why
    // Update tests m_frameCount before it cycles.
    const ItemInfo* item = FindAvatarItem(m_itemId);
    if (!item || item->textureFile.empty())
        return;
    m_pHairSheet = LoadItemTextureSheet(item, 32, 32);
    if (!m_pHairSheet)
        return;
    m_hairFrames.assign(std::begin(kInfestedFrames), std::end(kInfestedFrames));
    m_frames = m_hairFrames;
    m_frameCount = static_cast<uint32_t>(m_frames.size());
}

void InfestedHairRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const float dt = d->m_frameDelta;
    float& angle = d->m_infestedHairValue;
    if (d->IsDanceEmote(true, true) || d->m_animState == kAnimCheer) {
        // Twice round a second after a target that circles with the emote's time.
        TurnAngleTowards(&angle, WrapIntoFullTurn(d->m_animTime * 360.0f * 2.0f), dt * 300.0f);
    } else {
        // Each axis pulls the angle on its own, so diagonal motion applies both turns in one
        // frame, the vertical one at twice the rate. With v.x at 100 and dt at 0.016 the step
        // towards 90 is 4.8 degrees. Without velocity nothing turns, and the last angle stays for
        // the next move.
        const CL_Vec2<float> v = d->m_velocity;
        if (v.x < 0.0f)
            TurnAngleTowards(&angle, 270.0f, -v.x * dt * 3.0f);
        else if (v.x > 0.0f)
            TurnAngleTowards(&angle, 90.0f, v.x * dt * 3.0f);
        if (v.y < 0.0f)
            TurnAngleTowards(&angle, 0.0f, -v.y * dt * 6.0f);
        else if (v.y > 0.0f)
            TurnAngleTowards(&angle, 180.0f, v.y * dt * 6.0f);
    }
    // A standing avatar holds frame 0. The frame is set before the base Update runs.
    m_frame = Speed(*d) > 0.0f && m_frameCount != 0
                  ? static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount))
                  : 0;
    GenericAvatarRenderObject::Update();
}

void InfestedHairRenderObject::RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || HatHidesCreatures(*d))
        return;
    // Here the creatures are left to RenderBehind and only the hair is drawn. An angle of exactly
    // 0 does not count as trailing, so a moving avatar with that angle still gets the upright
    // pair.
    if (Speed(*d) > 0.0f && d->m_infestedHairValue > 0.0f) {
        GenericAvatarRenderObject::RenderHair(x, y, item, clothes, facingLeft);
        return;
    }
    const CL_Vec2<float> s = m_pAvatarRenderer->m_scale;
    // With p at 0 the left body has half its height and its head sits 9.8 above y; at 1 it has
    // full height and the head sits 5.8 above. On the right the body goes from 0.6 down to 0.1
    // while the head rises from 8 to 15.
    const float p = ToUnitRange(ItemClock::PulseGame(1000));
    const CellDraw body{.size = {s.x, 0.5f * s.y * (1.0f + p)}, .alignment = 5, .color = clothes};
    const CellDraw head{.size = s, .alignment = 1, .color = clothes};
    // The two bodies stretch in opposite phase, each head riding on its body; the left creature
    // under the hair, the right one over it.
    DrawItemCell(*this, m_pHairSheet, kCreatureBody, {x - kCreatureSpan * s.x, y - 19.0f * s.y}, body);
    DrawItemCell(*this, m_pHairSheet, kCreatureHead, {x - kCreatureSpan * s.x, y - (9.8f - 4.0f * p) * s.y}, head);
    GenericAvatarRenderObject::RenderHair(x, y, item, clothes, facingLeft);
    CellDraw otherBody = body;
    otherBody.size = {s.x, (0.6f - 0.5f * p) * s.y};
    DrawItemCell(*this, m_pHairSheet, kCreatureBody, {x + kCreatureSpan * s.x, y - 19.0f * s.y}, otherBody);
    DrawItemCell(*this, m_pHairSheet, kCreatureHead, {x + kCreatureSpan * s.x, y - (8.0f + 7.0f * p) * s.y}, head);
}

void InfestedHairRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // The speed and angle tests are the reverse of the early branch in RenderHair, so one frame
    // cannot show the creatures both upright and trailing.
    if (!d || !m_pAvatarRenderer || HatHidesCreatures(*d) || d->GetClothes(true)[kSlotShirt] == kDeviceShirt ||
        !ItemColor::PassShowsEffects(tint) || Speed(*d) == 0.0f || d->m_infestedHairValue <= 0.0f)
        return;
    const CL_Vec2<float> s = m_pAvatarRenderer->m_scale;
    const CellDraw how{.size = s, .alignment = 5, .color = kTrailingColor, .rotation = d->m_infestedHairValue};
    DrawItemCell(*this, m_pHairSheet, kCreatureTrailing, {x - kCreatureSpan * s.x, y + 5.0f * s.y}, how);
    DrawItemCell(*this, m_pHairSheet, kCreatureTrailing, {x + kCreatureSpan * s.x, y + 5.0f * s.y}, how);
}

void InfestedHairRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (IsPlainForm(*d) || d->m_isDisguised || Speed(*d) <= 0.0f || HatHidesCreatures(*d)) {
        OnUnequip(d);
        return;
    }
    // The point is rebuilt and written on each update, so an emitter that is already running
    // follows the avatar. The 24 units upwards are not multiplied by the avatar's scale.
    const CL_Vec2<float> at{d->m_pos.x + d->m_renderOffset.x, d->m_pos.y + d->m_renderOffset.y - 24.0f};
    ParticleEmitter& emitter = GetParticles();
    EnsureEmitter(emitter, kInfestedEffect, at, 0.0f);
    emitter.m_vars.m_pos = at;
    m_effectPos = at;
}

void InfestedHairRenderObject::OnUnequip(AvatarRenderData* d)
{
    // The pointer is stored even when null; Update and the render methods test it and then do
    // nothing.
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
