/*
 * Draws a hand staff in layers: the staff cell, a neighbouring cell whose alpha pulses, a glow
 * that brightens while the punch charges, and the front arm last. Init fetches the item's frames,
 * flags and period together with the glow's own sheet; RenderHandItem does the rest on each draw.
 * The start of the charge is kept in state on the avatar, since the rise of the glow has to be
 * measured across draws.
 */
#include "itemrender/MoonBeamStaffRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>

namespace {

constexpr uint32_t kMoonBeamHiddenBit = 0x4;

// The first flag hides the staff at any time, the second only during a punch; either return also
// skips the front arm drawn at the end.
constexpr uint32_t kStaffHidden = 0x2000;
constexpr uint32_t kStaffHiddenWhilePunching = 0x4000;
constexpr uint32_t kStaffChargePunch = 159;
constexpr ItemCell kStaffGlowCell{12, 8};
constexpr float kStaffGlowLift = 22.0f;
constexpr uint32_t kStaffGlowRiseMs = 500;

bool MoonBeamHidden(const AvatarRenderData& d) { return (d.m_ownerStateFlags & kMoonBeamHiddenBit) != 0; }

}  // namespace

// A virtual call in a constructor runs this class's own Init, even when a derived class overrides
// it.
MoonBeamStaffRenderObject::MoonBeamStaffRenderObject() : GenericAvatarRenderObject(kSlotHand, 9552) { Init(); }

void MoonBeamStaffRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    m_pGlowSurface = LoadItemSheet("game/particles5.hxtex");
}

std::shared_ptr<MoonBeamStaffRenderObject::State> MoonBeamStaffRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void MoonBeamStaffRenderObject::RenderHandItem(float x, float y, float angle, int32_t, uint32_t skin,
                                               uint32_t clothes, bool facingLeft, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || MoonBeamHidden(*d) || (m_flags & kStaffHidden))
        return;
    const bool punching = d->m_animState == kAnimPunch;
    if ((m_flags & kStaffHiddenWhilePunching) && punching)
        return;
    const uint32_t g = NonZeroPeriod(m_framePeriod);
    // The offsets use integer division: a period of 1300 shifts the clock by 1000 + 130 ms. Adding
    // 1 and halving turns a pulse of -1 to 1 into a share of 0 to 1.
    const float pulse = (ItemClock::Pulse(g, ItemClock::Now() + (g / 13) * 10 + g / 10) + 1.0f) / 2.0f;
    const CL_Vec2<float> head = ComputeRotatedArmOffsetDefault({x, y}, {}, facingLeft, angle, m_scale);
    const float turn = facingLeft ? -angle : angle;
    const CellDraw staff{.size = m_scale, .alignment = 1, .color = clothes, .rotation = turn, .mirror = facingLeft};
    if (const CL_Vec2<int32_t>* cell = CurrentCell()) {
        DrawItemCell(*this, m_pSurface, *cell, head, staff);
        CellDraw second = staff;
        second.color = ItemColor::WithAlphaShare(clothes, pulse);
        DrawItemCell(*this, m_pSurface, {cell->x + 1, cell->y}, head, second);
    }
    // The reference outlives the returned shared_ptr, so this relies on the avatar data holding a
    // share of its own.
    State& state = *GetState(d);
    const bool charging = punching && d->m_punchEffectId == kStaffChargePunch;
    const uint32_t now = ItemClock::SystemTick();
    // Only the change from not charging to charging sets the tick; setting it on each draw would
    // hold the glow at zero.
    if (charging && !state.m_charging)
        state.m_chargeStartTick = now;
    state.m_charging = charging;
    // Half the full alpha once the charge has lasted half a second.
    const uint32_t risen = charging ? std::min(now - state.m_chargeStartTick, kStaffGlowRiseMs) : 0;
    // 250 ms gives alpha 63, and from 500 ms on it stays at 127. Without a charge it is 0, so the
    // glow is drawn fully transparent.
    const auto alpha = static_cast<uint32_t>(255.0f * static_cast<float>(risen) / 1000.0f);
    if (m_pGlowSurface) {
        CellDraw glow = staff;
        glow.color = ItemColor::WithAlpha(clothes, alpha);
        DrawItemCell(*this, m_pGlowSurface, kStaffGlowCell, {head.x, head.y - kStaffGlowLift * m_scale.x}, glow);
    }
    ArmPaint paint;
    paint.frontAngle = angle;
    ArmPainter(*this, paint).FrontArm(x, y, skin, clothes, facingLeft);
}
