#include "itemrender/WyvernWingsRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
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

constexpr int32_t kZodiacItem = 10054;
constexpr ItemCell kZodiacAirFrames[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
constexpr ItemCell kZodiacGroundFrames[] = {{3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2},
                                            {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 0},
                                            {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}};
// The burst's cell of each zodiac sign, 0 (from 21 March) to 11.
constexpr ItemCell kZodiacSignCells[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1},
                                         {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
constexpr int32_t kZodiacSignCount = 12;
constexpr int32_t kZodiacNoDateSign = 1;
constexpr float kZodiacWingSide = 39.0f;
constexpr float kZodiacWingLift = 19.0f;
constexpr float kZodiacTransformScale = 1.1f;
constexpr int32_t kZodiacTrailEffect = 474;
constexpr int32_t kZodiacBurstEffect = 476;

}  // namespace

void GetZodiacSignForDate(int32_t month, int32_t day, int32_t& sign)
{
    switch (month) {
    case 1: sign = day < 20 ? 9 : 10; break;
    case 2: sign = day > 18 ? 11 : 10; break;
    case 3: sign = day <= 20 ? 11 : 0; break;
    case 4: sign = day >= 20 ? 1 : 0; break;
    case 5: sign = day <= 20 ? 1 : 2; break;
    case 6: sign = day > 20 ? 3 : 2; break;
    case 7: sign = day >= 23 ? 4 : 3; break;
    case 8: sign = day >= 23 ? 5 : 4; break;
    case 9: sign = day >= 23 ? 6 : 5; break;
    case 10: sign = day >= 23 ? 7 : 6; break;
    case 11: sign = day < 22 ? 7 : 8; break;
    case 12: sign = day > 21 ? 9 : 8; break;
    default: break;
    }
}

WyvernWingsRenderObject::WyvernWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, kWyvernItem)
{
    WyvernWingsRenderObject::Init();
}

std::shared_ptr<WyvernWingsRenderObject::State> WyvernWingsRenderObject::GetState(AvatarRenderData* d) const
{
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
    s.m_bJustLanded = onGround && !s.m_bWasOnGround;
    s.m_bWasOnGround = onGround;
    if (s.m_bJustLanded && walking)
        d->m_wingFrame = kWyvernLandedFlap;
    SurfaceAnim* sheet = m_pSurface;
    ItemCell cell{kWyvernRestColumn + side, kWyvernRestRow};
    if (flapping) {
        // Truncated toward zero: a flap above 2 shows the first cell.
        const auto index = static_cast<int32_t>(3.0f - d->m_wingFrame);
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
        int32_t step = 3;
        if (i == 0 || i == 3) {
            step = 2;
            sheet = m_pWingFxSurface;
        }
        cell = {step * side + walk->x, walk->y};
    }
    const float ox = (flapping ? -32.0f : -24.0f) * d->GetFacingSign() * (side == 1 ? -1.0f : 1.0f);
    const float lift = walking && i != 2 ? 1.0f : 0.0f;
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
        vars.m_targetPos = p - u;
        vars.m_interval = interval;
    });
    if (d->m_animState == kAnimAir && WingsOwnerJumped(*d))
        particles->SetEmitterActive(s.m_jumpHandle, true, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(s.m_jumpHandle, MakeAvatarEmitterBindingIfUnclaimed(*d, kWyvernJumpOffset));
}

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

ZodiacWingsRenderObject::ZodiacWingsRenderObject()
{
    m_itemId = kZodiacItem;
    m_clothingSlot = kSlotBack;
}

void ZodiacWingsRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_bInitialised = true;
    m_bSignByDate = true;
    if (!m_pAvatarRenderer)
        return;
    if (m_pItemInfo && !m_pItemInfo->textureFile.empty()) {
        m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    }
    BuildFrameLists();
    BuildSignTable();
}

void ZodiacWingsRenderObject::BuildFrameLists()
{
    m_airFrames.assign(std::begin(kZodiacAirFrames), std::end(kZodiacAirFrames));
    m_groundFrames.assign(std::begin(kZodiacGroundFrames), std::end(kZodiacGroundFrames));
}

void ZodiacWingsRenderObject::BuildSignTable()
{
    m_signCells.clear();
    for (int32_t sign = 0; sign < kZodiacSignCount; ++sign)
        m_signCells[sign] = kZodiacSignCells[sign];
    m_signCell = m_signCells[kZodiacNoDateSign];
    const AvatarHost& host = GetAvatarHost();
    if (!host.HasGameLogic())
        return;
    int32_t sign = 0;
    const auto [month, day] = host.GetServerDate();
    GetZodiacSignForDate(month, day, sign);
    m_signCell = m_signCells[sign];
}

ItemCell ZodiacWingsRenderObject::GetSignCell(AvatarRenderData& d)
{
    if (m_bSignByDate) {
        const AvatarHost& host = GetAvatarHost();
        if (host.HasGameLogic()) {
            int32_t sign = 0;
            const auto [month, day] = host.GetServerDate();
            GetZodiacSignForDate(month, day, sign);
            m_signCell = m_signCells[sign];
        }
        return m_signCell;
    }
    const int32_t sign = static_cast<int32_t>(static_cast<uint32_t>(d.m_zodiacWingsValue) % kZodiacSignCount);
    ++d.m_zodiacWingsValue;
    return m_signCells[sign];
}

void ZodiacWingsRenderObject::Update()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (!m_bInitialised)
        Init();
    if (d->m_onGround && d->m_animState == kAnimStand)
        m_frames = m_groundFrames;
    else if (d->m_animState == kAnimAir)
        m_frames = m_airFrames;
    else if (!m_groundFrames.empty())
        m_frames.assign(1, m_groundFrames.front());
    else
        m_frames.clear();
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    if (m_frameCount == 0)
        return;
    m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount));
    GenericAvatarRenderObject::Update();
}

void ZodiacWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    int32_t index = m_frame;
    if (d->m_animState == kAnimAir)
        index = static_cast<int32_t>(d->m_wingFrame);
    const ItemCell* listed = index >= 0 ? CellAt(m_frames, static_cast<size_t>(index)) : nullptr;
    const ItemCell cell = listed ? *listed : ItemCell{0, 0};
    const CL_Vec2<float> scale = d->m_scale;
    m_transform = BuildSpriteTransform({scale.x * d->m_renderOffset.x + d->m_pos.x,
                                        scale.y * d->m_renderOffset.y + d->m_pos.y},
                                       scale * kZodiacTransformScale, 0.0f);
    const float r = GetTransformRotationDegrees(m_transform);
    DrawItemCell(*this, m_pSurface, cell, {x - kZodiacWingSide * scale.x, y - kZodiacWingLift * scale.y},
                 {.size = scale, .alignment = 1, .color = clothes, .rotation = r});
    DrawItemCell(*this, m_pSurface, cell, {x + kZodiacWingSide * scale.x, y - kZodiacWingLift * scale.y},
                 {.size = scale, .alignment = 1, .color = clothes, .rotation = r, .mirror = true});
}

void ZodiacWingsRenderObject::RenderBehind(float, float, uint32_t) { StartWalkTrail(); }

void ZodiacWingsRenderObject::StartWalkTrail()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || !d->m_onGround || std::abs(d->m_velocity.x) <= 0.0f)
        return;
    // A new emitter on every drawn frame would hold a dozen of the world's 32 and push out the effects
    // of everyone around; a wearer keeps one trail emitter alive at a time.
    EmitterHandle& trail = GetState(d)->m_walkTrail;
    if (!TrackedEmitter(trail, kZodiacTrailEffect))
        trail = StartItemEmitter(EmitterOwnerFor(*d), kZodiacTrailEffect, d->m_renderOffset + d->m_pos, 0.0f);
}

std::shared_ptr<ZodiacWingsRenderObject::State> ZodiacWingsRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void ZodiacWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || IsPlainForm(*d))
        return;
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    ParticleEmitter& back = GetParticles();
    if (m_itemId == kZodiacItem && WingsOwnerJumped(*d) && !back.m_bActive) {
        const ItemCell c = GetSignCell(*d);
        back.Setup(kZodiacBurstEffect, p, 0.0f, false);
        back.m_vars.m_cell = c;
    }
    if (m_itemId == kZodiacItem && d->m_onGround && d->m_animState != kAnimAir)
        OnUnequip(d);
    back.m_vars.m_scale = d->m_scale;
}

void ZodiacWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}
