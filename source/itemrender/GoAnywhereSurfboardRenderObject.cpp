/*
 * Draws an animated board behind the avatar and spray in front of it, swings the arms while riding
 * and spawns a splash on landing. RenderBehind steps through jump, landing and ride, and
 * DrawBoardFrame picks and draws the cell for whichever strip it is given. The progress is stored
 * in the avatar's data, not in this object. RenderBehind requests a splash by clearing
 * m_goAnywhereSurfboardFlag2, and the next Update answers it.
 */
#include "itemrender/GoAnywhereSurfboardRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleWorld.h"

#include "engine/core/Alignment.h"

#include <cmath>
#include <iterator>

namespace {

constexpr int32_t kBoardItem = 9648;
constexpr uint32_t kBoardSwingPeriodMs = 300;
constexpr uint32_t kBoardLandingMs = 225;
constexpr int32_t kBoardSplashEffect = 36;
constexpr float kBoardSplashLift = 8.0f;

// The board and its splash show while the avatar is awake, not in plain form and not seated.
bool BoardShown(const AvatarRenderData& d)
{
    return !IsItemHidden(d, kHideSleeping | kHidePlainForm | kHideSeated);
}

}  // namespace

// A strip of cells of a board sheet, played from the first column to the last over its period.
struct SurfboardStrip {
    // May be larger than lastColumn, in which case the strip plays backwards, as kBoardJump does
    // from 1 to 0.
    int32_t firstColumn;
    int32_t lastColumn;
    int32_t row;
    uint32_t periodMs;
    // Multiplied by the strip's own scale as well as the object's: the spray sits 16 * 1.3 = 20.8
    // above the position at object scale 1.
    float lift;
    float scale;
    bool looping;
    // Strips without this are not drawn while the vertical velocity is nonzero.
    bool inAir;
};

namespace {

constexpr SurfboardStrip kBoardJump{1, 0, 0, 225, 32.0f, 1.0f, false, true};
constexpr SurfboardStrip kBoardLanding{0, 1, 0, 225, 32.0f, 1.0f, false, false};
constexpr SurfboardStrip kBoardRide{0, 3, 1, 450, 32.0f, 1.0f, true, false};
constexpr SurfboardStrip kBoardSpray{8, 11, 15, 450, 16.0f, 1.3f, true, false};

}  // namespace

GoAnywhereSurfboardRenderObject::GoAnywhereSurfboardRenderObject()
{
    m_itemId = kBoardItem;
    Init();
}

void GoAnywhereSurfboardRenderObject::Init()
{
    m_clothingSlot = kSlotFeet;
    m_pSpraySurface = LoadItemSheet("game/particles4.hxtex");
    m_pBoardSurface = LoadItemSheet("game/io_gosb.hxtex");
}

void GoAnywhereSurfboardRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const bool surfing = d->m_velocity.x != 0.0f && d->m_velocity.y == 0.0f && d->m_animState != kAnimPunch;
    if (surfing && BoardShown(*d)) {
        // Both arms get the same swing around their own base angle, replacing whatever the angles
        // held after the base update.
        const float s = ItemClock::PulseSystem(kBoardSwingPeriodMs) * m_swingAmplitude;
        d->m_backArmAngle = s + m_backArmBase;
        d->m_frontArmAngle = s + m_frontArmBase;
    }
    if (d->m_goAnywhereSurfboardFlag2)
        return;
    // Set before the visibility test, so a landing made while the board is hidden uses up its
    // splash instead of showing it later.
    d->m_goAnywhereSurfboardFlag2 = 1;
    ParticleManager* particles = ItemParticles();
    if (particles && BoardShown(*d))
        particles->SpawnEffect(kBoardSplashEffect, d->m_pos.x, d->m_pos.y - kBoardSplashLift, 0.0f, 1.0f, 0.0f, 0);
}

void GoAnywhereSurfboardRenderObject::DrawBoardFrame(SurfaceAnim* sheet, const SurfboardStrip& strip,
                                                     uint32_t passColor, uint32_t startTick) const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // The avatar is read without a null check, so callers must have made one.
    if ((d->m_velocity.y != 0.0f && !strip.inAir) || !BoardShown(*d) || passColor != 0)
        return;
    uint32_t t = ItemClock::Now();
    if (!strip.looping) {
        // Unsigned subtraction keeps the elapsed time right when the clock wraps around.
        t -= startTick;
        if (t >= strip.periodMs)
            return;
    }
    const float part = static_cast<float>(t % strip.periodMs) / static_cast<float>(strip.periodMs);
    // Rounding gives the end columns half the time of the inner ones. The ride strip shows column
    // 0 until 75 ms, 1 until 225, 2 until 375 and 3 until 450.
    const auto column = static_cast<int32_t>(
        std::lround((1.0f - part) * static_cast<float>(strip.firstColumn) + part * static_cast<float>(strip.lastColumn)));
    // The position is cut to whole pixels before the lift is subtracted, which keeps the board
    // from jittering with fractions of the avatar's position.
    const CL_Vec2<float> at{std::trunc(d->m_pos.x), std::trunc(d->m_pos.y) - strip.lift * strip.scale * m_scale.y};
    DrawItemCell(*this, sheet, {column, strip.row}, at,
                 {.size = m_scale * strip.scale, .alignment = kAlignCenter, .mirror = d->m_facingLeft != 0});
}

void GoAnywhereSurfboardRenderObject::RenderBehind(float, float, uint32_t passColor)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::Now();
    if (d->m_velocity.y != 0.0f)
        DrawBoardFrame(m_pBoardSurface, kBoardJump, passColor, d->m_lastJumpTick);
    // On the ground with m_jumpSeen still 0 means a landing not yet handled: the landing strip is
    // restarted, the ride held back and a splash requested. This happens in any pass, even one
    // whose passColor prevents drawing.
    if (d->m_velocity.y == 0.0f && !d->m_jumpSeen) {
        d->m_jumpSeen = 1;
        d->m_goAnywhereSurfboardFlag1 = 0;
        d->m_goAnywhereSurfboardTick = now;
        d->m_goAnywhereSurfboardFlag2 = 0;
    }
    // Once the landing time has passed, this flag selects the looping ride. In the air neither the
    // ride nor the landing strip draws, as both have inAir false.
    if (d->m_goAnywhereSurfboardFlag1) {
        DrawBoardFrame(m_pBoardSurface, kBoardRide, passColor, 0);
        return;
    }
    d->m_goAnywhereSurfboardFlag1 = now - d->m_goAnywhereSurfboardTick > kBoardLandingMs;
    DrawBoardFrame(m_pBoardSurface, kBoardLanding, passColor, d->m_goAnywhereSurfboardTick);
}

void GoAnywhereSurfboardRenderObject::RenderFront(float, float, uint32_t passColor)
{
    if (m_pAvatarRenderData)
        DrawBoardFrame(m_pSpraySurface, kBoardSpray, passColor, 0);
}
