/*
 * Draws a pair of wings whose cells depend on whether the avatar is in the air, with glow lights
 * at rest and short flashes after an air jump. Update copies the air or the ground list into
 * m_frames; DrawWings then plays it, using the avatar's own m_wingFrame in the air and a fixed
 * period on the ground. RenderBackBehind and RenderFront split the passes by colour, so no pass
 * colour is drawn by both. The blend mode is a member that carries over from one draw to the next,
 * so DrawWings sets it again before each change of layer.
 */
#include "itemrender/NeonWingsRenderObject.h"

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
#include <iterator>

namespace {

constexpr const char* kWingsSheet = "game/wn_none.hxtex";
constexpr const char* kWingsGlowSheet = "game/particles3.hxtex";
constexpr int32_t kWingsGlowRow = 4;
constexpr ItemCell kWingsAir[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
constexpr int32_t kWingsGroundRow = 1;
// Repeating a column holds its pose: the five leading 3s keep cell {3, 1} up for 500 ms at 100 ms
// a frame.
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

}  // namespace

NeonWingsRenderObject::NeonWingsRenderObject() : CustomAnimatedRenderObject(kSlotBack, 10172)
{
    m_blendMode = kWingsFlashBlend;
    m_airFrames.assign(std::begin(kWingsAir), std::end(kWingsAir));
    // Appended here and not in Init, so that calling Init again cannot lengthen the sequence.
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

// With no avatar set the answer is true. DrawWings asks this for the wings, the ready glow and the
// lights; the jump flashes do not depend on it.
bool NeonWingsRenderObject::IsCustomAnimationVisible()
{
    return !(m_pAvatarRenderData && IsItemHidden(*m_pAvatarRenderData, kHideDeviceShirt));
}

void NeonWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    // White, 0xFFFFFFFF, is drawn here, while 0x000000FF is left to RenderFront.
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
    // The unsigned difference stays the elapsed time when the 32-bit clock wraps past zero. A tick
    // later than now gives a huge value, which skips both flashes.
    const uint32_t sinceJump = ItemClock::Now() - static_cast<uint32_t>(d->m_neonWingsValue);
    const auto flash = [&](ItemCell cell, uint32_t lengthMs) {
        if (!flashes || sinceJump > lengthMs)
            return;
        // At 500 ms of the long flash m is 0.5, so the cell is drawn at scale 1.15 with alpha 0.5.
        // At the full length alpha is 0, so the flash fades out without a visible cut.
        const float m = static_cast<float>(sinceJump) / static_cast<float>(lengthMs);
        const float scale = 1.0f + kWingsFlashGrowth * m;
        m_blendMode = kWingsFlashBlend;
        DrawFrameMirrored(m_pSurface, at, cell, offset, 1.0f - m, color, 0.0f, {scale, scale}, kWingsCentred, false,
                          false);
    };

    // Called before the wings so that it lies under them; the sparkle at the end of the method
    // lies on top.
    flash(kWingsFlashCell, kWingsFlashMs);
    if (IsCustomAnimationVisible()) {
        // The flash may have left its own blend mode in the member, and the wings would otherwise
        // be drawn with it.
        m_blendMode = kWingsPlainBlend;
        if (d->m_animState == kAnimAir) {
            const NetAvatar* owner = d->m_pNetAvatar;
            // An avatar without an owner counts as ready, so the glow shows for it too.
            if ((!owner || owner->m_bLandingJumpArmed) && !black)
                DrawFrameMirrored(m_pSurface, at, kWingsReadyCell, offset, kWingsReadyAlpha, color, 0.0f,
                                  {kWingsReadyScale, kWingsReadyScale}, kWingsCentred, false, false);
            // Clamped before the cast, because converting a negative float to an unsigned type is
            // undefined.
            const size_t flap = static_cast<size_t>(std::max(d->m_wingFrame, 0.0f));
            // The frame number comes from the avatar and the list from the last Update, so the
            // index may have no cell; the wings are then left out of this draw.
            if (const ItemCell* cell = CellAt(m_frames, flap))
                DrawFrameMirrored(m_pSurface, at, *cell, offset, 1.0f, color, 0.0f, {1.0f, 1.0f}, kWingsCentred, false,
                                  false);
        } else {
            DrawAnimatedFramesMirrored(m_pSurface, at, m_frames, offset, kWingsPeriodMs, 1.0f, color, 0.0f,
                                       {1.0f, 1.0f}, kWingsCentred, false, false);
            // The test is for exactly zero, so the slightest horizontal movement puts the lights
            // out.
            if (d->m_velocity.x == 0.0f)
                DrawAnimatedFramesMirrored(m_pGlowSurface, at, m_glowFrames, offset, kWingsPeriodMs, 1.0f, color,
                                           0.0f, {1.0f, 1.0f}, kWingsCentred, false, false);
        }
    }
    flash(kWingsSparkleCell, kWingsSparkleMs);
}
