/*
 * Draws a hat with a cycling glow that gives way to a separate sheet and frame list during a
 * punch. Update stores the sheet for the avatar in its State, picks the frames and advances the
 * glow; RenderHat later copies that sheet into m_pSurface, so Update has to run first. The State
 * also holds two emitter handles, which UpdateEffects switches by speed and OnUnequip stops.
 * RenderBehind draws the particles of one of them itself, so that they lie behind the avatar.
 */
#include "itemrender/VorrelChivoSkullRenderObject.h"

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

#include <algorithm>

namespace {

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

bool SkullPunching(const AvatarRenderData& d) { return d.m_animState == kAnimPunch; }

}  // namespace

// Starting at the current tick puts a new avatar at the dark beginning of the glow curve.
VorrelChivoSkullRenderObject::State::State() : m_cycleStart(static_cast<float>(ItemClock::Now())) {}

// Punch mode freezes the alpha. When x reaches 1 the cycle restarts but x is not recomputed; the
// curve is 0 at both ends, so the seam does not show.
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

// Keyed by item id; callers use the result by reference, so the avatar must keep holding the
// state.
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
            // Clamped before the cast, since an interval of -1 would turn into a period of over
            // four billion.
            m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
        }
    }
    // Remembered separately because RenderHat overwrites m_pSurface with the sheet of the avatar
    // being drawn.
    m_pBaseSurface = m_pSurface;
}

// Only a punch sets the sheet here; otherwise the base sheet that Update stored just before stays
// in place.
void VorrelChivoSkullRenderObject::SelectFrames(State& s)
{
    if (SkullPunching(*m_pAvatarRenderData)) {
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
    // Tries the load again for as long as there is no punch sheet.
    if (!m_pPunchSurface)
        Init();
    State& s = *GetState(d);
    s.m_pSurface = m_pBaseSurface;
    SelectFrames(s);
    // In this mode the first frame is shown and the glow keeps its last alpha, as neither is
    // advanced.
    if (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kChivoStillFigureMode)) {
        m_frame = 0;
        return;
    }
    GenericAvatarRenderObject::Update();
    UpdateGlowCycle(s);
}

void VorrelChivoSkullRenderObject::UpdateGlowCycle(State& s)
{
    // Tick runs before the mode changes, so the call that ends a punch still finds the glow
    // frozen.
    s.Tick();
    if (SkullPunching(*m_pAvatarRenderData)) {
        s.m_mode = kChivoPunchMode;
    } else if (s.m_mode == kChivoPunchMode) {
        s.m_mode = 0;
        // Backdates the start by 0.8 of the period. With a period of 5000, say, and a tick of
        // 20000 the start becomes 16000, so a Tick at 20016 sees x = 0.803, just into the fade.
        s.m_cycleStart = static_cast<float>(ItemClock::Now()) - kChivoResumeShare * s.m_cyclePeriod;
    }
}

void VorrelChivoSkullRenderObject::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const bool punching = SkullPunching(*d);
    const bool hidden = IsPlainForm(*d);
    if (punching && !hidden)
        y += kChivoPunchDrop * d->m_scale.y;
    const State& s = *GetState(d);
    m_pSurface = s.m_pSurface;
    GenericAvatarRenderObject::RenderHat(x, y, item, clothes, facingLeft);
    // The glow belongs to the idle frame, so it is left out during a punch.
    if (punching || hidden)
        return;
    const ItemCell* frame = m_frame >= 0 ? CellAt(m_frames, static_cast<size_t>(m_frame)) : nullptr;
    if (!frame)
        return;
    // The glow cell is the right-hand neighbour of the frame, {5, 4} for the idle {4, 4}. At scale
    // 1, a point (100, 200) with a head bob of (2, -4) puts it at (101, 182).
    DrawItemCell(*this, m_pSurface, {frame->x + 1, frame->y},
                 {x + 0.5f * d->m_headBob.x * m_scale.x, y - 16.0f * m_scale.y + 0.5f * d->m_headBob.y * m_scale.y},
                 {.size = m_scale, .color = ItemColor::WithAlphaShare(clothes, s.m_glowAlpha), .mirror = facingLeft});
}

void VorrelChivoSkullRenderObject::RenderBehind(float, float, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    // Pets and tile figures get no particles here; a missing renderer does not prevent the
    // drawing.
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
    // Compares squared speed, so the threshold is a speed of 0.1 and tiny residual motion counts
    // as standing.
    const bool moving = v.x * v.x + v.y * v.y >= 0.01f;
    // The trail sits behind the avatar: facing left it is 29 to the right, facing right 29 to the
    // left.
    const CL_Vec2<float> offset{d->m_facingLeft ? kChivoTrailSide : -kChivoTrailSide, 0.0f};
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    for (EmitterHandle* handle : {&s.m_behindHandle, &s.m_trailHandle}) {
        particles->SetEmitterActive(*handle, moving, {}, EmitterOwnerFor(*d));
        particles->ApplyEmitterVars(*handle, MakeAvatarEmitterBinding(*d, offset));
    }
}

// Stops the emitters but leaves the glow cycle in the State alone, so it is not restarted by
// equipping again.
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
