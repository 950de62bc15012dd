/*
 * Draws a face item in two independently animated parts, plus ears taken from the row below the
 * main cell. Update picks the main frame from the avatar's vertical motion and the second frame
 * from its punching. RenderChest normally draws the ears and RenderFace the rest, but for an
 * avatar sleeping on a listed item RenderFace draws the ears too. The constructor loads nothing:
 * the first Update does the setup, so drawing before it shows nothing unless a surface is already
 * set.
 */
#include "itemrender/AnimatedNoseEarsRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/ItemSounds.h"
#include "items/ItemInfo.h"

#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr uint32_t kNosePeriodWithoutRecord = 200;
constexpr float kNoseFastFall = 40.0f;

}  // namespace

AnimatedNoseEarsRenderObject::AnimatedNoseEarsRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFace, itemId)
{
}

void AnimatedNoseEarsRenderObject::Init()
{
    if (!InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true,
                                  .periodWhenZero = kNosePeriodWithoutRecord}))
        return;
    // The extra sheet replaces the surface only when it loads; otherwise the one already set
    // stays.
    if (SurfaceAnim* sheet = LoadItemExtraSheet(m_pItemInfo, 64, 64))
        m_pSurface = sheet;
}

void AnimatedNoseEarsRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // These defaults cover ordinary air movement, frames 1 to 5 counted from the last jump.
    // Setting jumpTick to 0 below switches to a loop on the game clock instead.
    int32_t base = 1;
    uint32_t count = 5;
    uint32_t jumpTick = d->m_lastJumpGameTick;
    if (d->m_velocity.y == 0.0f) {
        base = 0;
        count = 1;
        jumpTick = 0;
    } else if (d->m_itemGlideUsed) {
        // Tested before the fast fall, so a quick descent while gliding still uses frames 6 and 7.
        base = 6;
        count = 2;
        jumpTick = 0;
    } else if (d->m_animState == kAnimAir && d->m_velocity.y > kNoseFastFall) {
        base = 8;
        count = 2;
        jumpTick = 0;
    }
    const uint32_t period = NonZeroPeriod(m_framePeriod);
    const uint32_t gameTick = ItemClock::GameTick();
    const uint32_t phase = static_cast<uint32_t>(d->m_animPhaseSeed);
    // After a jump the frames run once without wrapping: with a period of 200, 450 ms gives 1 + 2
    // = 3. A long jump would run past the end, so the clamp below holds the last frame. The loop
    // adds the avatar's seed so that avatars are out of step.
    m_frame = jumpTick != 0 ? base + static_cast<int32_t>((gameTick - jumpTick) / period)
                            : base + static_cast<int32_t>((gameTick / period + phase) % count);
    if (m_frameCount != 0 && m_frame >= static_cast<int32_t>(m_frameCount))
        m_frame = static_cast<int32_t>(m_frameCount) - 1;
    // The remainder makes the sound depend on bands of falling speed: 70 and 170 pass, 120 leaves
    // 20 and does not. Rising speeds leave a negative remainder and stay silent.
    if (jumpTick == 0 && d->m_itemGlideUsed && d->m_velocity.y != 0.0f &&
        static_cast<int32_t>(std::trunc(d->m_velocity.y)) % 100 > 50 && d->m_pNetAvatar)
        PlayAvatarSoundWithCooldown(*d, "audio/morty_ears.wav");
    const bool punching = d->m_animState == kAnimPunch;
    // Punching alternates between 1 and 2; otherwise the remainder by 1 is 0 and the result is 0.
    const uint32_t second = (punching ? 1u : 0u) + (gameTick / period + phase) % (punching ? 2u : 1u);
    m_secondFrame = static_cast<int32_t>(second);
    if (!m_secondFrames.empty() && static_cast<size_t>(m_secondFrame) >= m_secondFrames.size())
        m_secondFrame = static_cast<int32_t>(m_secondFrames.size()) - 1;
}

void AnimatedNoseEarsRenderObject::DrawWithOverlay(const CL_Vec2<int32_t>& cell, CL_Vec2<float> at, uint32_t color,
                                                   bool facingLeft, uint32_t alignment, float rotation)
{
    const CellDraw how{.size = m_scale, .alignment = alignment, .color = color, .rotation = rotation,
                       .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, cell, at, how);
    if (const std::optional<uint32_t> overlay =
            ItemColor::SeedOverlay(*m_pAvatarRenderer, *m_pAvatarRenderData, m_pItemInfo, color)) {
        // A copy with only the colour changed, so the overlay covers the first drawing exactly.
        CellDraw second = how;
        second.color = *overlay;
        DrawItemCell(*this, m_pSurface, cell, at, second);
    }
}

void AnimatedNoseEarsRenderObject::DrawEars(float x, float y, uint32_t color, bool facingLeft, bool draw)
{
    if (!m_pSurface || !draw || !m_pAvatarRenderer || !m_pAvatarRenderData || !m_pItemInfo)
        return;
    const CL_Vec2<int32_t>* cell = CurrentCell();
    if (!cell)
        return;
    if (m_flags & kGenericFaceRaised)
        y -= 16.0f * m_scale.y;
    if (m_flags & kGenericRainbow)
        color = CombineColors(m_color, color, 1.0f);
    DrawWithOverlay({cell->x, cell->y + 1}, {x, y}, color, facingLeft, 2, 0.0f);
}

void AnimatedNoseEarsRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool facingLeft,
                                               bool, bool firstPass)
{
    // RenderFace draws the ears in this case, so drawing them here as well would double them.
    if (m_pAvatarRenderData && m_pAvatarRenderData->IsSleepingOnListedItem())
        return;
    DrawEars(x, y, clothes, facingLeft, firstPass);
}

void AnimatedNoseEarsRenderObject::RenderFace(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pSurface || !m_pItemInfo || !d || !m_pAvatarRenderer)
        return;
    // Drawn first, so the ears lie beneath the face.
    if (d->IsSleepingOnListedItem())
        DrawEars(x, y, clothes, facingLeft, true);
    CL_Vec2<float> at{x, y};
    if (m_flags & kGenericFaceRaised)
        at.y -= 16.0f * m_scale.y;
    uint32_t color = clothes;
    if (m_flags & kGenericRainbow)
        color = CombineColors(m_color, color, 1.0f);
    if (const CL_Vec2<int32_t>* cell = CurrentCell())
        DrawWithOverlay(*cell, at, color, facingLeft, 2, 0.0f);
    // The second part sits 5 units forward and 20 up, scaled. At scale 1, a face at (100, 100)
    // looking right puts it at (105, 80).
    const CL_Vec2<float> tip{at.x + (d->m_facingLeft ? -5.0f : 5.0f) * m_scale.x, at.y - 20.0f * m_scale.y};
    float rotation = 0.0f;
    // During a punch the part turns towards the target. A mirrored cell points the opposite way,
    // hence the extra half turn.
    if (d->m_animState == kAnimPunch)
        rotation = AngleBetweenPointsDeg(d->m_targetPos, tip) + (facingLeft ? 180.0f : 0.0f);
    if (const CL_Vec2<int32_t>* second = CurrentSecondCell())
        DrawWithOverlay(*second, tip, color, facingLeft, 1, rotation);
}
