#include "itemrender/BeowulfBladeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/MotionFrames.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

namespace {

constexpr ItemCell kChampionStand[] = {{0, 0}, {1, 0}};
constexpr ItemCell kChampionWalk[] = {{0, 0}, {1, 0}};
constexpr ItemCell kChampionRise[] = {{1, 1}, {2, 1}};
constexpr ItemCell kChampionFall[] = {{2, 0}, {3, 0}};
constexpr CL_Vec2<float> kChampionLift{0.0f, -32.0f};
constexpr uint32_t kChampionPeriodMs = 200;

constexpr float kRainbowShotInterval = 0.25f;

constexpr ItemCell kBlingAirFrames[] = {{3, 0}, {2, 0}, {1, 0}, {0, 0}};
constexpr ItemCell kBlingGroundFrames[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {2, 1}, {1, 1},
                                           {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};
constexpr uint32_t kBlingPeriodMs = 100;
constexpr MirroredPairSpec kBlingWingPair{.span = 40.0f, .lift = 15.0f};
constexpr int32_t kBlingTrail = 494;
constexpr int32_t kBlingSparkle = 18;

}  // namespace

BeowulfBladeRenderObject::BeowulfBladeRenderObject() : GenericAvatarRenderObject(kSlotHand, 11084)
{
    GenericAvatarRenderObject::Init();
}

void BeowulfBladeRenderObject::Update()
{
    if (!m_pAvatarRenderData)
        return;
    GenericAvatarRenderObject::Update();
    if (m_frames.empty() || !m_pItemInfo)
        return;
    if (m_frame < 0 || static_cast<size_t>(m_frame) >= m_frames.size())
        m_frame = 0;
    const int32_t punchShift = m_pAvatarRenderData->m_animState == kAnimPunch ? 1 : 0;
    m_frames[static_cast<size_t>(m_frame)].x = m_pItemInfo->textureX + punchShift;
}

BlackEggChampionCapeRenderObject::BlackEggChampionCapeRenderObject(int32_t itemId)
    : CustomAnimatedRenderObject(kSlotBack, itemId)
{
    m_squashStretch = false;
    m_blendMode = Surface::kBlendPremultipliedAlpha;
    m_standFrames.assign(std::begin(kChampionStand), std::end(kChampionStand));
    m_walkFrames.assign(std::begin(kChampionWalk), std::end(kChampionWalk));
    m_riseFrames.assign(std::begin(kChampionRise), std::end(kChampionRise));
    m_fallFrames.assign(std::begin(kChampionFall), std::end(kChampionFall));
    Init();
}

void BlackEggChampionCapeRenderObject::Init()
{
    ResetDrawOptions();
    m_pSurface = LoadItemSheet("game/bf_begchmp.hxtex");
}

void BlackEggChampionCapeRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    if (!m_pAvatarRenderData || !IsCustomAnimationVisible())
        return;
    const MotionFrameSet frames{m_standFrames, m_walkFrames, m_riseFrames, m_fallFrames, {}};
    const std::span<const ItemCell> list = frames.For(MotionByVelocity(*m_pAvatarRenderData, false));
    if (!list.empty())
        DrawAnimatedFrames(m_pSurface, {x, y}, {list.begin(), list.end()}, kChampionLift, kChampionPeriodMs, 1.0f,
                           clothes, 0.0f, {1.0f, 1.0f}, 1, false, false);
}

void BlackEggChampionCapeRenderObject::RenderBackFront(float x, float y, int32_t, uint32_t clothes, bool)
{
    if (!m_pAvatarRenderData || !IsCustomAnimationVisible())
        return;
    DrawFrame(m_pSurface, {x, y}, m_frontCell, kChampionLift, 1.0f, clothes, 0.0f, {1.0f, 1.0f}, 1, false, false);
}

BlackRainbowBowRenderObject::BlackRainbowBowRenderObject() : GenericAvatarRenderObject(kSlotHand, 11380)
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo) {
        SetFrames(m_pItemInfo->frameList);
        m_flags = m_pItemInfo->renderFlags;
    }
}

std::shared_ptr<BlackRainbowBowRenderObject::State> BlackRainbowBowRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void BlackRainbowBowRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    AimBowArm(*this);
    State& state = *GetState(d);
    if (!IsBowDrawn(*d)) {
        d->m_itemEffectTimer = kRainbowShotInterval;
        return;
    }
    const CL_Vec2<float> tip = GetBowTip(*this);
    ParticleManager* particles = ItemParticles();
    if (!StepInterval(d->m_itemEffectTimer, kRainbowShotInterval, ItemClock::DeltaSeconds()) || !particles)
        return;
    const CL_Vec2<float> target = d->m_targetPos;
    particles->SetEmitterActive(state.m_handle, true, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_handle, MakeAvatarEmitterBinding(*d, {}));
    particles->ApplyEmitterVars(state.m_handle, [target, tip](ParticleEmitterVars& vars) {
        vars.m_targetPos = target;
        vars.m_particlesPerBurst = 1;
        vars.m_pos = tip;
    });
}

BlackRadicalRollersRenderObject::BlackRadicalRollersRenderObject(int32_t itemId)
    : RadicalRollerRidersRenderObject(itemId)
{
    RadicalRollerRidersRenderObject::Init();
}

std::vector<ItemCell> BlackRadicalRollersRenderObject::GetWheelGlowCells() const { return {{7, 4}, {8, 4}, {9, 4}}; }

BlingWingRenderObject::BlingWingRenderObject() : GenericAvatarRenderObject(kSlotBack, 10168) { Init(); }

void BlingWingRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (SurfaceAnim* wings = LoadItemExtraSheet(m_pItemInfo, 64, 64))
        m_pSurface = wings;
    m_framePeriod = kBlingPeriodMs;
    m_airFrames.assign(std::begin(kBlingAirFrames), std::end(kBlingAirFrames));
    m_groundFrames.assign(std::begin(kBlingGroundFrames), std::end(kBlingGroundFrames));
}

void BlingWingRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    if (!m_pAvatarRenderData)
        return;
    m_frames = m_pAvatarRenderData->m_animState == kAnimAir ? m_airFrames : m_groundFrames;
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    if (m_frameCount != 0)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frames.size()));
}

void BlingWingRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const CL_Vec2<float> r = m_pAvatarRenderer->m_scale;
    ItemCell cell{0, 0};
    if (const ItemCell* current = CellAt(m_frames, static_cast<size_t>(std::max(m_frame, 0)))) {
        cell = *current;
        if (d->m_animState == kAnimAir) {
            const ItemCell* flap = CellAt(m_frames, static_cast<size_t>(std::max(d->m_wingFrame, 0.0f)));
            cell = flap ? *flap : cell;
        }
    }
    m_transform = BuildSpriteTransform(d->m_pos + r * d->m_renderOffset, r * 1.1f, 0.0f);
    const float rotation = GetTransformRotationDegrees(m_transform);
    DrawMirroredPair(*this, m_pSurface, cell, {x, y}, r, kBlingWingPair,
                     {.size = r, .alignment = 1, .color = clothes, .rotation = rotation});
}

void BlingWingRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || !m_pAvatarRenderer)
        return;
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    ParticleEmitter& trail = GetParticles();
    const float direction = d->m_facingLeft ? 180.0f : 0.0f;
    ParticleManager* particles = ItemParticles();
    if (IsItemHidden(*d, kHidePlainForm | kHideDying | kHideSleeping | kHideDisguised)) {
        OnUnequip(d);
    } else {
        if (d->m_velocity.Length() > 0.0f) {
            if (!IsRunningEffect(trail, kBlingTrail))
                trail.Setup(kBlingTrail, p, direction, false);
        } else {
            StopEmitter(trail);
        }
        const float u = RandomRangeFloat(10.0f, 30.0f);
        const float h = RandomRangeFloat(10.0f, 25.0f);
        const float sign = d->m_facingLeft ? -1.0f : 1.0f;
        const CL_Vec2<float> shift{sign * d->m_bodyDrawOffset.x, sign * d->m_bodyDrawOffset.y};
        if (tick300 && particles) {
            particles->SpawnEffect(kBlingSparkle, p.x - u + shift.x, p.y - h + shift.y, 0.0f, 0.0f, 0.0f, 0);
            particles->SpawnEffect(kBlingSparkle, p.x + u + shift.x, p.y - h + shift.y, 0.0f, 0.0f, 0.0f, 0);
        }
        if (d->m_velocity.y != 0.0f && RandomInt(4) == 0 && particles) {
            particles->SpawnEffect(kBlingSparkle, p.x - 26.0f + static_cast<float>(RandomRangeInt(-10, 2)), p.y, 0.0f,
                                   0.0f, 0.0f, 0);
            particles->SpawnEffect(kBlingSparkle, p.x + 26.0f - static_cast<float>(RandomRangeInt(-10, 2)), p.y, 0.0f,
                                   0.0f, 0.0f, 0);
        }
    }
    trail.m_vars.m_pos = p;
    trail.m_vars.m_value = direction;
}

void BlingWingRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
