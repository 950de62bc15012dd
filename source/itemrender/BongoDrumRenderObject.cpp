/*
 * Plays a drumming act once the avatar has stood idle long enough, or whenever it is dancing.
 * Update runs the idle clock, picks the beat, poses the back arm and draws the stick itself;
 * RenderHandItem draws the drum and front arm, and RenderFront adds the hit spark. They share the
 * idle counter and beat through the avatar's record, so Update has to set the beat before
 * RenderFront tests it.
 */
#include "itemrender/BongoDrumRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/Surface.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr ItemCell kDrumCell{20, 18};
constexpr ItemCell kDrumStickCell{21, 18};
constexpr ItemCell kDrumHitCell{3, 9};
// The three arrays are read with the same beat index and must stay the same length: beat 0 is arm
// angle 225 with the stick at 19, 25.
constexpr std::array<float, 3> kDrumBackArm{225.0f, 270.0f, 345.0f};
constexpr std::array<float, 3> kDrumStickX{19.0f, 24.0f, 10.0f};
constexpr std::array<float, 3> kDrumStickY{25.0f, 14.0f, -4.0f};

}  // namespace

BongoDrumRenderObject::BongoDrumRenderObject() : GenericAvatarRenderObject(kSlotHand, 9618) { Init(); }

void BongoDrumRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_cosmeticsTexture = LoadItemSheet("game/player_cosmetics1.hxtex");
    m_hitTexture = LoadItemSheet("game/particles2.hxtex");
    m_handLayerAlways = 1;
}

void BongoDrumRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    GenericAvatarRenderObject::Update();
    if (!d->m_pNetAvatar)
        return;
    const uint32_t now = ItemClock::Now();
    const bool dancing = d->m_animState == kAnimDance;
    // Any other state, or sitting, restarts the wait. The last tick is moved to now so that the
    // time spent away is not counted on return.
    if ((d->m_animState != kAnimStand && !dancing) || d->m_isSeated) {
        d->m_instrumentCounter = 0;
        d->m_instrumentLastTick = d->m_instrumentStartTick = now;
        d->m_instrumentAnimActive = 0;
        return;
    }
    const uint32_t idleBefore = static_cast<uint32_t>(std::max(m_idleBeforeDrumMS, 0));
    // The counter adds up the time between calls: 4990 + 16 gives 5006, and the next Update starts
    // the drumming. A dancing avatar skips the wait.
    if (d->m_instrumentCounter < idleBefore && !dancing) {
        d->m_instrumentCounter += now - d->m_instrumentLastTick;
        d->m_instrumentLastTick = now;
        d->m_instrumentAnimActive = 0;
        return;
    }
    d->m_instrumentAnimActive = 1;
    // Steps 0, 1, 2, 3 become beats 0, 1, 2, 1, so the stick swings back through the middle
    // instead of jumping. A full swing takes 400 ms.
    const uint32_t step = now / 100 % 4;
    const size_t beat = step == 3 ? 1 : step;
    d->m_performBeat = static_cast<int32_t>(beat);
    d->m_backArmAngle = kDrumBackArm[beat];
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    // Sideways reach grows by a fixed 1.3 for avatars taller than normal, while height follows the
    // scale. At scale 1, facing left on beat 0, the stick is 19 to the left and 25 above.
    const float dx = side * kDrumStickX[beat] * (m_scale.y > 1.0f ? 1.3f : 1.0f);
    const float dy = m_scale.y * kDrumStickY[beat];
    DrawItemCell(*this, m_cosmeticsTexture, kDrumStickCell, {std::trunc(d->m_pos.x) + dx, std::trunc(d->m_pos.y) - dy},
                 {.size = m_scale, .alignment = 1, .rotation = side * d->m_backArmAngle, .mirror = d->m_facingLeft != 0});
    // The test keeps a dance already under way from being started again on every Update.
    if (!dancing)
        d->StartDanceEmote();
}

void BongoDrumRenderObject::RenderHandItem(float x, float y, float angle, int32_t, uint32_t skin,
                                           uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<float> a = d->m_scale;
    // Rounds the scale to a whole number, so the drum shifts in whole steps: 1.3 gives 2 units,
    // 1.6 gives 4.
    const float rx = std::floor(a.x + 0.5f);
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    DrawItemCell(*this, m_pSurface, kDrumCell, {x + side * 2.0f * rx, y},
                 {.size = a, .color = tint != 0 ? tint : clothes, .rotation = side, .pivot = {0.0f, 1.0f},
                  .mirror = d->m_facingLeft != 0});
    // Drawn after the drum, so the arm lies over it.
    DrawArm(x, y, angle, skin, clothes, facingLeft);
}

void BongoDrumRenderObject::RenderFront(float x, float y, uint32_t)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The beat keeps its last value when drumming stops, so the idle test is needed too. Beat 2
    // comes up in one step of four, which gives one 100 ms spark per swing.
    const bool drumming = d->m_instrumentCounter >= static_cast<uint32_t>(std::max(m_idleBeforeDrumMS, 0)) ||
                          d->m_animState == kAnimDance;
    if (!drumming || d->m_performBeat != m_hitBeat)
        return;
    const CL_Vec2<float> a = d->m_scale;
    DrawItemCell(*this, m_hitTexture, kDrumHitCell, {x + (d->m_facingLeft ? -12.0f : 12.0f) * a.x, y - 8.0f * a.y},
                 {.size = a * 0.5f, .alignment = 1, .mirror = d->m_facingLeft != 0});
}
