#include "itemrender/NeonPartyCapeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/NeonChase.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitterVars.h"
#include "source/particles/ParticleManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

namespace {

constexpr const char* kCapeSheet = "game/particles_large4.hxtex";
// The cape's cells lie on a 32-pixel grid of a sheet whose table grid is 64 pixels.
constexpr int32_t kCapeCellSize = 32;
// Through the worn-object flags this bit lifts the body 5 pixels and makes it bob.
constexpr uint32_t kCapeHoverFlag = 0x4;
constexpr uint32_t kCapeFramePeriod = 100;
constexpr float kCapeMoveSpeed = 0.1f;
constexpr float kCapeDrop = 16.0f;
constexpr float kCapeEmitterLift = 4.0f;
constexpr float kCapeDeviceShirtDrop = 8.0f;
// Items whose cape part is never drawn.
constexpr int32_t kCapeNoDrawItems[] = {0, 9088};
// The move sparks take one of three cells of row 2 each frame.
constexpr int32_t kCapeSparkColumns[] = {0, 5, 10};
constexpr int32_t kCapeSparkRow = 2;

constexpr ItemCell kCapeWalkMain[] = {{1, 2}};
constexpr ItemCell kCapeWalkFront[] = {{0, 2}};
constexpr ItemCell kCapeRiseMain[] = {{1, 1}};
constexpr ItemCell kCapeRiseFront[] = {{0, 1}};
constexpr ItemCell kCapeFallMain[] = {{3, 1}};
constexpr ItemCell kCapeFallFront[] = {{2, 1}};
constexpr ItemCell kCapeIdleMain[] = {{5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}};
constexpr ItemCell kCapeIdleFront[] = {{5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}};

struct CapeLists {
    std::span<const ItemCell> main;
    std::span<const ItemCell> front;
};

CapeLists CapeListsFor(const AvatarRenderData& d)
{
    if (d.m_onGround) {
        if (std::fabs(d.m_velocity.x) >= kCapeMoveSpeed)
            return {kCapeWalkMain, kCapeWalkFront};
    } else if (d.m_velocity.y < -kCapeMoveSpeed) {
        return {kCapeRiseMain, kCapeRiseFront};
    } else if (d.m_velocity.y > kCapeMoveSpeed) {
        return {kCapeFallMain, kCapeFallFront};
    }
    return {kCapeIdleMain, kCapeIdleFront};
}

constexpr const char* kWingsSheet = "game/wn_none.hxtex";
constexpr const char* kWingsGlowSheet = "game/particles3.hxtex";
constexpr int32_t kWingsGlowRow = 4;
constexpr ItemCell kWingsAir[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
constexpr int32_t kWingsGroundRow = 1;
constexpr int32_t kWingsGroundColumns[] = {3, 3, 3, 3, 3, 2, 3, 3, 3, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3, 3,
                                           3, 3, 0, 3, 2, 3, 3, 3, 2, 3, 2, 3, 2, 3, 0, 0, 0, 0, 0, 0, 1, 2,
                                           0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
constexpr CL_Vec2<float> kWingsOffset{-32.0f, -14.0f};
constexpr uint32_t kWingsPeriodMs = 100;
constexpr uint32_t kWingsFlashMs = 1000;
constexpr uint32_t kWingsSparkleMs = 300;
constexpr ItemCell kWingsFlashCell{0, 2};
constexpr ItemCell kWingsSparkleCell{1, 2};
constexpr ItemCell kWingsReadyCell{2, 2};
constexpr float kWingsFlashGrowth = 0.3f;
constexpr float kWingsReadyAlpha = 0.5f;
constexpr float kWingsReadyScale = 0.75f;
// Blend modes of the wings' draws: plain alpha for the wings, premultiplied for the flashes.
constexpr int32_t kWingsPlainBlend = 0;
constexpr int32_t kWingsFlashBlend = 2;
constexpr uint32_t kWingsCentred = 1;

// Colours hold alpha in the low byte: black is red, green and blue all 0.
bool IsBlack(uint32_t color) { return (color & 0xFFFFFF00) == 0; }

void SetCells(std::vector<CL_Vec2<int32_t>>& cells, std::span<const ItemCell> from)
{
    cells.assign(from.begin(), from.end());
}

}  // namespace

NeonPartyCapeRenderObject::NeonPartyCapeRenderObject() : GenericAvatarRenderObject(kSlotBack, 11300) {}

std::shared_ptr<NeonPartyCapeRenderObject::State> NeonPartyCapeRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void NeonPartyCapeRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_wornObjectFlags |= kCapeHoverFlag;
    m_pSurface = LoadItemSheet(kCapeSheet);
    SetCells(m_frames, kCapeIdleMain);
    SetCells(m_secondFrames, kCapeIdleFront);
}

void NeonPartyCapeRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CapeLists lists = CapeListsFor(*d);
    SetCells(m_frames, lists.main);
    SetCells(m_secondFrames, lists.front);
    GetState(d)->m_capeFrame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), kCapeFramePeriod, m_frames.size()));
}

void NeonPartyCapeRenderObject::DrawCapeLayer(bool main, CL_Vec2<float> at, int32_t item, uint32_t clothes,
                                              bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible() || IsItemHidden(*d, kHideSleepingOnBed | kHideDeviceShirt | kHideBodyHiddenByFeet))
        return;
    for (int32_t never : kCapeNoDrawItems) {
        if (item == never)
            return;
    }
    // The lists change with the motion of whichever avatar updated last, so the index is checked.
    const size_t index = static_cast<size_t>(GetState(d)->m_capeFrame);
    const ItemCell* cell = CellAt(main ? m_frames : m_secondFrames, index);
    if (!cell)
        return;
    const ScopedSheetGrid capeGrid(m_pSurface, kCapeCellSize, kCapeCellSize);
    const float y = at.y + kCapeDrop * d->m_scale.y;
    if (main)
        DrawFrame(at.x, y, item, clothes, facingLeft, *cell);
    else
        DrawBodyLayerItem(at.x, y, item, clothes, facingLeft, *cell);
}

void NeonPartyCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    DrawCapeLayer(true, {x, y}, item, clothes, facingLeft);
}

void NeonPartyCapeRenderObject::RenderBackFront(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (d && IsPlainForm(*d))
        DrawCapeLayer(false, {x, y}, m_itemId, clothes, d->m_facingLeft);
}

void NeonPartyCapeRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (d)
        DrawCapeLayer(false, {x, y}, m_itemId, tint == 0 ? 0xFFFFFFFF : tint, d->m_facingLeft);
}

void NeonPartyCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (IsItemHidden(*d, kHideDisguised | kHidePlainForm | kHideDying | kHideSleeping | kHideBodyHiddenByFeet)) {
        OnUnequip(d);
        return;
    }
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    CL_Vec2<float> offset{0.0f, d->GetBodyYOffset(true) + kCapeEmitterLift};
    if (d->GetClothes(true)[kSlotShirt] == kDeviceShirt)
        offset.y += kCapeDeviceShirtDrop;
    const CL_Vec2<float> at = SeatAnchor(*d, d->m_pos) + offset;
    const auto place = [at](ParticleEmitterVars& vars) { vars.m_pos = at; };
    State& state = *GetState(d);

    const bool doubleJump = d->m_animState == kAnimAir && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump;
    for (EmitterHandle* trail : {&state.m_trailEmitter1, &state.m_trailEmitter2}) {
        if (doubleJump || d->m_onGround)
            particles->SetEmitterActive(*trail, doubleJump, at, EmitterOwnerFor(*d));
        particles->ApplyEmitterVars(*trail, MakeAvatarEmitterBinding(*d, {}));
        particles->ApplyEmitterVars(*trail, place);
    }

    const int32_t column = kCapeSparkColumns[ItemClock::Now() % std::size(kCapeSparkColumns)];
    particles->SetEmitterActive(state.m_moveEmitter, std::fabs(d->m_velocity.x) >= kCapeMoveSpeed, at, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_moveEmitter, MakeAvatarEmitterBinding(*d, {}));
    particles->ApplyEmitterVars(state.m_moveEmitter, [at, column](ParticleEmitterVars& vars) {
        vars.m_pos = at;
        vars.m_cell = {column, kCapeSparkRow};
        vars.m_bEndless = true;
    });
}

void NeonPartyCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& state = *GetState(d);
    for (EmitterHandle* handle : {&state.m_moveEmitter, &state.m_trailEmitter1, &state.m_trailEmitter2})
        particles->SetEmitterActive(*handle, false, {});
}

NeonWingsRenderObject::NeonWingsRenderObject() : CustomAnimatedRenderObject(kSlotBack, 10172)
{
    m_blendMode = kWingsFlashBlend;
    m_airFrames.assign(std::begin(kWingsAir), std::end(kWingsAir));
    for (int32_t column : kWingsGroundColumns)
        m_groundFrames.push_back({column, kWingsGroundRow});
    m_glowFrames = NeonChaseCells(kWingsGlowRow);
}

void NeonWingsRenderObject::Init()
{
    ResetDrawOptions();
    m_pSurface = LoadItemSheet(kWingsSheet);
    m_pGlowSurface = LoadItemSheet(kWingsGlowSheet);
}

void NeonWingsRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    if (const AvatarRenderData* d = m_pAvatarRenderData)
        m_frames = d->m_animState == kAnimAir ? m_airFrames : m_groundFrames;
}

bool NeonWingsRenderObject::IsCustomAnimationVisible()
{
    return !(m_pAvatarRenderData && IsItemHidden(*m_pAvatarRenderData, kHideDeviceShirt));
}

void NeonWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    if (!IsBlack(clothes) && IsVisible())
        DrawWings(x, y, clothes);
}

void NeonWingsRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    // A tint of 0 is no tint (the ordinary pass, drawn behind): only a black pass draws in front.
    if (tint != 0 && IsBlack(tint) && IsVisible())
        DrawWings(x, y, tint);
}

void NeonWingsRenderObject::DrawWings(float x, float y, uint32_t color)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Both sheets are shared: their blend modes come back after the wings.
    const ScopedBlendMode wingsMode(m_pSurface, kWingsPlainBlend);
    const ScopedBlendMode glowMode(m_pGlowSurface, kWingsPlainBlend);
    const CL_Vec2<float> at{x, y};
    const CL_Vec2<float> offset = kWingsOffset + d->m_renderOffset;
    const bool black = IsBlack(color);
    const bool flashes = !IsPlainForm(*d) && !black;
    const uint32_t sinceJump = ItemClock::Now() - static_cast<uint32_t>(d->m_neonWingsValue);
    const auto flash = [&](ItemCell cell, uint32_t lengthMs) {
        if (!flashes || sinceJump > lengthMs)
            return;
        const float m = static_cast<float>(sinceJump) / static_cast<float>(lengthMs);
        const float scale = 1.0f + kWingsFlashGrowth * m;
        m_blendMode = kWingsFlashBlend;
        DrawFrameMirrored(m_pSurface, at, cell, offset, 1.0f - m, color, 0.0f, {scale, scale}, kWingsCentred, false,
                          false);
    };

    flash(kWingsFlashCell, kWingsFlashMs);
    if (IsCustomAnimationVisible()) {
        m_blendMode = kWingsPlainBlend;
        if (d->m_animState == kAnimAir) {
            const NetAvatar* owner = d->m_pNetAvatar;
            if ((!owner || owner->m_bLandingJumpArmed) && !black)
                DrawFrameMirrored(m_pSurface, at, kWingsReadyCell, offset, kWingsReadyAlpha, color, 0.0f,
                                  {kWingsReadyScale, kWingsReadyScale}, kWingsCentred, false, false);
            const size_t flap = static_cast<size_t>(std::max(d->m_wingFrame, 0.0f));
            if (const ItemCell* cell = CellAt(m_frames, flap))
                DrawFrameMirrored(m_pSurface, at, *cell, offset, 1.0f, color, 0.0f, {1.0f, 1.0f}, kWingsCentred, false,
                                  false);
        } else {
            DrawAnimatedFramesMirrored(m_pSurface, at, m_frames, offset, kWingsPeriodMs, 1.0f, color, 0.0f,
                                       {1.0f, 1.0f}, kWingsCentred, false, false);
            if (d->m_velocity.x == 0.0f)
                DrawAnimatedFramesMirrored(m_pGlowSurface, at, m_glowFrames, offset, kWingsPeriodMs, 1.0f, color,
                                           0.0f, {1.0f, 1.0f}, kWingsCentred, false, false);
        }
    }
    flash(kWingsSparkleCell, kWingsSparkleMs);
}
