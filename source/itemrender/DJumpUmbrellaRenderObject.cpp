/*
 * Keeps the tip and the glide effects going in the effect update, and draws the arm with the
 * umbrella in the hand drawing. The two halves share no state of their own: both read the avatar's
 * record, and the kit's umbrella helpers place the tip for each. Whether the avatar is on the
 * ground decides between the cell that turns with the arm and the one held upright.
 */
#include "itemrender/DJumpUmbrellaRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSounds.h"
#include "itemrender/kit/UmbrellaGlide.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

namespace {

constexpr int32_t kUmbrellaBoost = 188;
constexpr int32_t kUmbrellaSpray = 268;

}  // namespace

DJumpUmbrellaRenderObject::DJumpUmbrellaRenderObject()
{
    m_clothingSlot = kSlotHand;
    m_itemId = 7696;
    m_pItemInfo = FindAvatarItem(m_itemId);
}

void DJumpUmbrellaRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void DJumpUmbrellaRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    CL_Vec2<float> tip;
    // The order matters: the tip is filled in by UpdateUmbrellaTip, and the glide is asked about
    // only when that call succeeds.
    if (!d || !UpdateUmbrellaTip(*this, *d, kUmbrellaBoost, tip) || !IsGlidingDown(*d))
        return;
    if (ParticleManager* particles = ItemParticles())
        particles->SpawnEffect(kUmbrellaSpray, tip.x + RandomRangeFloat(-16.0f, 16.0f),
                               d->m_rect.bottom - 50.0f + d->m_bodyDrawOffset.y, d->m_velocity.x, d->m_velocity.y,
                               0.0f, 0);
    PlayAvatarSoundWithCooldown(*d, kUmbrellaGlideSound);
}

void DJumpUmbrellaRenderObject::RenderHandItem(float x, float y, float angle, int32_t, uint32_t skin,
                                               uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible())
        return;
    // Drawn before the umbrella's hide test, so a hidden umbrella still leaves the arm visible.
    DrawArm(x, y, angle, skin, clothes, facingLeft);
    const float f = facingLeft ? 1.0f : 0.0f;
    // Facing left flips the sign: an arm angle of 30 gives a rotation of -30.
    const float rotation = (1.0f - 2.0f * f) * d->m_frontArmAngle;
    if (HidesUmbrella(*this, *d))
        return;
    if ((m_flags & kGenericGlow) && (tint == 0 || ItemColor::IsOpaque(tint))) {
        if (const ItemCell* cell = CellOrFirst(m_frames, static_cast<size_t>(m_frame))) {
            // Maps a pulse of -1 to 0 and of 1 to 0.0625, so the glow swells a little beyond the
            // umbrella's own size. Its offsets below use the swollen scale as well, which keeps it
            // lined up with the cell.
            const float e = (ItemClock::PulseGame(1000) * 0.5f + 0.5f) * 0.0625f;
            const CL_Vec2<float> g = m_scale + e;
            DrawGlow(*cell, {x - 7.0f * g.x + 14.0f * g.x * f, y - 14.0f * g.y}, GlowColor(), facingLeft, 5,
                     rotation, {0.0f, 1.0f});
        }
    }
    const CellDraw how{.size = m_scale, .alignment = 5, .color = UmbrellaColor(*this, tint), .rotation = rotation,
                       .pivot = {0.0f, 1.0f}, .mirror = facingLeft};
    if (d->m_onGround) {
        // At scale 1 the cell sits at x - 7 facing right and at x + 7 facing left, 14 above the
        // hand in both cases.
        if (const ItemCell* cell = CellOrFirst(m_frames, static_cast<size_t>(m_frame)))
            DrawItemCell(*this, m_pSurface, *cell, {x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - 14.0f * m_scale.y},
                         how);
    } else if (const ItemCell* cell = CellOrFirst(m_secondFrames, static_cast<size_t>(m_secondFrame))) {
        CellDraw open = how;
        open.alignment = 1;
        // Clears the arm's rotation taken over from the shared settings, so the open umbrella
        // stays upright however the arm moves.
        open.rotation = 0.0f;
        DrawItemCell(*this, m_pSurface, *cell, UmbrellaTip(*d, kUmbrellaDrawnTipLift), open);
    }
}
