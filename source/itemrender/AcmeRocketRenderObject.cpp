#include "itemrender/AcmeRocketRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/ItemSounds.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr int32_t kRocketFlame = 349;
constexpr int32_t kRocketPuff = 348;
constexpr float kRocketPuffEveryMs = 1000.0f;
constexpr float kRocketArmTurnPerSecond = 900.0f;

constexpr int32_t kBibCrumbs = 539;
constexpr CL_Vec2<float> kBibCrumbOffset{0.0f, -14.0f};

constexpr uint32_t kHairPeriodMs = 100;
constexpr int32_t kHairRenderModeTileFigure = 5;
constexpr ItemCell kHairRestCell{22, 7};
constexpr int32_t kHairPunchColumn = 23;

constexpr int32_t kHammerBlorb = 453;
constexpr int32_t kHammerLandingUpper = 454;
constexpr int32_t kHammerLandingLower = 455;
constexpr int32_t kHammerLandingDust = 97;
constexpr int32_t kHammerSeatSilhouette = 1604;
constexpr ItemCell kHammerSpinCell{11, 9};
constexpr ItemCell kHammerAirGlowCell{15, 8};
constexpr float kHammerPi = 3.1415927f;

bool IsDoubleJumping(const AvatarRenderData& d)
{
    return d.m_animState == kAnimAir && d.m_pNetAvatar && d.m_pNetAvatar->m_airJumps >= 2;
}

}  // namespace

AcmeRocketRenderObject::AcmeRocketRenderObject() : GenericAvatarRenderObject(kSlotFeet, 9470) {}

void AcmeRocketRenderObject::Init()
{
    m_clothingSlot = kSlotFeet;
    m_squashMS = 200;
}

bool AcmeRocketRenderObject::ReplacesDefaultLayer(int32_t slot) { return slot != kSlotFeet; }

void AcmeRocketRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_onGround)
        d->m_acmeRocketFlag1 = 1;
    if (d->m_acmeRocketFlag3)
        UpdateSquash();
    UpdateFallPose();
}

void AcmeRocketRenderObject::UpdateSquash()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    const float now = static_cast<float>(ItemClock::Now());
    if (!d.m_acmeRocketFlag2) {
        d.m_acmeRocketValue1 = now;
        d.m_acmeRocketFlag2 = 1;
    }
    const float elapsed = std::max(0.0f, now - d.m_acmeRocketValue1);
    const uint32_t period = static_cast<uint32_t>(2 * std::max(m_squashMS, 0));
    d.m_feetShrink = 1.0f - 0.25f * ItemClock::Pulse(period, static_cast<uint32_t>(elapsed));
    if (now - static_cast<float>(m_squashMS) > d.m_acmeRocketValue1) {
        d.m_feetShrink = 1.0f;
        d.m_acmeRocketFlag3 = 0;
    }
}

void AcmeRocketRenderObject::UpdateFallPose()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    if (!IsDoubleJumping(d))
        return;
    if (d.m_velocity.y <= 0.0f) {
        d.m_netState = 8;
        return;
    }
    d.m_faceFrame = 11;
    const float step = d.m_frameDelta * kRocketArmTurnPerSecond;
    TurnAngleTowards(&d.m_backArmAngle, 180.0f, step);
    TurnAngleTowards(&d.m_frontArmAngle, 180.0f, step);
}

void AcmeRocketRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                           bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (d)
        UpdateRocketEmitter();
}

void AcmeRocketRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    GenericAvatarRenderObject::RenderBehind(x, y, tint);
    if (m_pAvatarRenderData)
        UpdateRocketEmitter();
}

void AcmeRocketRenderObject::EnsureFlame(bool wasActive, ParticleEmitter& emitter, float direction)
{
    if (!wasActive)
        emitter.Setup(kRocketFlame, {}, direction, false);
    if (emitter.m_vars.m_effectType != kRocketFlame)
        emitter.Setup(kRocketFlame, {}, direction, false);
}

void AcmeRocketRenderObject::UpdateRocketEmitter()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    ParticleEmitter& emitter = GetParticles();
    const bool wasActive = emitter.m_bActive;
    const bool doubleJump = IsDoubleJumping(d);
    const bool walking = d.m_velocity.y == 0.0f && d.m_velocity.x != 0.0f && d.m_onGround;
    const bool inAir = d.m_animState == kAnimAir;
    if (IsItemHidden(d, kHidePlainForm | kHideDying | kHideSleeping | kHideInWater) ||
        (!walking && !doubleJump && !inAir)) {
        if (wasActive)
            StopEmitter(emitter);
        return;
    }
    const float direction = d.m_facingLeft ? 1.0f : -1.0f;
    const auto requestSquash = [&d] {
        d.m_acmeRocketFlag2 = 0;
        d.m_acmeRocketFlag3 = 1;
    };
    if (inAir && !doubleJump) {
        if (d.m_acmeRocketFlag1)
            requestSquash();
        EnsureFlame(wasActive, emitter, direction);
        d.m_acmeRocketFlag1 = 0;
        return;
    }
    if (doubleJump && !d.m_acmeRocketFlag1) {
        StopEmitter(emitter);
        EnsureFlame(wasActive, emitter, direction);
        d.m_acmeRocketFlag1 = 1;
        requestSquash();
        return;
    }
    if (walking) {
        int32_t type = kRocketPuff;
        const float now = static_cast<float>(ItemClock::Now());
        if (now - kRocketPuffEveryMs > d.m_acmeRocketTick) {
            d.m_acmeRocketTick = now;
            type = kRocketFlame;
        }
        if (!wasActive || emitter.m_vars.m_effectType != type) {
            StopEmitter(emitter);
            emitter.Setup(type, {}, direction, false);
        }
        emitter.m_vars.m_scale = d.m_scale;
    } else {
        StopEmitter(emitter);
    }
    d.m_acmeRocketFlag1 = 1;
}

void AcmeRocketRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

AllYouCanEatBibRenderObject::AllYouCanEatBibRenderObject() : GenericAvatarRenderObject(kSlotChest, 10260)
{
    GenericAvatarRenderObject::Init();
}

AllYouCanEatBibRenderObject::AvatarRecord& AllYouCanEatBibRenderObject::GetRecord(AvatarRenderData* d)
{
    AvatarRecord& record = *d->GetOrCreateState<AvatarRecord>(m_itemId);
    if (!record.m_noted) {
        record.m_noted = true;
        if (m_pAvatarRenderData)
            m_pAvatarRenderData->m_effectPoint = d->m_pos;
    }
    return record;
}

void AllYouCanEatBibRenderObject::Update()
{
    if (m_pAvatarRenderData && !IsPlainForm(*m_pAvatarRenderData))
        GetRecord(m_pAvatarRenderData);
}

void AllYouCanEatBibRenderObject::RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft,
                                              bool pose, bool firstPass)
{
    GenericAvatarRenderObject::RenderChest(x, y, item, clothes, facingLeft, pose, firstPass);
    if (m_pAvatarRenderData)
        GetRecord(m_pAvatarRenderData).m_drawPos = {x, y};
}

void AllYouCanEatBibRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                bool tick50)
{
    if (!d || !m_pAvatarRenderer)
        return;
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (IsItemHidden(*d, kCommonHideTest)) {
        OnUnequip(d);
        return;
    }
    SpawnCrumbs();
}

void AllYouCanEatBibRenderObject::SpawnCrumbs()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    AvatarRecord& record = GetRecord(&d);
    const uint32_t now = ItemClock::Now();
    if (d.m_animState == kAnimPunch && now >= record.m_nextSpawnTick) {
        record.m_crumbEmitters.push_back(
            StartItemEmitter(EmitterOwnerFor(d), kBibCrumbs, record.m_drawPos + d.m_renderOffset, 0.0f));
        record.m_nextSpawnTick = NextJitteredTick(now, 0, 200, 600);
    }
    MoveCrumbs();
}

void AllYouCanEatBibRenderObject::MoveCrumbs()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    AvatarRecord& record = GetRecord(&d);
    const CL_Vec2<float> target = (d.m_isSeated ? record.m_drawPos : d.m_pos) + d.m_renderOffset;
    std::erase_if(record.m_crumbEmitters, [&target](const EmitterHandle& handle) {
        ParticleEmitter* crumbs = TrackedEmitter(handle);
        if (!crumbs || !crumbs->m_bActive)
            return true;
        crumbs->m_vars.m_pos = target;
        crumbs->m_vars.m_offset = kBibCrumbOffset;
        return false;
    });
}

void AllYouCanEatBibRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    for (EmitterHandle& crumbs : GetRecord(d).m_crumbEmitters)
        StopTrackedEmitter(crumbs);
}

AnimeHairRenderObject::AnimeHairRenderObject() : GenericAvatarRenderObject(kSlotHair, 11154)
{
    GenericAvatarRenderObject::Init();
    m_framePeriod = kHairPeriodMs;
}

std::shared_ptr<AnimeHairRenderObject::State> AnimeHairRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void AnimeHairRenderObject::Update()
{
    if (!m_pSurface)
        GenericAvatarRenderObject::Init();
    if (m_frames.empty())
        m_frames.push_back(kHairRestCell);
    const bool tileFigure = m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kHairRenderModeTileFigure);
    const bool punching = m_pAvatarRenderData && m_pAvatarRenderData->m_animState == kAnimPunch;
    m_frames[0] = kHairRestCell;
    if (!tileFigure && punching) {
        const int32_t flicker = static_cast<int32_t>((ItemClock::Now() / NonZeroPeriod(m_framePeriod)) & 1);
        m_frames[0] = {kHairPunchColumn + flicker, kHairRestCell.y};
    }
    m_frame = 0;
}

void AnimeHairRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                          bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& state = *GetState(d);
    const bool punching = d->m_animState == kAnimPunch;
    state.m_punchStarted = punching && state.m_lastAnimState != kAnimPunch;
    state.m_lastAnimState = d->m_animState;
    const CL_Vec2<float> o = GetRenderOffset(*d);
    if (state.m_punchStarted)
        particles->StartEmitterForHandle(state.m_burstHandle, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_burstHandle, MakeAvatarEmitterBindingIfUnclaimed(*d, {o.x, o.y - 16.0f}));
    const CL_Vec2<float> high = GetRenderOffset(*d);
    particles->SetEmitterActive(state.m_punchHighHandle, punching, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_punchHighHandle, MakeAvatarEmitterBinding(*d, {high.x, high.y - 22.0f}));
    particles->SetEmitterActive(state.m_punchHandle, punching, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_punchHandle, MakeAvatarEmitterBinding(*d, {o.x, o.y - 16.0f}));
}

void AnimeHairRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& state = *GetState(d);
    for (EmitterHandle* handle : {&state.m_burstHandle, &state.m_punchHighHandle, &state.m_punchHandle})
        particles->SetEmitterActive(*handle, false, {});
}

AntiMatterHammerRenderObject::AntiMatterHammerRenderObject() : CustomAnimatedRenderObject(kSlotHand, 9954)
{
    m_squashStretch = false;
    m_blendMode = Surface::kBlendPremultipliedAlpha;
    Init();
}

void AntiMatterHammerRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    ResetDrawOptions();
    m_blendMode = Surface::kBlendAdditive;
    m_customSurface = LoadItemSheet("game/particles5.hxtex");
    if (m_customSurface)
        m_customSurface->SetBlendingMode(m_blendMode);
}

bool AntiMatterHammerRenderObject::IsCustomAnimationVisible()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || !IsVisible())
        return false;
    const Tile* seat = d->m_isSeated && d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    return !(seat && seat->GetVisibleForeground() == kHammerSeatSilhouette);
}

void AntiMatterHammerRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    if (!IsCustomAnimationVisible())
        return;
    CustomAnimatedRenderObject::RenderFront(x, y, tint);
    AvatarRenderData& d = *m_pAvatarRenderData;
    const auto draw = [this](ItemCell cell, CL_Vec2<float> offset, float rotation, float alpha) {
        DrawFrameAtAvatar(m_customSurface, cell, offset, alpha, ItemColor::kWhite, rotation, {1.0f, 1.0f}, 1, false,
                          false);
    };
    float sparkle = d.m_ambuLanceValue + ItemClock::DeltaSeconds();
    const float threshold = RandomRangeFloat(0.1f, 0.8f);
    const float a = (360.0f - std::fabs(d.m_frontArmAngle)) * kHammerPi / 180.0f;
    CL_Vec2<float> head{std::cos(a) * 24.0f + std::sin(a) * 8.0f - 8.0f, std::cos(a) * 8.0f - 16.0f - std::sin(a) * 24.0f};
    const bool airborne = d.m_velocity.y != 0.0f && !d.m_jumpSeen;
    if (airborne)
        head.y = 11.0f;
    if (sparkle > threshold) {
        draw({RandomRangeInt(6, 9), 9}, head, 0.0f, 1.0f);
        sparkle = 0.0f;
    }
    d.m_ambuLanceValue = sparkle;
    if (d.m_animState == kAnimPunch) {
        const float spin = static_cast<float>(ItemClock::Now() % 360);
        draw(kHammerSpinCell, head, d.m_facingLeft ? -spin : spin, 0.75f);
        SpawnBlorb(head.x, head.y, 0.3f);
    }
    if (airborne) {
        draw(kHammerAirGlowCell, {head.x, head.y - 4.0f}, 0.0f, std::fabs(ItemClock::PulseSystem(500)) * 0.5f + 0.5f);
        d.m_antiMatterHammerFlag = 1;
    }
    if (d.m_antiMatterHammerFlag && d.m_velocity.y == 0.0f) {
        SpawnLandingBurst(0.0f, -32.0f);
        d.m_antiMatterHammerFlag = 0;
    }
}

void AntiMatterHammerRenderObject::SpawnBlorb(float x, float y, float period)
{
    if (!IsCustomAnimationVisible())
        return;
    AvatarRenderData& d = *m_pAvatarRenderData;
    if (!StepInterval(d.m_antiMatterHammerValue, period, ItemClock::DeltaSeconds()))
        return;
    const CL_Vec2<float> p = LocalToScreen(x, y);
    if (ParticleEmitter* blorb = StartBurst(EmitterOwnerFor(d), kHammerBlorb, p, 0.0f)) {
        blorb->m_vars.m_cell = {RandomRangeInt(9, 11), 9};
        blorb->m_vars.m_targetPos = d.m_targetPos;
        PlaySoundAt(p, "audio/blorb.wav");
    }
}

void AntiMatterHammerRenderObject::SpawnLandingBurst(float x, float y)
{
    if (!IsCustomAnimationVisible())
        return;
    const CL_Vec2<float> p = LocalToScreen(x, y * 0.3f);
    const EmitterOwner owner = EmitterOwnerFor(*m_pAvatarRenderData);
    ParticleEmitter* upper = StartBurst(owner, kHammerLandingUpper, p, 0.0f);
    if (!upper)
        return;
    upper->m_vars.m_cell = {3, 3};
    upper->m_vars.m_targetPos = {p.x, p.y + y * 0.45f};
    const CL_Vec2<float> q{p.x, p.y + y * 0.45f};
    ParticleEmitter* lower = StartBurst(owner, kHammerLandingLower, q, 0.0f);
    if (!lower)
        return;
    lower->m_vars.m_cell = {3, 3};
    lower->m_vars.m_targetPos = {q.x, q.y + y * 0.45f};
    const Tile* below = m_pAvatarRenderData->GetTileBelowCenter();
    const float ground = below ? static_cast<float>(below->GetVisibleForeground()) : 0.0f;
    if (ParticleManager* particles = ItemParticles())
        particles->SpawnEffect(kHammerLandingDust, q.x, q.y, 0.0f, ground, 0.0f, 0);
}
