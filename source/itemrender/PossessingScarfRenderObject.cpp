#include "itemrender/PossessingScarfRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

#include <cmath>
#include <iterator>

namespace {

constexpr int32_t kScarfItem = 11318;
constexpr int32_t kPendantItem = 11324;
constexpr int32_t kGliderItem = 11048;
constexpr int32_t kScarfNestedRenderMode = 7;
constexpr int32_t kScarfBurstEffect = 984;
constexpr ItemCell kScarfBodyCell{6, 6};
constexpr ItemCell kPendantGlowCell{3, 5};
constexpr int32_t kGliderLiftEffect = 792;
constexpr int32_t kGliderSideEffect = 791;
constexpr float kGliderLiftDirection = 15.0f;
constexpr float kGliderGlowStepMs = 500.0f;
constexpr float kGliderGlowKeys[] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f};

// The scarf's front and spirit cells by movement: standing, rising, falling (or wing jump).
constexpr ItemCell kScarfStandFront[] = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}};
constexpr ItemCell kScarfStandBack[] = {{7, 3}, {8, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 3}, {13, 3}, {14, 3}};
constexpr ItemCell kScarfRiseFront[] = {{8, 5}};
constexpr ItemCell kScarfRiseBack[] = {{15, 3}};
constexpr ItemCell kScarfFallFront[] = {{9, 5}, {10, 5}};
constexpr ItemCell kScarfFallBack[] = {{16, 3}, {17, 3}};

constexpr HideTerms kScarfHideTest =
    kHideDisguised | kHidePlainForm | kHideDying | kHideBodyHiddenByFeet | kHideDeviceShirt;

// The layer colour's red, green and blue (white for colour 0) with alpha `share`.
uint32_t ChestGlowColor(uint32_t color, float share)
{
    return ItemColor::WithAlphaShare(ItemColor::OrWhite(color), share);
}

ItemCell GliderCell(CL_Vec2<float> cell) { return {static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y)}; }

}  // namespace

PossessingScarfRenderObject::PossessingScarfRenderObject() : GenericAvatarRenderObject(kSlotChest, kScarfItem)
{
    Init();
}

void PossessingScarfRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    m_pSpiritSurface = LoadItemSheet("game/particles9.hxtex");
    m_pScarfSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    InitFromItemData(*this, {.frames = false, .flags = true, .period = true});
    m_frontFrames = kScarfStandFront;
    m_backFrames = kScarfStandBack;
}

std::shared_ptr<PossessingScarfRenderObject::State> PossessingScarfRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PossessingScarfRenderObject::ChooseScarfFrames(const AvatarRenderData& d)
{
    const bool wingJump = d.m_pNetAvatar && d.m_pNetAvatar->m_bGlideJump;
    if (d.m_velocity.y < 0.0f) {
        m_frontFrames = kScarfRiseFront;
        m_backFrames = kScarfRiseBack;
    } else if (wingJump || d.m_velocity.y > 0.0f) {
        m_frontFrames = kScarfFallFront;
        m_backFrames = kScarfFallBack;
    } else {
        m_frontFrames = kScarfStandFront;
        m_backFrames = kScarfStandBack;
    }
    m_frameCount = static_cast<uint32_t>(m_frontFrames.size());
}

void PossessingScarfRenderObject::Update()
{
    if (!m_pAvatarRenderData || (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kScarfNestedRenderMode)))
        return;
    ChooseScarfFrames(*m_pAvatarRenderData);
    GenericAvatarRenderObject::Update();
}

void PossessingScarfRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool facingLeft, bool,
                                              bool firstPass)
{
    if (!m_pAvatarRenderData)
        return;
    const float s = facingLeft ? -1.0f : 1.0f;
    const CellDraw how{.size = m_scale, .alignment = 1, .color = clothes, .mirror = facingLeft};
    // A set shorter than the frame the animation reached (a record animating otherwise) draws nothing.
    const size_t frame = static_cast<size_t>(m_frame);
    if (firstPass) {
        // The record's sheet holds the scarf on a 64-pixel grid and the body cell on a 32-pixel one.
        const ScopedSheetGrid scarfGrid(m_pScarfSurface, 64, 64);
        if (const ItemCell* cell = CellAt(m_frontFrames, frame))
            DrawItemCell(*this, m_pScarfSurface, *cell, {x, y - 32.0f * m_scale.y}, how);
        return;
    }
    if (const ItemCell* cell = CellAt(m_backFrames, frame))
        DrawItemCell(*this, m_pSpiritSurface, *cell, {x - 15.0f * m_scale.x * s, y - 16.0f * m_scale.y}, how);
    const ScopedSheetGrid bodyGrid(m_pSurface, 32, 32);
    DrawItemCell(*this, m_pSurface, kScarfBodyCell, {x, y - 14.0f * m_scale.y}, how);
}

void PossessingScarfRenderObject::RenderBehind(float, float, uint32_t)
{
    if (ParticleManager* particles = ItemParticles())
        particles->RenderEffectTypeParticles(kScarfBurstEffect);
}

void PossessingScarfRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kScarfHideTest)) {
        OnUnequip(d);
        return;
    }
    const std::shared_ptr<State> state = GetState(d);
    ParticleEmitter& chest = GetParticles();
    if (!chest.m_bActive && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump)
        chest.Setup(kScarfBurstEffect, d->m_pos, 0.0f, false);
    else if (d->m_velocity.y > 0.0f)
        StopEmitter(chest);
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    const CL_Vec2<float> v = d->m_velocity;
    particles->SetEmitterActive(state->m_trailHandle, v.x * v.x + v.y * v.y >= 0.01f, {}, EmitterOwnerFor(*d));
    const CL_Vec2<float> o = GetRenderOffset(*d);
    const float s = d->m_facingLeft ? -1.0f : 1.0f;
    particles->ApplyEmitterVars(state->m_trailHandle,
                                MakeAvatarEmitterBinding(*d, {(-16.0f * s + o.x) * d->m_scale.x,
                                                              (o.y - 14.0f) * d->m_scale.y}));
    particles->ApplyEmitterVars(state->m_trailHandle,
                                [](ParticleEmitterVars& vars) { vars.m_interval = RandomRangeFloat(0.05f, 0.1f); });
}

void PossessingScarfRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    const std::shared_ptr<State> state = GetState(d);
    particles->SetEmitterActive(state->m_trailHandle, false, {});
    particles->SetEmitterActive(state->m_burstHandle, false, {});
}

void PossessingScarfRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}

PharaohsPendantRenderObject::PharaohsPendantRenderObject() : GenericAvatarRenderObject(kSlotChest, kPendantItem)
{
    Init();
}

void PharaohsPendantRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pSurface = LoadItemSheet("game/player_cosmetics2.hxtex");
}

std::shared_ptr<PharaohsPendantRenderObject::State> PharaohsPendantRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PharaohsPendantRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    GetState(d)->m_glow = d->m_animState == kAnimPunch ? (0.5f * ItemClock::PulseGame(2000) + 1.0f) / 2.0f : 0.0f;
}

void PharaohsPendantRenderObject::RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft,
                                              bool pose, bool firstPass)
{
    GenericAvatarRenderObject::RenderChest(x, y, item, clothes, facingLeft, pose, firstPass);
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    DrawItemCell(*this, m_pSurface, kPendantGlowCell, {x, y},
                 {.size = m_scale, .color = ChestGlowColor(clothes, GetState(d)->m_glow), .mirror = facingLeft});
}

SummerGliderRenderObject::SummerGliderRenderObject() { Init(); }

void SummerGliderRenderObject::Init()
{
    m_itemId = kGliderItem;
    GenericAvatarRenderObject::Init();
    m_clothingSlot = kSlotChest;
    m_pSurface = LoadItemSheet("game/player_cosmetics2.hxtex");
}

std::shared_ptr<SummerGlinderRenderData> SummerGliderRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<SummerGlinderRenderData>(m_itemId);
}

float SummerGliderRenderObject::GlowLevel(SummerGlinderRenderData& state)
{
    const int32_t now = static_cast<int32_t>(ItemClock::Now());
    constexpr int32_t keys = static_cast<int32_t>(std::size(kGliderGlowKeys));
    if (state.m_glowTick == -1)
        state.m_glowTick = now;
    if (now >= state.m_glowTick + static_cast<int32_t>(kGliderGlowStepMs)) {
        state.m_glowTick = now;
        state.m_glowIndex = (state.m_glowIndex + 1) % keys;
    }
    const int32_t index = state.m_glowIndex >= 0 && state.m_glowIndex < keys ? state.m_glowIndex : 0;
    const float from = kGliderGlowKeys[index];
    const float to = kGliderGlowKeys[(index + 1) % keys];
    return from + (to - from) * static_cast<float>(now - state.m_glowTick) / kGliderGlowStepMs;
}

void SummerGliderRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool facingLeft, bool,
                                           bool firstPass)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const std::shared_ptr<SummerGlinderRenderData> state = GetState(d);
    const bool opaque = clothes == 0 || (clothes & 0xFF) >= 225;
    if (opaque)
        state->m_lastColor = static_cast<int32_t>(clothes);
    const float vy = d->m_velocity.y;
    const bool glows = vy == 0.0f && (opaque || d->m_drawnAsPet);
    const float s = facingLeft ? -1.0f : 1.0f;
    const CellDraw how{.size = m_scale, .color = clothes, .mirror = facingLeft};
    CellDraw glow = how;
    if (glows)
        glow.color = ItemColor::WithAlpha(ItemColor::OrWhite(clothes),
                                          static_cast<uint32_t>(std::ceil(GlowLevel(*state) * 255.0f)));
    if (firstPass) {
        const CL_Vec2<float> cell = vy > 0.0f ? m_fallFrontCell : vy < 0.0f ? m_riseFrontCell : m_restFrontCell;
        const CL_Vec2<float> at{x + 23.0f * d->m_scale.x * s, y};
        DrawItemCell(*this, m_pSurface, GliderCell(cell), at, how);
        if (glows)
            DrawItemCell(*this, m_pSurface, GliderCell(m_frontGlowCell), at, glow);
        return;
    }
    DrawItemCell(*this, m_pSurface, GliderCell(m_baseCell), {x, y}, how);
    const CL_Vec2<float> cell = vy > 0.0f ? m_fallBackCell : vy < 0.0f ? m_riseBackCell : m_restBackCell;
    const CL_Vec2<float> at{x - 8.0f * d->m_scale.x * s, y};
    DrawItemCell(*this, m_pSurface, GliderCell(cell), at, how);
    if (glows)
        DrawItemCell(*this, m_pSurface, GliderCell(m_backGlowCell), at, glow);
}

void SummerGliderRenderObject::LiftBurst(AvatarRenderData& d)
{
    const CL_Vec2<float> p = d.m_pos;
    ParticleEmitter& chest = GetParticles();
    chest.Setup(kGliderLiftEffect, {}, 0.0f, false);
    chest.m_vars.m_targetPos = {p.x + 20.0f * m_scale.x, p.y - 30.0f * m_scale.y};
    chest.m_vars.m_value = kGliderLiftDirection;
    if (ParticleEmitter* lift = StartBurst(EmitterOwnerFor(d), kGliderLiftEffect, p, 0.0f))
        lift->m_vars.m_targetPos = {p.x - 20.0f * m_scale.x, p.y - 30.0f * m_scale.y};
    for (int32_t side = 0; side < 2; ++side) {
        for (const float ox : {-16.0f, 16.0f}) {
            if (ParticleEmitter* spark = StartBurst(EmitterOwnerFor(d), kGliderSideEffect, p, 0.0f)) {
                spark->m_vars.m_offset = {ox, -8.0f};
                spark->m_vars.m_value = static_cast<float>(side);
            }
        }
    }
}

void SummerGliderRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const std::shared_ptr<SummerGlinderRenderData> state = GetState(d);
    const float vy = d->m_velocity.y;
    const bool airborne = vy != 0.0f && !d->m_onGround;
    const bool doubleJump = d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump;
    if (airborne && state->m_armed) {
        if (vy < 0.0f)
            LiftBurst(*d);
        state->m_armed = false;
    } else if (doubleJump && state->m_doubleArmed) {
        LiftBurst(*d);
        state->m_armed = false;
        state->m_doubleArmed = false;
    } else if (d->m_onGround) {
        OnUnequip(d);
        state->m_armed = true;
        state->m_doubleArmed = true;
    }
}

void SummerGliderRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

void SummerGliderRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}
