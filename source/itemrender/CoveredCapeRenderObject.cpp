/*
 * Chooses cape cells from the avatar's motion and wraps the cape after a rest. Update times the
 * rest, IsCovering compares it with the delay, and the two back render methods draw the matching
 * back and front parts. A flag in the avatar record limits the flap sound to once per cover:
 * RenderBackFront sets it, and RenderBackBehind clears it whenever the cape is not covering.
 */
#include "itemrender/CoveredCapeRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/ItemSounds.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <algorithm>

namespace {

constexpr int32_t kCoveredCapeFirst = 8576;
constexpr const char* kWingFlapSound = "audio/wing_flap.wav";

}  // namespace

CoveredCapeRenderObject::CoveredCapeRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotBack, itemId)
{
    m_pItemInfo = FindAvatarItem(itemId);
    // Item 8580 gives r = 4: the walk cells lie in row 5, columns 0 to 3, and the other four in
    // row 4.
    const int32_t r = itemId - kCoveredCapeFirst;
    m_capeCells = {{{0, r + 1}, {1, r + 1}, {2, r + 1}, {3, r + 1}, {1, r}, {2, r}, {3, r}, {6, r}}};
}

void CoveredCapeRenderObject::Init()
{
    if (!InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true}))
        return;
    m_pSurface = LoadItemExtraSheet(m_pItemInfo, 64, 64);
}

void CoveredCapeRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_animState == kAnimStand && d->m_velocity == CL_Vec2<float>{} && d->m_onGround) {
        // Zero means not resting, so the tick is written only once and keeps the start of the
        // rest; any movement resets it.
        if (d->m_idleSinceTick == 0)
            d->m_idleSinceTick = ItemClock::Now();
    } else {
        d->m_idleSinceTick = 0;
    }
}

bool CoveredCapeRenderObject::IsCovering() const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // A negative delay counts as zero here. With a rest begun at 10000 and a delay of 2000,
    // covering starts at 12000. An empty second list never covers, which RenderBackFront relies
    // on.
    return d && d->m_idleSinceTick != 0 && !m_secondFrames.empty() &&
           ItemClock::Now() - d->m_idleSinceTick >= static_cast<uint32_t>(std::max(d->m_idleCoverDelay, 0));
}

void CoveredCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_animState == kAnimAir) {
        // Negative y velocity is upward; the top of a jump, at exactly 0, already shows the
        // falling cell.
        DrawFrame(x, y, item, clothes, facingLeft, m_capeCells[d->m_velocity.y < 0.0f ? 4 : 5]);
        d->m_coveredCapeFlag = 0;
        return;
    }
    const bool movingAlong = d->m_onGround && d->m_velocity.y == 0.0f && d->m_velocity.x != 0.0f;
    if (movingAlong) {
        // The count 4 keeps the cycle inside the walk cells at the head of the array.
        DrawFrame(x, y, item, clothes, facingLeft, m_capeCells[CycleIndex(ItemClock::Now(), m_framePeriod, 4)]);
        d->m_coveredCapeFlag = 0;
        return;
    }
    if (IsCovering()) {
        DrawFrame(x, y, item, clothes, facingLeft, m_capeCells[7]);
        return;
    }
    d->m_coveredCapeFlag = 0;
    // Standing still before the delay has passed falls to the base class drawing.
    GenericAvatarRenderObject::RenderBackBehind(x, y, item, clothes, facingLeft);
}

void CoveredCapeRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    DrawBodyLayerItem(x, y, item, clothes, facingLeft, m_capeCells[6]);
    if (!IsCovering())
        return;
    const uint32_t covered = ItemClock::Now() - d->m_idleSinceTick - static_cast<uint32_t>(d->m_idleCoverDelay);
    // The subtraction cannot wrap, because IsCovering has just required a non-empty list.
    const size_t last = m_secondFrames.size() - 1;
    // With a period of 200, 450 ms of covering gives cell 2; the minimum then holds the last cell
    // instead of looping.
    m_secondFrame = static_cast<int32_t>(std::min<size_t>(covered / NonZeroPeriod(m_framePeriod), last));
    if (!d->m_coveredCapeFlag) {
        PlayAvatarSound(*d, kWingFlapSound);
        d->m_coveredCapeFlag = 1;
    }
    DrawFrame(x, y, item, clothes, facingLeft, m_secondFrames[static_cast<size_t>(m_secondFrame)]);
}

void CoveredCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || d->m_animState != kAnimAir || !d->m_pNetAvatar || !d->m_itemGlideUsed || IsPlainForm(*d) ||
        d->m_isDisguised)
        return;
    ParticleEmitter& glide = GetParticles();
    if (!IsRunningEffect(glide, kGlideEffect))
        glide.Setup(kGlideEffect, d->m_pos + d->m_renderOffset, 0.0f, false);
    // The scale is written on each gliding update, not just at set-up, so the effect follows a
    // change in avatar size.
    glide.m_vars.m_scale = d->m_scale;
}

void CoveredCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
