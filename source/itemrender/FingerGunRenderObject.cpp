/*
 * Adds a flashing sprite at the end of the arm on top of the ordinary hand item while a matching
 * punch plays. The base class draws the item first, then RenderHandItem advances a flash timer
 * kept per avatar, works out the muzzle point from the hand anchor and arm angle, and draws the
 * flash with its opacity taken from a fade curve. Timer and turn live in State because one render
 * object may serve several avatars.
 */
#include "itemrender/FingerGunRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr uint32_t kFingerGunPunchEffect = 222;
constexpr float kFlashSeconds = 0.2f;
constexpr ItemCell kFlashCell{14, 6};
constexpr float kMuzzleReach = 20.0f;

}  // namespace

FingerGunRenderObject::FingerGunRenderObject() : GenericAvatarRenderObject(kSlotHand, 11162)
{
    FingerGunRenderObject::Init();
}

std::shared_ptr<FingerGunRenderObject::State> FingerGunRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void FingerGunRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // Opacity falls from 1 at the start of a flash to 0 at 0.2 s, the same limit that restarts the
    // timer.
    m_flashFade = KeyframeCurve({{0.0f, 1.0f}, {kFlashSeconds, 0.0f}}, false);
    m_flashTexture = LoadItemSheet("game/particles8.hxtex");
}

void FingerGunRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                           uint32_t clothes, bool facingLeft, uint32_t tint)
{
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || (m_pAvatarRenderer && m_pAvatarRenderer->IsAnyRenderModeActive()) ||
        d->m_animState != kAnimPunch || d->m_punchEffectId != kFingerGunPunchEffect || d->HasOverrideStateFlag())
        return;
    State& s = *GetState(d);
    // Time is added only on draws that pass the test above, so the timer holds its value between
    // punches and the next punch resumes the fade where it stopped.
    s.m_flashTimer += ItemClock::DeltaSeconds();
    // The excess is dropped rather than carried over: 0.19 s plus a 0.02 s frame gives 0.21, which
    // becomes 0 with a new turn.
    if (s.m_flashTimer > kFlashSeconds) {
        s.m_flashTimer = 0.0f;
        s.m_flashAngle = RandomRangeInt(0, 360);
    }
    CL_Vec2<float> muzzle = d->m_handAnchor;
    const bool steep = facingLeft ? angle < -180.0f : angle < 180.0f;
    muzzle.y += d->m_isSeated && steep ? 4.0f : -4.0f;
    muzzle += {(d->m_facingLeft ? 7.0f : -7.0f) * d->m_scale.x, -12.0f * d->m_scale.y};
    // The quarter turn makes an arm angle of 0 point along +y, so the flash lies 20 scaled units
    // from the adjusted anchor that way. Facing left negates the angle first: 30 becomes 60
    // degrees instead of 120.
    const float a = WrapDegrees((d->m_facingLeft ? -d->m_frontArmAngle : d->m_frontArmAngle) + 90.0f) *
                    3.1415927f / 180.0f;
    muzzle += CL_Vec2<float>{std::cos(a), std::sin(a)} * (kMuzzleReach * d->m_scale.y);
    if (!m_flashTexture)
        return;
    const float share = EvaluateKeyframeCurve(m_flashFade, s.m_flashTimer, false);
    DrawItemCell(*this, m_flashTexture, kFlashCell, muzzle,
                 {.size = m_scale, .alignment = 1, .color = ItemColor::WithAlphaShare(clothes, share),
                  .rotation = static_cast<float>(s.m_flashAngle)});
}
