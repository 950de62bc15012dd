/*
 * Draws a cape in layers around the avatar and keeps two particle effects running beside it.
 * Colours, switches and aura styles come from the networked avatar's settings, while the look on
 * show and its timers live in a per-avatar State. Update stamps the last movement, from which the
 * back, front and hand item passes decide how far the wrap has closed. RenderFront does more than
 * draw: it advances the alternation clock and flips the look, so alternation runs only while that
 * pass is called with a zero tint. UpdateEffects keeps its emitter handles in the avatar's
 * settings, not in State.
 */
#include "itemrender/RiftCapeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarServerValues.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include <algorithm>
#include <iterator>

namespace {

using CapeState = RiftCapeRenderObject::State;

constexpr int32_t kCapeItem = 10424;
constexpr CL_Vec2<float> kCapeOffset{0.0f, -32.0f};
constexpr uint32_t kCapeFramePeriodMs = 200;
// The wrap shows its open cell, then its closing cells, for this long each after the last move.
constexpr uint32_t kWrapStepMs = 200;
// Also the cap in WrapStep, so however long the avatar stands, the step stays at closed.
constexpr uint32_t kWrapClosedStep = 2;
constexpr uint32_t kAuraPeriodMs = 100;
constexpr float kSeatedAuraRise = 16.0f;
constexpr CL_Vec2<float> kSparkleOffset{0.0f, -16.0f};
constexpr CL_Vec2<float> kPortalOffset{0.0f, -28.0f};
// With the ten portal cells a portal lasts 1000 ms, and the look flips once 500 ms have passed.
constexpr uint32_t kPortalStepMs = 100;
constexpr uint32_t kCapeWhite = 0xFFFFFFFF;
// Leaves out the low byte, so 0x000000FF counts as having no colour and LookColor returns it
// unchanged.
constexpr uint32_t kCapeColorBytes = 0xFFFFFF00;
constexpr int32_t kBeamAuraStyle = 1;
constexpr int32_t kSparkleAuraStyle = 2;
constexpr CL_Vec2<float> kBeamStart{16.0f, -16.0f};
constexpr CL_Vec2<float> kTrailStart{0.0f, -16.0f};
constexpr float kEffectLength = 32.0f;
constexpr uint32_t kTrailCellPeriodMs = 100;

constexpr uint16_t kSilhouetteSeat = 1604;
// A hand item that slows the alternation to half speed, and one (and the avatar states) that end
// the cape's effects.
constexpr uint16_t kSlowingHandItem = 2278;
constexpr uint16_t kEffectsEndingHandItem = 6028;
constexpr uint32_t kEffectsEndingStates2 = 0x40 | 0x400 | 0x800;
constexpr uint32_t kEffectsEndingState = 0x80000;

// What the settings say of look i. The server's flag word gives, for look i, switch i (the trim),
// i + 2 (the wrap), i + 4 (the wrap opens while moving) and i + 6 (the aura); switch 8 alternates.
constexpr size_t kAlternateSwitch = 8;
// Where each group starts in the settings' values: 0 and 1 are the cape colours of looks 0 and 1,
// 2 and 3 their trim colours. Value 4 is one period for both looks, in seconds because it is
// compared with m_alternateClock.
constexpr size_t kCapeColorValue = 0;
constexpr size_t kTrimColorValue = 2;
constexpr size_t kPeriodValue = 4;

bool Trimmed(const RiftCapeSettings& s, int32_t i) { return s.switches[static_cast<size_t>(i)]; }
bool Wraps(const RiftCapeSettings& s, int32_t i) { return s.switches[static_cast<size_t>(i) + 2]; }
bool OpensWhileMoving(const RiftCapeSettings& s, int32_t i) { return s.switches[static_cast<size_t>(i) + 4]; }
bool HasAura(const RiftCapeSettings& s, int32_t i) { return s.switches[static_cast<size_t>(i) + 6]; }
bool Alternates(const RiftCapeSettings& s) { return s.switches[kAlternateSwitch]; }
// The style is passed on unchecked, so code that indexes an array with it must test its range
// first, as RenderBehind does.
int32_t AuraStyle(const RiftCapeSettings& s, int32_t i) { return i == 0 ? s.modeA : s.modeB; }

// A draw colour with colour bytes takes the look's colour; a black one (or 0) stays as it is.
uint32_t LookColor(uint32_t drawColor, uint32_t lookColor) { return (drawColor & kCapeColorBytes) != 0 ? lookColor : drawColor; }

// The avatar's settings; an avatar without a networked owner wears the cape as it comes.
const RiftCapeSettings& CapeSettings(const AvatarRenderData& d)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const RiftCapeSettings defaults;
    return d.m_pNetAvatar ? d.m_pNetAvatar->m_serverValues.riftCape : defaults;
}

// Any stored value other than 1 counts as look 0, which keeps the indexes built from it within the
// two looks.
int32_t CapeLook(const CapeState& state) { return state.m_look == 1 ? 1 : 0; }
// Standing and walking both need a vertical speed of exactly zero. Whatever passes neither test is
// treated as rising or falling in RenderBackBehind.
bool CapeStanding(const AvatarRenderData& d) { return d.m_velocity.x == 0.0f && d.m_velocity.y == 0.0f; }
bool CapeWalking(const AvatarRenderData& d) { return d.m_velocity.x != 0.0f && d.m_velocity.y == 0.0f; }

// The wrap's step since the avatar last moved: 0 open, 1 closing, 2 closed.
uint32_t WrapStep(const CapeState& state)
{
    // With 200 ms a step, 150 ms after the last move gives 0, 250 ms gives 1, and 400 ms or more
    // gives 2.
    return std::min((ItemClock::Now() - state.m_lastMoveTick) / kWrapStepMs, kWrapClosedStep);
}

// The cape's effect of `handle`: started at `p` for `owner` unless the handle holds it, set up again
// when it ended, then kept at `p` and scaled with the avatar, its far end at `end`.
ParticleEmitter* KeepCapeEffect(EmitterHandle& handle, EmitterOwner owner, int32_t effectType, CL_Vec2<float> p,
                                CL_Vec2<float> end, CL_Vec2<float> scale)
{
    // The handle decides whether a new emitter is needed, so calling this on every update does not
    // pile up effects.
    ParticleEmitter* emitter = KeepTrackedEmitter(handle, effectType, owner, p, 0.0f);
    if (!emitter)
        return nullptr;
    // An emitter can still be held by its handle after its effect ended. Setting it up again makes
    // the effect last as long as the caller keeps asking for it.
    if (!emitter->m_bActive)
        emitter->Setup(effectType, p, 0.0f, false);
    // Written on every call and after Setup, so that a moving, turning or rescaled avatar carries
    // the effect along.
    emitter->m_vars.m_scale = scale;
    emitter->m_vars.m_pos = p;
    emitter->m_vars.m_targetPos = end;
    return emitter;
}

constexpr CL_Vec2<int32_t> kCapeWalkCells[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}};
constexpr CL_Vec2<int32_t> kCapeFallCells[] = {{3, 2}, {4, 2}};
// The order is the playing order: RenderFront picks a cell by the time since the portal began, and
// the list's length sets how long the portal lasts.
constexpr CL_Vec2<int32_t> kCapePortalCells[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1},
                                             {5, 1}, {6, 1}, {7, 1}, {0, 2}, {1, 2}};
constexpr CL_Vec2<int32_t> kCapeAuraCells0[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}};
constexpr CL_Vec2<int32_t> kCapeAuraCells1[] = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}};
constexpr CL_Vec2<int32_t> kCapeAuraCells2[] = {{7, 0}, {4, 7}, {5, 7}, {6, 7}, {7, 7}};
constexpr CL_Vec2<int32_t> kCapeSparkleCells[] = {{8, 7}, {9, 7}, {10, 7}, {11, 7}, {12, 7}};
// These cells are not drawn by this class. UpdateEffects writes the current one into the trail's
// emitter.
constexpr CL_Vec2<int32_t> kCapeTrailCells[] = {{4, 7}, {5, 7}, {6, 7}, {7, 7}};

}  // namespace

RiftCapeRenderObject::RiftCapeRenderObject(int32_t itemId) : CustomAnimatedRenderObject(kSlotBack, itemId)
{
    // A virtual call inside a constructor runs this class's own Init, so a subclass that overrides
    // it would have to call its version itself.
    Init();
}

void RiftCapeRenderObject::Init()
{
    ResetDrawOptions();
    m_pCapeSurface = LoadItemSheet("game/io_rif.hxtex");
    m_pLargeSurface = LoadItemSheet("game/particles_large1.hxtex");
    m_pSmallSurface = LoadItemSheet("game/particles6.hxtex");
    m_walkFrames = CellList(kCapeWalkCells);
    m_fallFrames = CellList(kCapeFallCells);
    m_portalFrames = CellList(kCapePortalCells);
    // The position in this array is the aura style, and m_auraOffsets is indexed the same way, so
    // both must keep the same order and size.
    m_auraFrames = {CellList(kCapeAuraCells0), CellList(kCapeAuraCells1), CellList(kCapeAuraCells2)};
    m_sparkleFrames = CellList(kCapeSparkleCells);
    m_trailFrames = CellList(kCapeTrailCells);
}

std::shared_ptr<RiftCapeRenderObject::State> RiftCapeRenderObject::GetState(AvatarRenderData* d) const
{
    // Keyed by the item id, so the state belongs to the avatar and not to this render object.
    return d->GetOrCreateState<State>(m_itemId);
}

bool RiftCapeRenderObject::IsCustomAnimationVisible()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || !IsVisible() || d->GetClothes(true)[kSlotShirt] == kDeviceShirt)
        return false;
    // The tile is looked up only for a seated avatar with a networked owner; otherwise the seat is
    // null and cannot hide anything.
    const Tile* seat = d->m_isSeated && d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    return !(seat && seat->GetVisibleForeground() == kSilhouetteSeat);
}

bool RiftCapeRenderObject::WrapCovers(const AvatarRenderData& d, const RiftCapeSettings& s, const State& state) const
{
    const int32_t i = CapeLook(state);
    // The order matters: without a wrap nothing covers, and a wrap that does not open covers even
    // a moving avatar. Only an opening wrap depends on standing still, for at least 400 ms after
    // the last move.
    if (!Wraps(s, i))
        return false;
    if (!OpensWhileMoving(s, i))
        return true;
    return CapeStanding(d) && WrapStep(state) == kWrapClosedStep;
}

void RiftCapeRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& state = *GetState(d);
    // Without a networked owner the state is reset on each update, so such an avatar shows look 0
    // and its alternation clock starts over.
    if (!d->m_pNetAvatar)
        state = State{};
    const RiftCapeSettings& s = CapeSettings(*d);
    const int32_t i = CapeLook(state);
    // Stamped on every moving update, so the closing steps are counted from the moment the avatar
    // stops. A look whose wrap does not open never reads this time.
    if (!CapeStanding(*d) && Wraps(s, i) && OpensWhileMoving(s, i))
        state.m_lastMoveTick = ItemClock::Now();
    const bool effectsEnd = d->GetClothes(true)[kSlotHand] == kEffectsEndingHandItem ||
                            (d->m_stateFlags2 & kEffectsEndingStates2) != 0 ||
                            (d->m_stateFlags & kEffectsEndingState) != 0;
    // The emitter handles sit in the networked avatar's settings, so there is nothing to stop
    // without one.
    if (effectsEnd && d->m_pNetAvatar) {
        RiftCapeSettings& own = d->m_pNetAvatar->m_serverValues.riftCape;
        StopTrackedEmitter(own.emitterSlotA);
        StopTrackedEmitter(own.emitterSlotB);
    }
}

void RiftCapeRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const State& state = *GetState(d);
    const RiftCapeSettings& s = CapeSettings(*d);
    const int32_t i = CapeLook(state);
    // The look index is added to the group's start: look 1 takes value 1 for the cape.
    const uint32_t color = LookColor(clothes, s.values[kCapeColorValue + static_cast<size_t>(i)]);
    const CL_Vec2<float> at{x, y};
    const auto cell = [&](const CL_Vec2<int32_t>& c) {
        DrawFrame(m_pCapeSurface, at, c, kCapeOffset, 1.0f, color, 0.0f, {1.0f, 1.0f}, 1, false, false);
    };
    const auto cycle = [&](const std::vector<CL_Vec2<int32_t>>& frames) {
        DrawAnimatedFrames(m_pCapeSurface, at, frames, kCapeOffset, kCapeFramePeriodMs, 1.0f, color, 0.0f,
                           {1.0f, 1.0f}, 1, false, false);
    };
    // The branches split by movement: standing, walking along the ground, rising, and then
    // everything else as falling. In the air the wrap switches are not consulted.
    if (CapeStanding(*d)) {
        if (!Wraps(s, i)) {
            cycle(m_walkFrames);
        } else if (!OpensWhileMoving(s, i)) {
            // RenderBackFront draws this same cell again in front, so the body sits between two
            // copies of it.
            cell(m_cellClosed);
        } else {
            switch (WrapStep(state)) {
            case 0:
                cell(m_cellOpen);
                break;
            // Halfway closed, the front piece is drawn here too, because WrapCovers is still false
            // and the front pass adds no wrap.
            case 1:
                cell(m_cellClosing);
                cell(m_cellClosingFront);
                break;
            default:
                cell(m_cellClosed);
                break;
            }
        }
    } else if (CapeWalking(*d)) {
        // A wrap that stays closed while walking draws nothing behind; its closed cell comes from
        // RenderBackFront alone.
        if (!Wraps(s, i) || OpensWhileMoving(s, i))
            cycle(m_walkFrames);
    } else if (d->m_velocity.y < 0.0f) {
        // A negative vertical speed is upward, since y grows downwards.
        cell(m_cellRising);
    } else {
        cycle(m_fallFrames);
    }
}

void RiftCapeRenderObject::RenderBackFront(float x, float y, int32_t, uint32_t clothes, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const State& state = *GetState(d);
    const RiftCapeSettings& s = CapeSettings(*d);
    const int32_t i = CapeLook(state);
    if (WrapCovers(*d, s, state)) {
        const uint32_t color = LookColor(clothes, s.values[kCapeColorValue + static_cast<size_t>(i)]);
        DrawFrame(m_pCapeSurface, {x, y}, m_cellClosed, kCapeOffset, 1.0f, color, 0.0f, {1.0f, 1.0f}, 1, false,
                  false);
    }
    // Drawn after the wrap so that the trim lies on top of it, and drawn whether or not the wrap
    // covers the avatar.
    if (Trimmed(s, i)) {
        const uint32_t trim = LookColor(clothes, s.values[kTrimColorValue + static_cast<size_t>(i)]);
        DrawFrame(m_pCapeSurface, {x, y}, m_cellTrim, kCapeOffset, 1.0f, trim, 0.0f, {1.0f, 1.0f}, 1, false, false);
    }
}

void RiftCapeRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes,
                                          bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // A closed wrap hides the hand item. The same test decides the closed front cell, so the item
    // disappears exactly when that cell is drawn.
    if (!d || WrapCovers(*d, CapeSettings(*d), *GetState(d)))
        return;
    CustomAnimatedRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
}

void RiftCapeRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (tint != 0 || !d || !IsCustomAnimationVisible())
        return;
    const RiftCapeSettings& s = CapeSettings(*d);
    const int32_t i = CapeLook(*GetState(d));
    const int32_t style = AuraStyle(s, i);
    // The style comes from the settings and indexes two arrays of three, so a value outside 0 to 2
    // draws no aura.
    if (!HasAura(s, i) || style < 0 || static_cast<size_t>(style) >= m_auraFrames.size())
        return;
    CL_Vec2<float> base{x, y};
    CL_Vec2<float> offset = m_auraOffsets[static_cast<size_t>(style)];
    // A seated avatar's aura is centred on the seat's tile instead of the avatar, and 16 higher:
    // style 0 goes from a y offset of 8 to -8.
    if (const Tile* seat = d->m_isSeated && d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr) {
        base = seat->GetCenterPos();
        offset.y -= kSeatedAuraRise;
    }
    DrawAnimatedFrames(m_pLargeSurface, base, m_auraFrames[static_cast<size_t>(style)], offset, kAuraPeriodMs, 1.0f,
                       kCapeWhite, 0.0f, {1.0f, 1.0f}, 1, false, false);
}

void RiftCapeRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // The tint test also guards the clock below: a tinted pass neither draws nor adds time to the
    // alternation.
    if (tint != 0 || !d)
        return;
    State& state = *GetState(d);
    const RiftCapeSettings& s = CapeSettings(*d);
    const bool visible = IsCustomAnimationVisible();
    const int32_t i = CapeLook(state);
    // The sparkle style has two parts: these cells in front and the third aura list, which
    // RenderBehind draws.
    if (AuraStyle(s, i) == kSparkleAuraStyle && HasAura(s, i) && visible)
        DrawAnimatedFrames(m_pSmallSurface, {x, y}, m_sparkleFrames, kSparkleOffset, kAuraPeriodMs, 1.0f, kCapeWhite,
                           0.0f, {1.0f, 1.0f}, 1, false, false);
    if (!Alternates(s))
        return;
    const uint32_t now = ItemClock::Now();
    // The period is up: a portal starts now, the clock restarts and one flip becomes due. Time is
    // added only on the calls that start no portal.
    if (state.m_alternateClock >= static_cast<float>(s.values[kPeriodValue])) {
        state.m_switchTick = now;
        state.m_alternateClock = 0.0f;
        state.m_switchPending = 1;
    } else {
        // At half speed a period of 10 takes 20 seconds to fill.
        const bool slowed = d->GetClothes(true)[kSlotHand] == kSlowingHandItem;
        state.m_alternateClock += ItemClock::DeltaSeconds() * (slowed ? 0.5f : 1.0f);
    }
    // The look flips halfway through the portal.
    const uint32_t sincePortal = now - state.m_switchTick;
    // The pending flag lets each portal flip the look once; without it the look would change on
    // every call in the second half. Visibility is not asked, so a hidden cape still alternates.
    if (sincePortal > m_portalFrames.size() * kPortalStepMs / 2 && state.m_switchPending) {
        state.m_switchPending = 0;
        state.m_look = 1 - CapeLook(state);
    }
    // At 250 ms this gives cell 2. From 1000 ms on it is past the list, which ends the drawing
    // until the next portal.
    const size_t k = sincePortal / kPortalStepMs;
    if (visible && k < m_portalFrames.size())
        DrawFrame(m_pLargeSurface, {x, y}, m_portalFrames[k], kPortalOffset, 1.0f, kCapeWhite, 0.0f, {1.0f, 1.0f}, 1,
                  false, false);
}

void RiftCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // Set before the visibility test, because IsCustomAnimationVisible reads the avatar from this
    // member.
    m_pAvatarRenderData = d;
    if (!d || !d->m_pNetAvatar)
        return;
    // A non-const reference, since the emitter handles in it are changed below.
    RiftCapeSettings& s = d->m_pNetAvatar->m_serverValues.riftCape;
    const int32_t i = CapeLook(*GetState(d));
    const bool visible = IsCustomAnimationVisible();
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    const float sx = d->m_scale.x;
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    if (AuraStyle(s, i) == kBeamAuraStyle && HasAura(s, i) && visible) {
        // The beam starts ahead of the avatar and ends behind it: facing right at scale 1 it runs
        // from x +16 to -16, and facing left the two ends swap.
        const CL_Vec2<float> p = at + CL_Vec2<float>{side * kBeamStart.x * sx, kBeamStart.y};
        KeepCapeEffect(s.emitterSlotA, EmitterOwnerFor(*d), kBeamEffect, p,
                       p + CL_Vec2<float>{-side * kEffectLength * sx, 0.0f}, d->m_scale);
    } else {
        StopTrackedEmitter(s.emitterSlotA);
    }
    // The trail needs only sideways movement and a visible cape; neither the look nor its aura
    // matters. It starts at the avatar's middle and reaches 32 behind.
    if (d->m_velocity.x != 0.0f && visible) {
        const CL_Vec2<float> p = at + kTrailStart;
        ParticleEmitter* trail = KeepCapeEffect(s.emitterSlotB, EmitterOwnerFor(*d), kTrailEffect, p,
                                                p + CL_Vec2<float>{-side * kEffectLength * sx, 0.0f}, d->m_scale);
        // The cell follows the shared clock, not the emitter's age, and repeats every 400 ms.
        if (trail)
            trail->m_vars.m_cell = m_trailFrames[(ItemClock::Now() / kTrailCellPeriodMs) % m_trailFrames.size()];
    } else {
        StopTrackedEmitter(s.emitterSlotB);
    }
}
