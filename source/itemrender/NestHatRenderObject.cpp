/*
 * Draws a hat that grows livelier the longer its wearer keeps moving and settles after a rest.
 * RenderHat does both jobs: it advances the clocks and flags in the avatar record, then picks one
 * of three cell lists by them. Init fills those lists, and since the progress is kept in the
 * record, one object can serve several wearers.
 */
#include "itemrender/NestHatRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

namespace {

constexpr ItemCell kNestCalm[] = {{28, 18}};
constexpr ItemCell kNestExcited[] = {{28, 18}, {29, 18}};
constexpr ItemCell kNestAgitated[] = {{30, 18}, {31, 18}};
constexpr uint32_t kNestPeriodMs = 200;
constexpr uint32_t kNestExcitedAfterMs = 1000;
constexpr uint32_t kNestAgitatedAfterMs = 3000;
constexpr uint32_t kNestCalmAfterMs = 2000;

}  // namespace

// In a constructor the virtual call reaches this class's own Init, so the lists are filled from
// the start.
NestHatRenderObject::NestHatRenderObject() : GenericAvatarRenderObject(kSlotHat, 9444) { Init(); }

void NestHatRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // assign replaces the content, so a repeated Init does not double the frames.
    m_calmFrames.assign(std::begin(kNestCalm), std::end(kNestCalm));
    m_excitedFrames.assign(std::begin(kNestExcited), std::end(kNestExcited));
    m_agitatedFrames.assign(std::begin(kNestAgitated), std::end(kNestAgitated));
    m_framePeriod = kNestPeriodMs;
}

void NestHatRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::Now();
    // The move and rest clocks are ticks kept in the record's two nest words (0: not running).
    auto& moveStart = d->m_nestHatValue1;
    auto& restStart = d->m_nestHatValue2;
    // Ticks are stored signed; going back to unsigned keeps the difference right across a wrap.
    const auto since = [now](int32_t start) { return now - static_cast<uint32_t>(start); };
    const bool moving = d->m_velocity.x != 0.0f || d->m_velocity.y != 0.0f;
    if (moving) {
        // The move clock survives a short pause once a flag is set. Moving 2 s, pausing 1 s and
        // moving on reaches the agitated list just after 3 s from the first step.
        if (moveStart == 0)
            moveStart = static_cast<int32_t>(now);
        if (since(moveStart) > kNestExcitedAfterMs)
            d->m_nestHatFlag1 = 1;
        if (since(moveStart) > kNestAgitatedAfterMs)
            d->m_nestHatFlag2 = 1;
        restStart = 0;
    } else if (d->m_nestHatFlag1 || d->m_nestHatFlag2) {
        // Rest is timed only while there is excitement to wear off; more than 2000 ms clears both
        // flags and the move clock.
        if (restStart == 0)
            restStart = static_cast<int32_t>(now);
        if (since(restStart) > kNestCalmAfterMs) {
            d->m_nestHatFlag1 = 0;
            d->m_nestHatFlag2 = 0;
            moveStart = 0;
        }
    } else {
        // Stopping before the first flag is set discards the movement so far.
        moveStart = 0;
    }
    // The agitated list is tested first because both flags are set after 3 s. The furious state
    // shows it without touching the flags.
    const std::vector<CL_Vec2<int32_t>>& list = d->m_animState == kAnimFurious || d->m_nestHatFlag2 ? m_agitatedFrames
                                                : d->m_nestHatFlag1                                  ? m_excitedFrames
                                                                                                     : m_calmFrames;
    if (const ItemCell* cell = CycledCell(list, now, m_framePeriod))
        DrawItemCell(*this, m_pSurface, *cell, {x, y - 32.0f * m_scale.y},
                     {.size = m_scale, .alignment = 1, .color = clothes, .mirror = facingLeft});
}
