/*
 * Draws a pair of wings one at a time and runs a trail and a jump burst around the avatar.
 * RenderBackBehind and RenderFront share out the two sides by m_wingState, and both go through
 * DrawWing, which picks a flap, walk or rest cell. Landing detection and the emitter handles live
 * in a State kept on the avatar's data. The draw methods read m_pAvatarRenderData, which
 * UpdateEffects, OnUnequip and OnEquipped set.
 */
#include "itemrender/WyvernWingsRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr int32_t kWyvernItem = 11288;
constexpr const char* kWyvernFxSheetFile = "game/particles_large4.hxtex";
// Entries 0 and 3 are cells of the effects sheet and the rest belong to the item's own sheet.
// DrawWing tells them apart by index, so reordering this list means changing its test too.
constexpr ItemCell kWyvernWalkFrames[] = {{12, 0}, {0, 5}, {1, 5}, {13, 0}, {2, 5}};
constexpr ItemCell kWyvernFlapFrames[] = {{0, 6}, {1, 6}, {2, 6}, {3, 6}};
constexpr uint32_t kWyvernFramePeriodMs = 100;
constexpr uint32_t kWyvernAnimateFlag = 0x1;
constexpr int32_t kWyvernRestColumn = 6;
constexpr int32_t kWyvernRestRow = 5;
constexpr float kWyvernLandedFlap = 3.9f;
constexpr float kWyvernFlapLimit = 3.5f;
constexpr uint32_t kWyvernHiddenColor = 0x2DD96FFF;
constexpr HideTerms kWyvernHideTest = kHideDeviceShirt | kHideSleepingOnBed;
constexpr CL_Vec2<float> kWyvernJumpOffset{0.0f, -12.0f};

bool WyvernHidden(const AvatarRenderData& d) { return d.IsInvisible() || IsItemHidden(d, kWyvernHideTest); }

bool WingsOwnerJumped(const AvatarRenderData& d) { return d.m_pNetAvatar && d.m_pNetAvatar->m_bItemJump; }

}  // namespace

WyvernWingsRenderObject::WyvernWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, kWyvernItem)
{
    WyvernWingsRenderObject::Init();
}

std::shared_ptr<WyvernWingsRenderObject::State> WyvernWingsRenderObject::GetState(AvatarRenderData* d) const
{
    // Callers keep a plain reference to the state after the returned pointer is gone, so they
    // depend on the avatar's data holding on to it.
    return d->GetOrCreateState<State>(m_itemId);
}

void WyvernWingsRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    m_pWingFxSurface = LoadItemSheet(kWyvernFxSheetFile);
    m_frames.assign(std::begin(kWyvernWalkFrames), std::end(kWyvernWalkFrames));
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    m_secondFrames.assign(std::begin(kWyvernFlapFrames), std::end(kWyvernFlapFrames));
    m_frame = 0;
    m_framePeriod = kWyvernFramePeriodMs;
    m_flags |= kWyvernAnimateFlag;
}

// Draws the far wing whatever the wing state, and the near one while m_wingState is set. At 0
// RenderFront draws the near one instead, so the two conditions must stay opposite or that wing is
// drawn twice or not at all.
void WyvernWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    DrawWing(x, y, clothes, facingLeft, 1);
    if (d->m_wingState != 0)
        DrawWing(x, y, clothes, facingLeft, 0);
}

void WyvernWingsRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || WyvernHidden(*d))
        return;
    if (tint == 0)
        tint = IsPlainForm(*d) ? kWyvernHiddenColor : ItemColor::kWhite;
    if (d->m_wingState != 0)
        return;
    DrawWing(x, y, tint, d->m_facingLeft != 0, 0);
}

void WyvernWingsRenderObject::DrawWing(float x, float y, uint32_t color, bool facingLeft, int32_t side)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& s = *GetState(d);
    const bool onGround = d->m_onGround != 0;
    const bool walking = onGround && std::abs(d->m_velocity.x) > 0.1f;
    const bool flapping = !walking && (d->m_wingState != 0 || d->m_wingFrame <= kWyvernFlapLimit);
    // Both sides pass through here, so only the first wing drawn after touching down sees the
    // landing; for the second, m_bWasOnGround is already true. Landing at a walk puts m_wingFrame
    // at 3.9, above the 3.5 limit, so a stop right after does not count as flapping while
    // m_wingState is 0.
    s.m_bJustLanded = onGround && !s.m_bWasOnGround;
    s.m_bWasOnGround = onGround;
    if (s.m_bJustLanded && walking)
        d->m_wingFrame = kWyvernLandedFlap;
    SurfaceAnim* sheet = m_pSurface;
    ItemCell cell{kWyvernRestColumn + side, kWyvernRestRow};
    if (flapping) {
        // Truncated toward zero: a flap above 2 shows the first cell.
        const auto index = static_cast<int32_t>(3.0f - d->m_wingFrame);
        // A wing frame of 0 gives cell 3, 1.5 gives cell 1, and 3.5 gives -0.5, which is cut to
        // cell 0. From 4 upward the index is negative and the wing is left out.
        const ItemCell* flap = index >= 0 ? CellAt(m_secondFrames, static_cast<size_t>(index)) : nullptr;
        if (!flap)
            return;
        cell = *flap;
    }
    const int32_t i = m_frame;
    if (walking) {
        const ItemCell* walk = i >= 0 ? CellAt(m_frames, static_cast<size_t>(i)) : nullptr;
        if (!walk)
            return;
        // The far wing's cell lies a fixed number of columns to the right: 3 on the item's sheet,
        // so {1, 5} becomes {4, 5}, and 2 on the effects sheet, so {12, 0} becomes {14, 0}.
        int32_t step = 3;
        if (i == 0 || i == 3) {
            step = 2;
            sheet = m_pWingFxSurface;
        }
        cell = {step * side + walk->x, walk->y};
    }
    const float ox = (flapping ? -32.0f : -24.0f) * d->GetFacingSign() * (side == 1 ? -1.0f : 1.0f);
    const float lift = walking && i != 2 ? 1.0f : 0.0f;
    // Both sides share the same flap cell, so they are mirrored against each other. Walk and rest
    // cells have a column for each side and just follow the facing.
    const bool mirror = (facingLeft && !flapping) || (flapping && (d->m_facingLeft ? side == 0 : side == 1));
    DrawItemCell(*this, sheet, cell, {x + ox * d->m_scale.x, y + (lift - 17.0f) * d->m_scale.y},
                 {.size = d->m_scale, .alignment = 1, .color = color, .mirror = mirror});
}

void WyvernWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || WyvernHidden(*d)) {
        OnUnequip(d);
        return;
    }
    State& s = *GetState(d);
    const float dir = d->GetFacingSign();
    const CL_Vec2<float> v = d->m_velocity;
    float interval = 0.2f;
    CL_Vec2<float> u{};
    float ox = RandomInt(2) == 1 ? dir * RandomRangeFloat(8.0f, 20.0f) : dir * RandomRangeFloat(-8.0f, -28.0f);
    float oy = RandomRangeFloat(-6.0f, -16.0f);
    if (d->m_onGround && v.x * v.x + v.y * v.y >= 0.01f) {
        interval = 0.0f;
        u = v.Normalized();
        ox = dir * RandomRangeFloat(-8.0f, -32.0f);
        oy = RandomRangeFloat(-4.0f, -28.0f);
    }
    if (!d->m_onGround) {
        interval = 0.0f;
        u = v.Normalized();
        ox = RandomRangeFloat(-8.0f, -64.0f);
        if (RandomInt(2) != 0)
            ox = -ox;
        oy = RandomRangeFloat(-8.0f, -32.0f);
    }
    const CL_Vec2<float> p{d->m_pos.x + ox, d->m_pos.y + oy};
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    particles->SetEmitterActive(s.m_trailHandle, true, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(s.m_trailHandle, [&](ParticleEmitterVars& vars) {
        vars.m_ownerNetID = d->m_ownerNetId;
        vars.m_scale = d->m_scale;
        vars.m_pos = p;
        vars.m_value = dir;
        // The target lies one unit from the start, against the movement, or on the start itself
        // when standing still, where u is zero.
        vars.m_targetPos = p - u;
        vars.m_interval = interval;
    });
    if (d->m_animState == kAnimAir && WingsOwnerJumped(*d))
        particles->SetEmitterActive(s.m_jumpHandle, true, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(s.m_jumpHandle, MakeAvatarEmitterBindingIfUnclaimed(*d, kWyvernJumpOffset));
}

// UpdateEffects calls this on every update while the wings are hidden, and OnEquipped calls it to
// begin with both emitters off, so it has to bear being repeated.
void WyvernWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& s = *GetState(d);
    if (ParticleManager* particles = ItemParticles()) {
        particles->SetEmitterActive(s.m_trailHandle, false, {});
        particles->SetEmitterActive(s.m_jumpHandle, false, {});
    }
}

void WyvernWingsRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    OnUnequip(d);
}
