#include "itemrender/VorrelChivoMaskRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kChivoMaskItem = 10804;
constexpr const char* kChivoMaskSheetFile = "game/player_cosmetics2.hxtex";
constexpr int32_t kChivoMaskCellSize = 64;
constexpr const char* kChivoGlowSheetFile = "game/particles_large2.hxtex";
constexpr float kChivoPunchGlowMs = 1500.0f;
constexpr float kChivoEyeGlowMs = 2000.0f;
constexpr CL_Vec2<float> kChivoMaskPivot{0.0f, -12.0f};
constexpr uint16_t kChivoDarkSeat = 1604;
constexpr int32_t kChivoMaskEffect = 733;
constexpr HideTerms kChivoMaskHideTest = kHidePlainForm | kHideSeated | kHideSleepingOnBed | kHideDeviceShirt;

float Nearest(float v) { return std::floor(v + 0.5f); }

constexpr int32_t kChivoSkullItem = 11320;
constexpr ItemCell kChivoSkullIdleFrames[] = {{4, 4}};
constexpr ItemCell kChivoSkullPunchFrames[] = {{11, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 4}};
// The renderer's modes while it draws an avatar figure on a world tile, and another tile figure.
constexpr int32_t kChivoTileFigureMode = 5;
constexpr int32_t kChivoStillFigureMode = 7;
constexpr uint8_t kChivoPunchMode = 4;
// A punch leaves the glow at the start of its fade-out.
constexpr float kChivoResumeShare = 0.8f;
constexpr float kChivoPunchDrop = 16.0f;
constexpr float kChivoTrailSide = 29.0f;
constexpr HideTerms kChivoSkullHideTest =
    kHideDisguised | kHideDying | kHidePlainForm | kHideBodyHiddenByFeet | kHideDeviceShirt;

// Off for the first fifth of the cycle, rising in the second, full to four fifths, then fading.
const KeyframeCurve& ChivoGlowCurve()
{
    static const KeyframeCurve curve =
        KeyframeCurve::FromKeys({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}});
    return curve;
}

bool ChivoPunching(const AvatarRenderData& d) { return d.m_animState == kAnimPunch; }

}  // namespace

VorrelChivoMaskRenderObject::VorrelChivoMaskRenderObject() { VorrelChivoMaskRenderObject::Init(); }

void VorrelChivoMaskRenderObject::Init()
{
    m_itemId = kChivoMaskItem;
    m_clothingSlot = kSlotHat;
    m_pSurface = LoadItemSheet(kChivoMaskSheetFile);
    m_pGlowSurface = LoadItemSheet(kChivoGlowSheetFile);
}

float VorrelChivoMaskRenderObject::StepFade(bool active, int32_t& clock, uint8_t& rising, float duration)
{
    if (active) {
        if (rising && static_cast<float>(clock) >= duration)
            rising = 0;
        else if (!rising && clock <= 0)
            rising = 1;
    } else if (rising) {
        rising = 0;
    }
    const auto step = static_cast<int32_t>(ItemClock::DeltaMs());
    clock = static_cast<int32_t>(std::clamp(static_cast<float>(clock + (rising ? step : -step)), 0.0f, duration));
    return std::clamp(static_cast<float>(clock) / duration, 0.0f, 1.0f);
}

void VorrelChivoMaskRenderObject::DrawAtHead(SurfaceAnim* sheet, float x, float y, ItemCell cell, uint32_t color,
                                             CL_Vec2<float> pivot)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const CL_Vec2<float> q{pivot.x * d.m_scale.x, pivot.y * d.m_scale.y};
    float px = std::trunc(x);
    float py = std::trunc(y);
    if (d.m_isSeated) {
        const CL_Vec2<float> s = d.GetSeatPosition();
        px = Nearest(s.x) - 8.0f;
        py = Nearest(s.y);
    } else if (d.IsSleepingOnListedItem()) {
        const CL_Vec2<float> s = d.GetSeatPosition();
        px = Nearest(s.x) - (d.m_facingLeft ? 0.0f : 14.0f);
        py = Nearest(s.y) + 4.0f;
    }
    DrawItemCell(*this, sheet, cell, {px + Nearest(q.x), py + Nearest(q.y)},
                 {.size = m_scale, .color = color, .mirror = d.m_facingLeft != 0});
}

void VorrelChivoMaskRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsItemHidden(*d, kHidePlainForm | kHideDeviceShirt))
        return;
    const bool glows = ItemColor::IsOpaque(clothes);
    if (glows) {
        m_pGlowSurface = LoadItemSheet(kChivoGlowSheetFile);
        const float f = StepFade(ChivoPunching(*d), d->m_vorrelChivoMaskValue2, d->m_vorrelChivoMaskFlag2,
                                 kChivoPunchGlowMs);
        DrawAtHead(m_pGlowSurface, x, y, m_punchGlowCell, ItemColor::WithAlphaShare(ItemColor::kWhite, f), {});
    }
    // The shirts and pendants of the same sheet cut it into 32-pixel cells; the mask's lie on 64.
    const ScopedSheetGrid maskGrid(m_pSurface, kChivoMaskCellSize, kChivoMaskCellSize);
    DrawAtHead(m_pSurface, x, y, m_maskCell, clothes, kChivoMaskPivot);
    if (!glows)
        return;
    float alpha = StepFade(true, d->m_vorrelChivoMaskValue1, d->m_vorrelChivoMaskFlag1, kChivoEyeGlowMs);
    if (d->m_isSeated && d->m_anchorTileItem == kChivoDarkSeat)
        alpha = 0.0f;
    DrawAtHead(m_pSurface, x, y, m_eyeCell, ItemColor::WithAlphaShare(ItemColor::kWhite, alpha), kChivoMaskPivot);
}

void VorrelChivoMaskRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!m_pAvatarRenderData)
        return;
    m_pAvatarRenderData = d;
    if (!d || IsItemHidden(*d, kChivoMaskHideTest))
        return;
    ParticleEmitter* e = UpdateFollowEmitter(*d, EmitterOwnerFor(*d), kChivoMaskEffect, d->m_vorrelChivoMaskId,
                                             d->m_velocity.x != 0.0f, {});
    if (!e)
        return;
    e->m_vars.m_interval = RandomRangeFloat(0.05f, 0.2f);
    e->m_vars.m_particlesPerBurst = RandomRangeInt(0, 11) >= 8 ? 3 : 2;
}

void VorrelChivoMaskRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    StopTrackedEmitter(d->m_vorrelChivoMaskId);
}

void VorrelChivoMaskRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}

VorrelChivoSkullRenderObject::State::State() : m_cycleStart(static_cast<float>(ItemClock::Now())) {}

void VorrelChivoSkullRenderObject::State::Tick()
{
    if (m_mode == kChivoPunchMode)
        return;
    const auto now = static_cast<float>(ItemClock::Now());
    const float x = (now - m_cycleStart) / m_cyclePeriod;
    if (x >= 1.0f)
        m_cycleStart = now;
    m_glowAlpha = EvaluateKeyframeCurve(ChivoGlowCurve(), x, false);
}

VorrelChivoSkullRenderObject::VorrelChivoSkullRenderObject() : GenericAvatarRenderObject(kSlotHat, kChivoSkullItem)
{
    VorrelChivoSkullRenderObject::Init();
}

std::shared_ptr<VorrelChivoSkullRenderObject::State> VorrelChivoSkullRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void VorrelChivoSkullRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo) {
        m_pPunchSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
        if (m_pPunchSurface) {
            m_flags = m_pItemInfo->renderFlags;
            m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
        }
    }
    m_pBaseSurface = m_pSurface;
}

void VorrelChivoSkullRenderObject::SelectFrames(State& s)
{
    if (ChivoPunching(*m_pAvatarRenderData)) {
        m_frames.assign(std::begin(kChivoSkullPunchFrames), std::end(kChivoSkullPunchFrames));
        s.m_pSurface = m_pPunchSurface;
    } else {
        m_frames.assign(std::begin(kChivoSkullIdleFrames), std::end(kChivoSkullIdleFrames));
    }
    m_frameCount = static_cast<uint32_t>(m_frames.size());
}

void VorrelChivoSkullRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d))
        return;
    if (!m_pPunchSurface)
        Init();
    State& s = *GetState(d);
    s.m_pSurface = m_pBaseSurface;
    SelectFrames(s);
    if (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kChivoStillFigureMode)) {
        m_frame = 0;
        return;
    }
    GenericAvatarRenderObject::Update();
    UpdateGlowCycle(s);
}

void VorrelChivoSkullRenderObject::UpdateGlowCycle(State& s)
{
    s.Tick();
    if (ChivoPunching(*m_pAvatarRenderData)) {
        s.m_mode = kChivoPunchMode;
    } else if (s.m_mode == kChivoPunchMode) {
        s.m_mode = 0;
        s.m_cycleStart = static_cast<float>(ItemClock::Now()) - kChivoResumeShare * s.m_cyclePeriod;
    }
}

void VorrelChivoSkullRenderObject::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const bool punching = ChivoPunching(*d);
    const bool hidden = IsPlainForm(*d);
    if (punching && !hidden)
        y += kChivoPunchDrop * d->m_scale.y;
    const State& s = *GetState(d);
    m_pSurface = s.m_pSurface;
    GenericAvatarRenderObject::RenderHat(x, y, item, clothes, facingLeft);
    if (punching || hidden)
        return;
    const ItemCell* frame = m_frame >= 0 ? CellAt(m_frames, static_cast<size_t>(m_frame)) : nullptr;
    if (!frame)
        return;
    DrawItemCell(*this, m_pSurface, {frame->x + 1, frame->y},
                 {x + 0.5f * d->m_headBob.x * m_scale.x, y - 16.0f * m_scale.y + 0.5f * d->m_headBob.y * m_scale.y},
                 {.size = m_scale, .color = ItemColor::WithAlphaShare(clothes, s.m_glowAlpha), .mirror = facingLeft});
}

void VorrelChivoSkullRenderObject::RenderBehind(float, float, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles || d->m_drawnAsPet ||
        (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kChivoTileFigureMode)))
        return;
    const EmitterHandle& behind = GetState(d)->m_behindHandle;
    DrawTrackedParticles(behind);
}

void VorrelChivoSkullRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    if (IsItemHidden(*d, kChivoSkullHideTest)) {
        OnUnequip(d);
        return;
    }
    State& s = *GetState(d);
    const CL_Vec2<float> v = d->m_velocity;
    const bool moving = v.x * v.x + v.y * v.y >= 0.01f;
    const CL_Vec2<float> offset{d->m_facingLeft ? kChivoTrailSide : -kChivoTrailSide, 0.0f};
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    for (EmitterHandle* handle : {&s.m_behindHandle, &s.m_trailHandle}) {
        particles->SetEmitterActive(*handle, moving, {}, EmitterOwnerFor(*d));
        particles->ApplyEmitterVars(*handle, MakeAvatarEmitterBinding(*d, offset));
    }
}

void VorrelChivoSkullRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& s = *GetState(d);
    if (ParticleManager* particles = ItemParticles()) {
        particles->SetEmitterActive(s.m_behindHandle, false, {});
        particles->SetEmitterActive(s.m_trailHandle, false, {});
    }
}

void VorrelChivoSkullRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}
