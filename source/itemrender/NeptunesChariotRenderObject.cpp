/*
 * Draws a ridden chariot with its train of animals and reins, and runs its glow, foam, splash and
 * wake. RenderFeet lays out the train and draws back to front: animals, chariot body, glow
 * overlay, reins. Update advances the glow timer that RenderFeet reads, while DrawCars both picks
 * the animals' cells and keeps the tick that ChooseIdlePair waits on. UpdateEffects spawns the
 * particles and RenderFront adds the foam. What differs between avatars lives in the avatar
 * record; the object itself keeps only sheets, the curve and scratch values such as m_bodyPass.
 */
#include "itemrender/NeptunesChariotRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleManager.h"
#include "world/WorldCamera.h"

#include "engine/renderer/RenderUtils.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kChariotItem = 11012;
constexpr int32_t kChariotAnimalItem = 11010;
constexpr int32_t kChariotAnimalCount = 6;
constexpr float kChariotAnimalSpacing = 28.0f;
constexpr uint32_t kChariotReinColor = 0xF0AF00FF;
constexpr CL_Vec2<float> kChariotAnimalReinOffset{0.0f, -14.0f};
constexpr CL_Vec2<float> kChariotReinOffset{-16.0f, 3.0f};

// The animals' rows: every other one a step aside, in the other row than the base's default.
constexpr float kChariotRowStep = 6.0f;
// Added to the body offset before scaling, to give the point the train is laid out from.
constexpr CL_Vec2<float> kChariotTrainAnchor{26.0f, 2.0f};
constexpr CL_Vec2<float> kChariotFirstReinAnchor{16.0f, 2.0f};

// Pairs of second and alpha share: nothing at 1, full from 2 to 4, nothing again at 5. The last
// key has to agree with kChariotGlowCycleSeconds, where the timer restarts.
constexpr TrackKey<float> kChariotGlowKeys[] = {{1.0f, 0.0f}, {2.0f, 1.0f}, {4.0f, 1.0f}, {5.0f, 0.0f}};
constexpr float kChariotGlowCycleSeconds = 5.0f;

constexpr uint32_t kChariotPairChangeMs = 3000;
constexpr uint32_t kChariotAnimalFrameMs = 200;
constexpr ItemCell kChariotAnimalStanding{1, 0};
constexpr ItemCell kChariotAnimalPunching{0, 1};
constexpr int32_t kChariotIdleColumns = 3;
// Added to the idle column, so idle columns 0 to 2 become running columns 3 to 5.
constexpr int32_t kChariotRunFirstColumn = 3;
constexpr int32_t kChariotRisingColumn = 6;
constexpr int32_t kChariotFallingColumn = 7;
constexpr uint32_t kChariotFarRowShade = 0x808080FF;

constexpr const char* kChariotFoamSheet = "game/particles4.hxtex";
constexpr int32_t kChariotFoamFirstColumn = 8;
constexpr int32_t kChariotFoamRow = 15;
constexpr uint32_t kChariotFoamFrameMs = 100;
constexpr uint32_t kChariotFoamFrames = 4;
constexpr CL_Vec2<float> kChariotFoamOffset{-2.0f, -19.5f};
constexpr float kChariotFoamScale = 1.5f;

constexpr int32_t kChariotSplashEffect = 36;
constexpr int32_t kChariotWakeEffect = 232;
constexpr int32_t kChariotWakeParam = 5008;

constexpr float kChariotRisingArms = 200.0f;
constexpr float kChariotRisingTurn = 900.0f;
constexpr float kChariotFallingArms = 330.0f;
constexpr float kChariotFallingTurn = 200.0f;

constexpr uint8_t kChariotAirState = 2;
constexpr uint8_t kChariotPunchState = 4;
constexpr uint8_t kChariotDyingState = 6;

// Gates the foam, splash and wake; the chariot, animals and reins are drawn without asking it.
bool ChariotEffectsHidden(const AvatarRenderData& d) { return IsItemHidden(d, kHidePlainForm | kHideDeviceShirt); }

}  // namespace

NeptunesChariotRenderObject::NeptunesChariotRenderObject()
    : DefaultVehicleRenderObject(kChariotItem, true, kChariotAnimalItem, kChariotAnimalCount, kChariotAnimalSpacing,
                                 true, kChariotReinColor, 0, false, false)
{
    SetupVehicle(kChariotAnimalReinOffset, kChariotReinOffset, false, false, 0.0f);
}

void NeptunesChariotRenderObject::Init()
{
    // The base sets itself up first; the foam sheet and glow curve are this class's additions.
    DefaultVehicleRenderObject::Init();
    m_pFoamSurface = LoadItemSheet(kChariotFoamSheet);
    m_glowCurve = KeyframeTrack<float>::FromKeys({std::begin(kChariotGlowKeys), std::end(kChariotGlowKeys)});
}

void NeptunesChariotRenderObject::Update()
{
    // Names GenericAvatarRenderObject directly, so an Update in DefaultVehicleRenderObject is
    // passed over.
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    d->m_neptunesChariotValue += static_cast<float>(ItemClock::DeltaMs()) / 1000.0f;
    // Restarts at zero and drops the remainder: 4.99 plus a 0.02 second frame gives 5.01, which
    // becomes 0, not 0.01. The glow is at zero on both sides of the restart.
    if (d->m_neptunesChariotValue > kChariotGlowCycleSeconds)
        d->m_neptunesChariotValue = 0.0f;
}

// Draw order decides what overlaps what: the animals go first, the body covers them, the overlay
// covers the body, and the reins end on top. The positions computed here are shared by DrawCars
// and DrawLeash, so the reins meet the animals.
void NeptunesChariotRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t,
                                             uint32_t clothes, bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    std::vector<CL_Vec2<float>> positions;
    const CL_Vec2<float> anchor{(m_bodyOffset.x + kChariotTrainAnchor.x) * m_scale.x,
                                (m_bodyOffset.y + kChariotTrainAnchor.y) * m_scale.y};
    ComputeCarPositions(x, y, anchor, facingLeft, positions, kChariotRowStep, true);
    DrawCars(positions, color, facingLeft);
    // DrawVehicleBody reads this to choose its column, so it must be set before each of the two
    // calls; the value left from the previous draw is 1.
    m_bodyPass = 0;
    // The offset is passed once as it is and once negated, which puts the two halves at equal
    // distances on opposite sides of x.
    DrawVehicleBody(x, y, m_bodyOffset.x, -m_bodyOffset.x, m_bodyOffset.y, facingLeft, color);
    const float glow = m_glowCurve.Evaluate(d->m_neptunesChariotValue, false);
    m_bodyPass = 1;
    // Same place and size as the body, with only the alpha scaled by the glow, so the overlay lies
    // exactly on top.
    DrawVehicleBody(x, y, m_bodyOffset.x, -m_bodyOffset.x, m_bodyOffset.y, facingLeft,
                    ItemColor::WithAlphaShare(color, glow));
    DrawLeash(positions, x, y, color, facingLeft);
}

void NeptunesChariotRenderObject::DrawVehicleBody(float x, float y, float frontOffset, float backOffset,
                                                  float yOffset, bool facingLeft, uint32_t color)
{
    if (!m_pAvatarRenderData || !m_pItemInfo)
        return;
    const int32_t column = m_pItemInfo->textureX + m_bodyPass;
    // Each half has its own row, so one step of textureY spans two rows: textureY 3 gives row 6
    // for the front half and row 7 for the back.
    const int32_t row = 2 * m_pItemInfo->textureY;
    const float side = facingLeft ? -1.0f : 1.0f;
    const float top = y + yOffset * m_scale.y;
    const CellDraw how{.size = m_scale, .alignment = 2, .color = color, .mirror = facingLeft};
    // With scale 1 and offsets 10 and -10, the front half is at x + 10 facing right and at x - 10
    // facing left; the back half takes the other side.
    DrawItemCell(*this, m_pSurface, {column, row}, {x + m_scale.x * side * frontOffset, top}, how);
    DrawItemCell(*this, m_pSurface, {column, row + 1}, {x + m_scale.x * side * backOffset, top}, how);
}

void NeptunesChariotRenderObject::ChooseIdlePair(AvatarRenderData& d)
{
    const uint32_t now = ItemClock::Now();
    // Unsigned subtraction keeps the elapsed time right when the tick wraps. Exactly 3000 ms is
    // still too early.
    if (now - d.m_goAnywhereSurfboardTick <= kChariotPairChangeMs)
        return;
    m_pairChoices.clear();
    // Six animals give {0, 1}, {2, 3} and {4, 5}; an odd last animal would be in no pair.
    for (int32_t i = 0; i + 1 < m_carCount; i += 2)
        m_pairChoices.push_back({i, i + 1});
    // The "none" choice: no animal has the index m_carCount, so DrawCars matches nobody and they
    // all stand.
    m_pairChoices.push_back({m_carCount, m_carCount});
    const CL_Vec2<int32_t> last{d.m_neptunesChariotData[0], d.m_neptunesChariotData[1]};
    const auto same = std::find(m_pairChoices.begin(), m_pairChoices.end(), last);
    // Removing the last choice guarantees a change. With six animals four choices become three; a
    // stored pair that is not in the list, such as {0, 0}, removes nothing.
    if (same != m_pairChoices.end())
        m_pairChoices.erase(same);
    const CL_Vec2<int32_t> next =
        m_pairChoices[static_cast<size_t>(RandomRangeInt(0, static_cast<int32_t>(m_pairChoices.size())))];
    d.m_neptunesChariotData = {next.x, next.y};
    d.m_goAnywhereSurfboardTick = now;
}

void NeptunesChariotRenderObject::DrawCars(const std::vector<CL_Vec2<float>>& positions, uint32_t color,
                                           bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Runs before the loop so that the whole train is drawn with one and the same pair.
    ChooseIdlePair(*d);
    const uint32_t tick = ItemClock::SystemTick();
    // Computed once for the train, so the animals that idle or run move in step.
    const int32_t idleColumn = static_cast<int32_t>(CycleIndex(tick, kChariotAnimalFrameMs, kChariotIdleColumns));
    // Neither the positions nor the animal count is overrun, and a negative count draws nothing.
    const size_t count = std::min(positions.size(), static_cast<size_t>(std::max(m_carCount, 0)));
    for (size_t i = 0; i < count; ++i) {
        const int32_t animal = static_cast<int32_t>(i);
        // Later tests overrule earlier ones: standing, then idling, then running, and finally
        // punching or being airborne. Punching wins over airborne.
        ItemCell cell = kChariotAnimalStanding;
        if (animal == d->m_neptunesChariotData[0] || animal == d->m_neptunesChariotData[1])
            cell.x = idleColumn;
        // The far row of animals a shade darker.
        const uint32_t shade =
            m_carCount > 1 && animal % 2 == 0 ? CombineColors(color, kChariotFarRowShade, 1.0f) : color;
        if (d->m_velocity.x != 0.0f) {
            cell.x = idleColumn + kChariotRunFirstColumn;
            // Restamped on every moving frame, so the three seconds for a new idle pair start when
            // the chariot stops. It must use the same clock as ChooseIdlePair.
            d->m_goAnywhereSurfboardTick = ItemClock::Now();
        }
        if (d->m_animState == kChariotPunchState)
            cell = kChariotAnimalPunching;
        else if (!d->m_onGround)
            cell = {d->m_velocity.y < 0.0f ? kChariotRisingColumn : kChariotFallingColumn, 0};
        DrawItemCell(*this, m_pCarSurface, cell, positions[i],
                     {.size = m_scale, .alignment = 2, .color = shade, .mirror = facingLeft});
    }
}

// Walks the train from the chariot outwards and links each animal to the one before it. With six
// positions the indices run 1, 0, 3, 2, 5, 4, and an index past the end is skipped, so an odd
// count still gets its last animal.
std::vector<NeptunesChariotRenderObject::ReinSegment>
NeptunesChariotRenderObject::GetReinSegments(const std::vector<CL_Vec2<float>>& positions, float x, float y,
                                             bool facingLeft) const
{
    const float side = facingLeft ? -1.0f : 1.0f;
    // The chariot's end of the first rein is anchored on the body, so it adds the body offset and
    // its own anchor to the animals' attach offset.
    const CL_Vec2<float> first{side * (m_bodyOffset.x + kChariotFirstReinAnchor.x + m_leashAnchor.x) * m_scale.x,
                               (m_bodyOffset.y + kChariotFirstReinAnchor.y + m_leashAnchor.y) * m_scale.y};
    const CL_Vec2<float> each{side * m_leashAnchor.x * m_scale.x, m_leashAnchor.y * m_scale.y};
    std::vector<ReinSegment> segments;
    CL_Vec2<float> previous{x, y};
    // Pairs from the chariot outwards, the near animal of each pair first.
    for (size_t pair = 1; pair < positions.size() + 1; pair += 2) {
        for (const size_t k : {pair, pair - 1}) {
            if (k >= positions.size())
                continue;
            segments.push_back({positions[k] + each, previous + (k == 1 ? first : each)});
            // Kept without the attach offset, because the next segment adds it.
            previous = positions[k];
        }
    }
    return segments;
}

void NeptunesChariotRenderObject::DrawLeash(const std::vector<CL_Vec2<float>>& positions, float x, float y,
                                            uint32_t color, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const WorldCamera* camera = GetAvatarHost().GetCamera();
    // No reins are drawn in the dying state or without a camera, which is needed to convert the
    // points.
    if (!d || positions.empty() || !m_drawLeash || d->m_animState == kChariotDyingState || !camera)
        return;
    const CL_Rect<float> view = camera->GetViewRect();
    // At scale 1 a view 200 wide gives trunc(2.56) = 2, so width 6; one 400 wide gives 3, and one
    // 600 wide gives 0.
    const float viewWidth = view.right - view.left;
    // A whole number of line widths per 512 pixels of view: none once the view is wider.
    const float width = viewWidth > 0.0f ? std::trunc(512.0f / viewWidth) * 3.0f * m_scale.y : 0.0f;
    const uint32_t reinColor = CombineColors(color, m_leashColor, 1.0f);
    for (const ReinSegment& segment : GetReinSegments(positions, x, y, facingLeft)) {
        // Segments are in world pixels while the line is drawn in screen pixels, so both ends are
        // converted.
        const CL_Vec2<float> from = camera->WorldToScreen(segment[0]);
        const CL_Vec2<float> to = camera->WorldToScreen(segment[1]);
        DrawLine(reinColor, from.x, from.y, to.x, to.y, width);
    }
}

void NeptunesChariotRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    DefaultVehicleRenderObject::RenderFront(x, y, tint);
    const AvatarRenderData* d = m_pAvatarRenderData;
    // The foam belongs to a chariot standing or running on the ground in a pass that shows
    // effects.
    if (!d || d->m_isSeated || d->IsSleepingOnListedItem() || ChariotEffectsHidden(*d) || !d->m_onGround ||
        !ItemColor::PassShowsEffects(tint))
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    const float side = facingLeft ? -1.0f : 1.0f;
    const ItemCell cell{
        kChariotFoamFirstColumn + static_cast<int32_t>(CycleIndex(ItemClock::Now(), kChariotFoamFrameMs, kChariotFoamFrames)),
        kChariotFoamRow};
    DrawItemCell(*this, m_pFoamSurface, cell,
                 {x + kChariotFoamOffset.x * side, y + kChariotFoamOffset.y * m_scale.y},
                 {.size = m_scale * kChariotFoamScale, .alignment = 1, .color = ItemColor::kWhite, .mirror = facingLeft});
}

void NeptunesChariotRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool tick100, bool, bool)
{
    // Stored before the checks, so the object refers to this avatar even when the effects are
    // hidden.
    m_pAvatarRenderData = d;
    if (!d || ChariotEffectsHidden(*d))
        return;
    ParticleManager* particles = ItemParticles();
    // A non-zero jump tick means a landing is still owed a splash. This only renews a tick that is
    // already set and never starts one.
    if (d->m_animState == kChariotAirState && d->m_lastJumpTick != 0)
        d->m_lastJumpTick = ItemClock::Now();
    if (d->m_onGround && d->m_lastJumpTick != 0) {
        if (particles)
            particles->SpawnEffect(kChariotSplashEffect, d->m_pos.x, d->m_pos.y - 8.0f, 0.0f, 1.0f, 0.0f, 0);
        // Cleared even without a particle manager, so one landing cannot splash twice or be saved
        // up for later.
        d->m_lastJumpTick = 0;
    }
    // Only the wake waits for the 100 ms tick; the splash above must not miss its landing.
    if (!particles || !d->m_onGround || d->m_velocity.x == 0.0f || !tick100)
        return;
    const bool facingLeft = d->m_facingLeft != 0;
    // Placed behind the chariot: 15 to the left of the avatar facing right, and -15 + 30 = 15 to
    // the right facing left. The angle flips along with it.
    particles->SpawnEffect(kChariotWakeEffect, d->m_pos.x + d->m_renderOffset.x - 15.0f + (facingLeft ? 30.0f : 0.0f),
                           d->m_pos.y + d->m_renderOffset.y, facingLeft ? 0.0f : 180.0f, 1.0f, 1.0f,
                           kChariotWakeParam);
}

// Overwrites the caller's arm targets and turn step according to whether the avatar rises or
// falls, and straightens the legs. Without a record the three values stay as they came in.
void NeptunesChariotRenderObject::AdjustAirborneArms(AvatarRenderData* d, float& backTarget, float& turnStep,
                                                     float& frontTarget)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    d->m_backLegOffset = d->m_frontLegOffset = 0.0f;
    // Negative y is upwards; the top of a jump, at speed zero, already takes the falling pose.
    const bool rising = d->m_velocity.y < 0.0f;
    d->m_faceFrame = rising ? 1 : 2;
    backTarget = frontTarget = rising ? kChariotRisingArms : kChariotFallingArms;
    turnStep = rising ? kChariotRisingTurn : kChariotFallingTurn;
}
