/*
 * Draws an animated fox behind the avatar, three flames while it punches, and starts particles
 * from its movement, for a worn item and for a form that adds a small sprite on top. FoxMotion
 * turns the avatar record into a motion, the motion picks a cell list, and FoxCell picks the cell
 * by the clock. UpdateEffects stores the record that the render methods read later, and they draw
 * nothing while it is null. Flame alphas, fade starts and next spark ticks live on that record, so
 * both classes work from the same values.
 */
#include "itemrender/FoxSpiritRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MotionFrames.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/core/Log.h"

#include <array>
#include <cmath>
#include <span>

namespace {

constexpr const char* kFoxSheet = "game/particles_large1.hxtex";
constexpr const char* kFoxFlameSheet = "game/particles6.hxtex";
constexpr uint32_t kFoxFramePeriodMs = 100;

constexpr ItemCell kFoxIdle[] = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}};
constexpr ItemCell kFoxWalk[] = {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}};
constexpr ItemCell kFoxRise[] = {{0, 7}};
constexpr ItemCell kFoxFall[] = {{2, 7}};
constexpr ItemCell kFoxPunch[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}};
// The lists are matched by position: standing, walking, rising, falling, punching. Swapping two of
// them would show the wrong motion without any compile error.
constexpr MotionFrameSet kFoxFrames{kFoxIdle, kFoxWalk, kFoxRise, kFoxFall, kFoxPunch};

// The spirit sprite of the transformation, row 8 of the flame sheet: a spirit that blinks now and then.
constexpr ItemCell kSpiritIdle[] = {
    {0, 8}, {1, 8}, {2, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8},
    {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8},
    {0, 8}, {1, 8}, {2, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8},
    {0, 8}, {1, 8}, {2, 8},
};
constexpr ItemCell kSpiritWalk[] = {{3, 8}, {4, 8}, {5, 8}, {6, 8}};
constexpr ItemCell kSpiritRise[] = {{7, 8}};
constexpr ItemCell kSpiritFall[] = {{8, 8}};
constexpr ItemCell kSpiritPunch[] = {{9, 8}};

// Where the three flames hover, behind and above the avatar; the flame drawn at offset i is flame 2 - i.
constexpr std::array<CL_Vec2<float>, 3> kFoxFlameOffsets{{{40.0f, 12.0f}, {30.0f, 42.0f}, {10.0f, 60.0f}}};
constexpr ItemCell kFoxFlameCell{0, 7};
constexpr uint32_t kFoxFlameBobPeriodMs = 1500;
constexpr uint32_t kFoxStrikePunchEffect = 183;

constexpr std::array<int32_t, 3> kFoxTrailEffects{583, 584, 585};
constexpr int32_t kFoxIdleSparkEffect = 590;
constexpr int32_t kFoxPunchSparkEffect = 588;
constexpr int32_t kFoxTrailIntervalMs = 450;
constexpr int32_t kFoxTrailSparkIntervalMs = 100;
constexpr int32_t kFoxIdleSparkIntervalMs = 100;
constexpr int32_t kFoxPunchSparkIntervalMs = 200;

constexpr uint32_t kFoxPlainFormColor = 0x2DD96FFF;
constexpr uint16_t kFoxWholeBodyFeet = 9136;

// Walking: moving sideways on a level path.
bool IsFoxWalking(const AvatarRenderData& d) { return d.m_velocity.x != 0.0f && d.m_velocity.y == 0.0f; }

// Punching first, then walking, rising and falling by the vertical speed, else standing.
Motion FoxMotion(const AvatarRenderData& d)
{
    // Tested first, so a punch in mid-air or on the move still shows the punch cells.
    if (d.m_animState == kAnimPunch)
        return Motion::Punching;
    if (IsFoxWalking(d))
        return Motion::Walking;
    // Screen y grows downward, so a negative vertical speed means going up.
    if (d.m_velocity.y < 0.0f)
        return Motion::Rising;
    if (d.m_velocity.y > 0.0f)
        return Motion::Falling;
    return Motion::Standing;
}

// How far the fox is lifted in each motion (falling: `fallLift`).
float FoxLift(Motion motion, float fallLift)
{
    // Callers add the result to y, which grows downward, so the 32 of rising puts the fox 20
    // pixels lower than the 12 used for standing, walking and punching.
    return motion == Motion::Rising ? 32.0f : motion == Motion::Falling ? fallLift : 12.0f;
}

// The flames, from `sheet`, while the avatar shows them.
void DrawFoxFlames(const AvatarRenderObject& object, SurfaceAnim* sheet, AvatarRenderData& d, CL_Vec2<float> scale)
{
    // The transformed form draws without a hide test of its own and relies on this one. Leaving
    // here keeps the stored fades as they are.
    if (IsItemHidden(d, kHideSleeping | kHidePlainForm) || d.IsBodyHiddenByFeetItem(true))
        return;
    CL_Vec2<float> anchor = d.m_pos;
    if (d.m_isSeated && d.m_pNetAvatar) {
        anchor = d.GetSeatPosition();
        anchor.x -= d.m_facingLeft ? 2.0f : 10.0f;
    }
    const bool strike = d.m_animState == kAnimPunch && d.m_punchEffectId == kFoxStrikePunchEffect;
    const float lift = d.GetBodyYOffset(true);
    const float bob = ItemClock::PulseSystem(kFoxFlameBobPeriodMs);
    // The flame that was just fired is the one before the next shot index, wrapping at zero: index
    // 0 gives flame 2, 1 gives 0 and 2 gives 1.
    const int32_t fired = d.m_threeWayShotIndex - 1 < 0 ? 2 : d.m_threeWayShotIndex - 1;
    const float seconds = static_cast<float>(ItemClock::SystemTick()) / 1000.0f;
    for (size_t i = 0; i < kFoxFlameOffsets.size(); ++i) {
        const CL_Vec2<float> o = kFoxFlameOffsets[i];
        const size_t flame = kFoxFlameOffsets.size() - 1 - i;
        // The middle flame bobs twice as far as the outer two, so the three don't move as one
        // block.
        const float k = i == 1 ? 2.0f : 1.0f;
        // Offsets are stored as distances behind the avatar: facing left, behind is to the right,
        // so x is added, otherwise it is subtracted.
        const CL_Vec2<float> at{anchor.x + (d.m_facingLeft ? o.x : -o.x) * scale.x,
                                anchor.y - (o.y - lift + bob * k) * scale.y};
        // The start time is written again on each draw while the strike lasts, which holds the
        // fired flame at alpha 0 until the strike ends.
        if (strike && static_cast<int32_t>(flame) == fired)
            d.m_foxSpiritValues[flame] = seconds;
        uint32_t alpha = d.m_foxSpiritFlags[flame];
        // A value of zero or more is the second at which a fade began, and a negative one means no
        // fade. Alpha climbs by 255 a second, so half a second in it is 127; at 255 the fade is
        // closed with -1. A start time ahead of the clock gives 0 instead of a negative number
        // being cast to unsigned.
        if (d.m_foxSpiritValues[flame] >= 0.0f) {
            const float share = (seconds - d.m_foxSpiritValues[flame]) * 255.0f;
            alpha = share > 0.0f ? static_cast<uint32_t>(std::min(share, 255.0f)) : 0;
            if (alpha >= 255) {
                d.m_foxSpiritValues[flame] = -1.0f;
                alpha = 255;
            }
        }
        DrawItemCell(object, sheet, kFoxFlameCell, at,
                     {.size = scale, .alignment = 1, .color = ItemColor::WhiteWithAlpha(alpha),
                      .mirror = d.m_facingLeft != 0});
        // Kept for the next draw, which shows this alpha unchanged when no fade is running.
        d.m_foxSpiritFlags[flame] = static_cast<uint8_t>(alpha);
    }
}

// The trails while walking, the idle sparks while standing, the punch sparks while punching, started
// for `owner`.
void StartFoxEffects(AvatarRenderData& d, EmitterOwner owner)
{
    const uint32_t now = ItemClock::Now();
    const CL_Vec2<float> p{std::trunc(d.m_pos.x), std::trunc(d.m_pos.y)};
    if (IsFoxWalking(d)) {
        const float direction = d.m_facingLeft ? 1.0f : -1.0f;
        std::array<uint32_t*, 3> ticks{&d.m_foxSpiritTick1, &d.m_foxSpiritTick2, &d.m_foxSpiritTick3};
        for (size_t t = 0; t < ticks.size(); ++t) {
            // A timer is due only once the clock has gone past it. The three trails have separate
            // timers, so they drift apart instead of firing together.
            if (*ticks[t] >= now)
                continue;
            StartBurst(owner, kFoxTrailEffects[t], p, direction);
            *ticks[t] = t == 0 ? NextJitteredTick(now, kFoxTrailIntervalMs, -200, 200)
                               : NextJitteredTick(now, kFoxTrailSparkIntervalMs, -50, 100);
        }
    } else if (d.m_animState == kAnimStand && d.m_foxSpiritTick4 < now) {
        // Standing sparks are reached only when the avatar isn't walking, and they take the
        // opposite direction sign to the trails.
        StartBurst(owner, kFoxIdleSparkEffect, p, d.m_facingLeft ? -1.0f : 1.0f);
        d.m_foxSpiritTick4 = NextJitteredTick(now, kFoxIdleSparkIntervalMs, -50, 100);
    }
    // Checked apart from the walking and standing branch, so a punch on the move starts trails and
    // punch sparks in the same call.
    if (d.m_animState != kAnimPunch)
        return;
    for (size_t k = 0; k < kFoxFlameOffsets.size(); ++k) {
        if (d.m_foxSpiritTicks[k] >= now)
            continue;
        // The burst may be null, so the offset is set only on a real one. The timer below moves on
        // either way, which avoids a new attempt on each update after a failure.
        if (ParticleEmitter* spark = StartBurst(owner, kFoxPunchSparkEffect, p, 0.0f)) {
            const CL_Vec2<float> o = kFoxFlameOffsets[k];
            spark->m_vars.m_offset = {(d.m_facingLeft ? o.x : -o.x) * d.m_scale.x, -o.y * d.m_scale.y};
        }
        d.m_foxSpiritTicks[k] = NextJitteredTick(now, kFoxPunchSparkIntervalMs, -50, 100);
    }
}

// The fox's cell of the avatar's motion now, counted into the object's frame fields.
const ItemCell* FoxCell(GenericAvatarRenderObject& object, std::span<const ItemCell> cells)
{
    // The object's frame fields are overwritten on each call. The transformed form calls this for
    // the fox and then for the spirit, so the fields end up describing the spirit.
    object.m_frameCount = static_cast<uint32_t>(cells.size());
    object.m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), kFoxFramePeriodMs, cells.size()));
    return CellAt(cells, static_cast<size_t>(object.m_frame));
}

}  // namespace

FoxSpiritRenderObject::FoxSpiritRenderObject() { FoxSpiritRenderObject::Init(); }

void FoxSpiritRenderObject::Init()
{
    m_itemId = 10426;
    m_clothingSlot = kSlotBack;
    // Init runs again whenever a texture is missing, and this check keeps the item record already
    // found.
    if (!m_pItemInfo)
        m_pItemInfo = FindAvatarItem(m_itemId);
    m_sparkTexture = LoadItemSheet(kFoxFlameSheet);
    m_pSurface = LoadItemSheet(kFoxSheet);
    m_framePeriod = kFoxFramePeriodMs;
}

void FoxSpiritRenderObject::EnsureTextures()
{
    if (!m_pSurface || !m_sparkTexture)
        Init();
}

void FoxSpiritRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    EnsureTextures();
    const Motion motion = FoxMotion(*d);
    if (const ItemCell* cell = FoxCell(*this, kFoxFrames.For(motion))) {
        const float behind = (facingLeft ? 16.0f : -16.0f) * m_scale.x;
        DrawFrame(x + behind, y + FoxLift(motion, 12.0f) * m_scale.y, item, clothes, facingLeft, *cell);
    }
    // The low byte of the tint must be at least 225, so a pass with a fainter tint draws the fox
    // without flames.
    if (d->m_animState == kAnimPunch && (clothes & 0xFF) >= 225)
        DrawFoxFlames(*this, m_sparkTexture, *d, m_scale);
}

void FoxSpiritRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // Stored before the tests below, so drawing follows the current record even when particles are
    // held back, and a null record stops drawing too.
    m_pAvatarRenderData = d;
    if (!d || IsItemHidden(*d, kHidePlainForm | kHideDying | kHideSleeping | kHideDisguised | kHideDeviceShirt) ||
        d->GetClothes(true)[kSlotFeet] == kFoxWholeBodyFeet)
        return;
    EnsureTextures();
    StartFoxEffects(*d, EmitterOwnerFor(*d));
}

void FoxSpiritRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}

FoxSpiritTransformedRenderObject::FoxSpiritTransformedRenderObject()
{
    m_itemId = 10456;
    m_clothingSlot = kSlotBack;
    FoxSpiritTransformedRenderObject::Init();
}

void FoxSpiritTransformedRenderObject::Init()
{
    // The base set-up runs first so that the sheet, lists and loop lengths assigned below are the
    // ones that remain.
    DefaultReplacementSpriteRenderObject::Init();
    m_flags |= 0x20001;
    // The sheets swap roles compared with the worn item: here the main surface holds the spirit
    // and flames, and the fox has a texture of its own.
    m_pSurface = LoadItemSheet(kFoxFlameSheet);
    m_idleFrames.assign(std::begin(kSpiritIdle), std::end(kSpiritIdle));
    m_walkFrames.assign(std::begin(kSpiritWalk), std::end(kSpiritWalk));
    m_jumpUpFrames.assign(std::begin(kSpiritRise), std::end(kSpiritRise));
    m_jumpDownFrames.assign(std::begin(kSpiritFall), std::end(kSpiritFall));
    m_slowFallFrames.clear();
    m_punchFrames.assign(std::begin(kSpiritPunch), std::end(kSpiritPunch));
    // Loop lengths are taken from the lists just filled, 36 for standing, 4 for walking and 1 for
    // punching, so editing a list needs no second change here.
    m_idleLoopLength = static_cast<int32_t>(m_idleFrames.size());
    m_walkLoopLength = static_cast<int32_t>(m_walkFrames.size());
    m_punchLoopLength = static_cast<int32_t>(m_punchFrames.size());
    m_foxTexture = LoadItemSheet(kFoxSheet);
    m_framePeriod = kFoxFramePeriodMs;
}

bool FoxSpiritTransformedRenderObject::HasSheet(const SurfaceAnim* sheet)
{
    if (sheet)
        return true;
    // One flag serves both sheets, so an object logs a single line even if both are missing,
    // instead of one on each draw.
    if (!m_reportedMissingSheet) {
        m_reportedMissingSheet = true;
        LogError("DefaultReplacementSpriteRenderObject::RenderBehind() nullptr==m_pSurface");
    }
    return false;
}

void FoxSpiritTransformedRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    uint32_t color = ItemColor::OrWhite(tint);
    // Only tints with a low byte of 225 or more are replaced, so a fainter pass keeps its own
    // colour in the plain form too.
    if (IsPlainForm(*d) && (color & 0xFF) >= 225)
        color = kFoxPlainFormColor;
    const float top = y - d->GetBodyYOffset(true) * d->m_scale.y;
    const Motion motion = FoxMotion(*d);
    const bool facingLeft = d->m_facingLeft != 0;
    // Draw order sets the layers: fox first, then flames, then the spirit on top. A missing fox
    // sheet skips only the fox.
    if (HasSheet(m_foxTexture)) {
        if (const ItemCell* cell = FoxCell(*this, kFoxFrames.For(motion))) {
            const float behind = (facingLeft ? 16.0f : -16.0f) * m_scale.x;
            // With scale 1 the fox stands at top + 4 (-8 + 12), rises at top + 24 and falls at top
            // - 4.
            DrawItemCell(*this, m_foxTexture, *cell,
                         {x + behind, top - 8.0f * m_scale.y + FoxLift(motion, 4.0f) * m_scale.y},
                         {.size = m_scale, .alignment = 1, .color = color, .mirror = facingLeft});
        }
    }
    // Flames belong to the untinted pass. The raw tint is tested because `color` has already had
    // zero turned into white.
    if (d->m_animState == kAnimPunch && tint == 0)
        DrawFoxFlames(*this, m_pSurface, *d, m_scale);
    if (!HasSheet(m_pSurface))
        return;
    const MotionFrameSet sprite{m_idleFrames, m_walkFrames, m_jumpUpFrames, m_jumpDownFrames, m_punchFrames};
    if (const ItemCell* cell = FoxCell(*this, sprite.For(motion)))
        DrawItemCell(*this, m_pSurface, *cell, {x + (facingLeft ? -4.0f : 4.0f) * m_scale.x, top + 8.0f * m_scale.y},
                     {.size = m_scale, .alignment = 1, .color = color, .mirror = facingLeft});
}

void FoxSpiritTransformedRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (d)
        StartFoxEffects(*d, EmitterOwnerFor(*d));
}

void FoxSpiritTransformedRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}
