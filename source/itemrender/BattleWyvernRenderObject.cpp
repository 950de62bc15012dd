/*
 * Animates a ridden creature whose mode follows the avatar's animation state and the time it has
 * stood idle. Update picks the mode, frame list and fire sheet through SetPhase, sets the body and
 * fire indices, and copies the list into m_frames. RenderFeet and RenderFeetExtra draw from those
 * results, so Update has to run before them. UpdateEffects adds its particles only in the sleeping
 * mode. The start of the idle time is kept on the avatar's record, where 0 means that it has not
 * begun.
 */
#include "itemrender/BattleWyvernRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/Surface.h"

namespace {

constexpr ItemCell kWyvernFireCells[] = {{13, 15}, {14, 15}, {15, 15}};
// Runs parallel to the five idle frames. Index 0 is a cell of the fire sheet, while the others are
// cells of the smoke sheet, so the index and the sheet chosen in Update must agree.
constexpr ItemCell kWyvernRestFireCells[] = {{15, 15}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
constexpr ItemCell kWyvernIdleFrames[] = {{1, 1}, {5, 1}, {6, 1}, {7, 1}, {0, 2}};
constexpr ItemCell kWyvernWalkFrames[] = {{2, 0}, {3, 0}};
constexpr ItemCell kWyvernFallFrames[] = {{5, 0}};
constexpr ItemCell kWyvernRiseFrames[] = {{4, 0}};
constexpr ItemCell kWyvernAttackFrames[] = {{6, 0}};
constexpr uint32_t kWyvernCellMs = 100;
constexpr uint32_t kWyvernRoarAfterMs = 3000;
// The roar window of 5600 ms equals the 56 roar frames at 100 ms each, so the roar plays exactly
// once. The next window, 500 ms long, likewise fits the five idle frames. Changing a list or a
// time alone would cut the animation short or repeat it.
constexpr uint32_t kWyvernLieDownAfterMs = 8600;
constexpr uint32_t kWyvernSleepAfterMs = 9100;
constexpr int32_t kWyvernSnoutPuff = 5;
constexpr int32_t kWyvernSmoke = 647;
constexpr int32_t kWyvernSleepMode = 7;
constexpr int32_t kWyvernLyingMode = 5;

// A cell repeated `count` times.
void AppendRepeated(std::vector<ItemCell>& cells, ItemCell cell, int count) { cells.insert(cells.end(), count, cell); }

}  // namespace

BattleWyvernRenderObject::BattleWyvernRenderObject() : GenericAvatarRenderObject(kSlotFeet, 10668)
{
    m_fireCells.assign(std::begin(kWyvernFireCells), std::end(kWyvernFireCells));
    m_restFireCells.assign(std::begin(kWyvernRestFireCells), std::end(kWyvernRestFireCells));
    // Builds 56 frames: 3 to open, 40 held in four blocks of ten, 3 to close in reverse order, and
    // 10 of rest.
    m_roarFrames = {{0, 1}, {1, 1}, {2, 1}};
    for (const ItemCell held : {ItemCell{3, 1}, ItemCell{4, 1}, ItemCell{3, 1}, ItemCell{4, 1}})
        AppendRepeated(m_roarFrames, held, 10);
    m_roarFrames.insert(m_roarFrames.end(), {{2, 1}, {1, 1}, {0, 1}});
    AppendRepeated(m_roarFrames, {1, 0}, 10);
    m_idleFrames.assign(std::begin(kWyvernIdleFrames), std::end(kWyvernIdleFrames));
    // Twenty frames at 100 ms make a two-second loop, with each of the two cells held for one
    // second.
    AppendRepeated(m_sleepFrames, {0, 2}, 10);
    AppendRepeated(m_sleepFrames, {1, 2}, 10);
    m_walkFrames.assign(std::begin(kWyvernWalkFrames), std::end(kWyvernWalkFrames));
    m_fallFrames.assign(std::begin(kWyvernFallFrames), std::end(kWyvernFallFrames));
    m_riseFrames.assign(std::begin(kWyvernRiseFrames), std::end(kWyvernRiseFrames));
    m_attackFrames.assign(std::begin(kWyvernAttackFrames), std::end(kWyvernAttackFrames));
}

void BattleWyvernRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_fireTexture = LoadItemSheet("game/particles6.hxtex");
    m_smokeTexture = LoadItemSheet("game/particles7.hxtex");
}

void BattleWyvernRenderObject::SetPhase(int32_t mode, const std::vector<ItemCell>& frames, SurfaceAnim* fire)
{
    m_mode = mode;
    // Keeps the address of the list and not a copy, so callers must pass a list that outlives the
    // call, as the member lists do.
    m_pCurFrames = &frames;
    m_pFireTexture = fire;
}

void BattleWyvernRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t now = ItemClock::Now();
    const uint32_t step = now / kWyvernCellMs;
    // This is a reference into the record, so the assignments below change the avatar's own idle
    // clock. Each active state sets it to 0, which makes the next idle spell start from the
    // beginning.
    int32_t& idleStart = d->m_battleWyvernTick;
    if (d->m_animState == kAnimPunch) {
        idleStart = 0;
        SetPhase(6, m_attackFrames, m_fireTexture);
        m_bodyIndex = 0;
        m_fireBase = static_cast<int32_t>(step % 3);
    } else if (d->m_animState == kAnimWalk) {
        idleStart = 0;
        SetPhase(2, m_walkFrames, m_fireTexture);
        m_fireBase = 2;
        m_bodyIndex = static_cast<int32_t>(step % 2);
    } else if (d->m_animState == kAnimAir) {
        idleStart = 0;
        // The y axis points down, so a positive vertical velocity means falling.
        const bool falling = d->m_velocity.y > 0.0f;
        SetPhase(falling ? 0 : 1, falling ? m_fallFrames : m_riseFrames, m_fireTexture);
        m_fireBase = falling ? 1 : 0;
        m_bodyIndex = 0;
    } else {
        if (idleStart == 0)
            idleStart = static_cast<int32_t>(now);
        // Unsigned subtraction keeps the elapsed time right even when the clock wraps around or
        // its value was stored as a negative number.
        const uint32_t idle = now - static_cast<uint32_t>(idleStart);
        // The three later idle phases need a net avatar. Without one the creature stays in the
        // plain idle pose of mode 3 however long it waits.
        if (d->m_pNetAvatar && idle >= kWyvernRoarAfterMs && idle < kWyvernLieDownAfterMs) {
            SetPhase(4, m_roarFrames, m_fireTexture);
            m_fireBase = 2;
            // At 4300 ms of idling the index is (4300 - 3000) / 100 = 13, the first frame of the
            // second held block, cell {4, 1}.
            m_bodyIndex = static_cast<int32_t>((idle - kWyvernRoarAfterMs) / kWyvernCellMs % m_roarFrames.size());
        } else if (d->m_pNetAvatar && idle >= kWyvernLieDownAfterMs && idle < kWyvernSleepAfterMs) {
            const uint32_t k = (idle - kWyvernLieDownAfterMs) / kWyvernCellMs;
            // Body and fire share one index here. At 8850 ms k is 2, which gives body cell {6, 1}
            // and a smoke cell; only k = 0 still uses the fire sheet.
            m_bodyIndex = static_cast<int32_t>(k % 5);
            m_fireIndex = static_cast<int32_t>(k % 5);
            SetPhase(kWyvernLyingMode, m_idleFrames, m_fireIndex == 0 ? m_fireTexture : m_smokeTexture);
        } else if (d->m_pNetAvatar && idle >= kWyvernSleepAfterMs) {
            // Index 1 is the first smoke cell of the resting list, and it stays fixed for the
            // whole sleep.
            m_fireIndex = 1;
            SetPhase(kWyvernSleepMode, m_sleepFrames, m_smokeTexture);
            m_bodyIndex = static_cast<int32_t>((idle - kWyvernSleepAfterMs) / kWyvernCellMs % m_sleepFrames.size());
        } else {
            SetPhase(3, m_idleFrames, m_fireTexture);
            m_bodyIndex = 0;
            m_fireBase = 1;
        }
    }
    m_bodyDrop = 10.0f * (m_pAvatarRenderer ? m_pAvatarRenderer->m_scale.y : 1.0f);
    // The copy replaces whatever the base update left in m_frames, so RenderFeet indexes the list
    // that m_bodyIndex was computed for.
    m_frames = *m_pCurFrames;
}

void BattleWyvernRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t,
                                          uint32_t clothes, bool facingLeft, bool)
{
    if (!m_pAvatarRenderData || !m_pItemInfo || !m_pSurface || !m_pAvatarRenderer)
        return;
    const ItemCell* body = CellAt(m_frames, static_cast<size_t>(std::max(m_bodyIndex, 0)));
    if (!body)
        return;
    const float dx = (facingLeft ? 16.0f : -16.0f) * m_pAvatarRenderer->m_scale.x;
    const float at = y + m_bodyDrop - legOffset;
    const CellDraw how{.size = m_scale, .color = clothes, .mirror = facingLeft};
    // One body cell covers two sheet rows, 2 * y and 2 * y + 1, drawn side by side 32 scaled units
    // apart. Cell {5, 1} therefore uses {5, 2} and {5, 3}. The sign of dx swaps the sides with the
    // facing direction, to match the mirrored cells.
    DrawItemCell(*this, m_pSurface, {body->x, 2 * body->y}, {x + dx, at}, how);
    DrawItemCell(*this, m_pSurface, {body->x, 2 * body->y + 1}, {x - dx, at}, how);
}

void BattleWyvernRenderObject::RenderFeetExtra(float x, float y, int32_t, float, uint32_t,
                                               uint32_t clothes, bool facingLeft)
{
    if (!m_pItemInfo || !m_fireTexture)
        return;
    const bool resting = m_mode == kWyvernLyingMode || m_mode == kWyvernSleepMode;
    const std::vector<ItemCell>& cells = resting ? m_restFireCells : m_fireCells;
    // The active modes set only m_fireBase, so the index is taken from it here. The resting modes
    // set m_fireIndex directly in Update, and it must not be overwritten.
    if (!resting)
        m_fireIndex = m_fireBase;
    const ItemCell* fire = CellAt(cells, static_cast<size_t>(std::max(m_fireIndex, 0)));
    if (!fire)
        return;
    ScopedBlendMode alpha(m_smokeTexture, Surface::kBlendAlpha);
    DrawItemCell(*this, m_pFireTexture, *fire, {x, y + m_bodyDrop},
                 {.size = m_scale, .color = clothes, .mirror = facingLeft});
}

void BattleWyvernRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || !tick2000 || m_mode != kWyvernSleepMode ||
        IsItemHidden(*d, kHidePlainForm | kHideSeated | kHideSleepingOnBed | kHideDisguised))
        return;
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    const CL_Vec2<float> s = d->m_scale;
    const float g = d->m_facingLeft ? -1.0f : 1.0f;
    const float direction = d->m_facingLeft ? 1.0f : 0.0f;
    // Facing right at x = 100 with scale 1, the puff starts at 116 and the smoke at 111, 5 units
    // back towards the body and 4 higher. Facing left mirrors this to 84 and 89.
    const float h = d->m_pos.x + d->m_renderOffset.x + g * 16.0f * s.x;
    const float m = d->m_pos.y + d->m_renderOffset.y + 5.0f * s.y;
    particles->SpawnEffect(kWyvernSnoutPuff, h, m, direction, 0.0f, 0.0f, 0);
    if (ParticleEmitter* smoke = StartBurst(EmitterOwnerFor(*d), kWyvernSmoke, {h - g * 5.0f * s.x, m - 4.0f * s.y}, direction))
        smoke->m_vars.m_scale = s;
}

void BattleWyvernRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Clearing the clock makes the idle phases start over the next time the item is worn.
    if (d)
        d->m_battleWyvernTick = 0;
}
