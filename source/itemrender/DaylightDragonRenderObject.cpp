/*
 * Draws a small dragon behind the avatar and blends one look into another. What belongs to one
 * avatar (current look, next look, fade clock) lives in its record, and the switch tick lives in
 * State, so one render object can serve several avatars. Update advances the fade clock and, for
 * an avatar with no networked avatar, also picks the switches. RenderBehind turns the clock into
 * two alphas and runs the body, glow, animation and cloud passes through DrawPass. UpdateEffects
 * runs the particle emitter of the current look apart from the drawing.
 */
#include "itemrender/DaylightDragonRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <array>

namespace {

// These values index both DragonLooks and m_dragons, and are what m_dragonMode and
// m_dragonNextMode hold, so the table rows and the order in BuildDragons must stay in step with
// them.
enum DragonIndex : int32_t { kSunny = 0, kSunset = 1, kNight = 2 };

const std::array<DragonLook, 3>& DragonLooks()
{
    // Each row follows the field order of DragonLook: body, cloud, punch params, effect params,
    // punch cells, animation cells. The two params have the same type, so swapping them would
    // compile unnoticed. The animation columns run 4, 5, 6, 5, 4 after the first cell, which
    // brings the motion back without a jump.
    static const std::array<DragonLook, 3> looks{{
        {{0, 5}, {2, 5}, {0, 2}, {3, 2}, {{0, 7}, {1, 7}}, {{0, 7}, {4, 5}, {5, 5}, {6, 5}, {5, 5}, {4, 5}}},
        {{0, 6}, {3, 5}, {1, 2}, {5, 2}, {{2, 7}, {3, 7}}, {{2, 7}, {4, 6}, {5, 6}, {6, 6}, {5, 6}, {4, 6}}},
        {{2, 6}, {-1, -1}, {2, 2}, {7, 2}, {{5, 0}, {6, 0}}, {{5, 0}, {4, 3}, {5, 3}, {6, 3}, {5, 3}, {4, 3}}},
    }};
    return looks;
}

// A dragon at rest is drawn at this alpha, not at 255. The fades start and end at the same value,
// so the brightness does not jump when a fade begins or finishes.
constexpr float kDragonFullAlpha = 225.0f;
// Without a networked avatar each look holds this long, then fades this long into the next.
constexpr uint32_t kDragonHoldMs = 15000;
constexpr uint32_t kDragonFadeMs = 10000;
// Counterpart of kDragonFadeMs in the unit of m_dragonTarget. RenderBehind computes a preview's
// alphas from this one while Update ends the fade by the other, so change them together.
constexpr float kPreviewFadeDuration = 10.0f;
constexpr uint32_t kDragonBobPeriodMs = 3000;
constexpr uint32_t kDragonPunchPeriodMs = 250;
constexpr uint32_t kDragonFlightPeriodMs = 100;
constexpr uint32_t kFirePunchEffect = 175;
constexpr int32_t kGlowingKind = 19;

// The bob of the dragon (and, the other way, its cloud): 0..1 on a 3 s cycle of the system clock.
float DragonBob() { return (ItemClock::PulseSystem(kDragonBobPeriodMs) + 1.0f) / 2.0f; }

// Opaque white at alpha trunc(a).
uint32_t DragonColor(float alpha)
{
    return ItemColor::WhiteWithAlpha(static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f)));
}

CellDraw DragonDraw(const AvatarRenderData& d, CL_Vec2<float> scale, float alpha)
{
    return {.size = scale, .alignment = 1, .color = DragonColor(alpha), .mirror = d.m_facingLeft != 0};
}

// Lets an offset change sign without a branch: a - 2a * share gives a facing right and -a facing
// left, for example 4 - 8 * 1 = -4.
float FacingShare(const AvatarRenderData& d) { return d.m_facingLeft ? 1.0f : 0.0f; }

}  // namespace

// The cells are copied out of the look, but the sheet is a plain pointer shared by the dragons and
// not owned here. It is null when the item has no extra file.
BaseDragon::BaseDragon(const DragonLook& look, SurfaceAnim* sheet)
    : m_bodyCell(look.body), m_cloudCell(look.cloud), m_punchParams(look.punchParams), m_punchCells(look.punchCells),
      m_effectParams(look.effectParams), m_animCells(look.animCells), m_pSheet(sheet)
{
}

void BaseDragon::UpdateEmitter(AvatarRenderData& d, int32_t slot)
{
    // A negative slot has to be rejected before the cast, which would turn it into a huge unsigned
    // index.
    if (slot < 0 || static_cast<size_t>(slot) >= d.m_clothingParticles.size())
        return;
    ParticleEmitter& emitter = d.m_clothingParticles[static_cast<size_t>(slot)];
    const float facing = FacingShare(d);
    EnsureEmitter(emitter, m_effectType, d.m_pos + d.m_renderOffset, facing);
    // Written on every call and not just at the start, so an emitter that is already running takes
    // over the values of a new look and follows a turn of the avatar.
    emitter.m_vars.m_cell = m_effectParams;
    emitter.m_vars.m_value = facing;
}

void BaseDragon::DrawBody(const AvatarRenderObject& object, const AvatarRenderData& d, CL_Vec2<float> position,
                          CL_Vec2<float> scale, float alpha)
{
    DrawItemCell(object, m_pSheet, m_bodyCell, position, DragonDraw(d, scale, alpha));
}

void BaseDragon::DrawGlow(const AvatarRenderObject& object, const AvatarRenderData& d, CL_Vec2<float> position,
                          CL_Vec2<float> scale, float alpha)
{
    // This pass calls the renderer directly instead of going through DrawItemCell, so it checks
    // both pointers itself.
    if (object.m_pAvatarRenderer && m_pSheet)
        object.m_pAvatarRenderer->DrawPulsingCellScaled(object.m_pItemInfo, m_pSheet, m_bodyCell.x + 1, m_bodyCell.y,
                                                        position, scale, 1, ItemColor::kWhite, 0.0f, {},
                                                        d.m_facingLeft != 0, alpha);
}

void BaseDragon::DrawAnimatedShifted(const AvatarRenderObject& object, const AvatarRenderData& d, bool punching,
                                     size_t index, CL_Vec2<float> position, CL_Vec2<float> shift,
                                     CL_Vec2<float> scale, float alpha)
{
    // The caller computes the index from the current look's list, and in a fade the next look gets
    // the same index. That fits because the looks have equal list lengths: two punch cells and six
    // animation cells.
    const ItemCell* cell = CellAt(punching ? m_punchCells : m_animCells, index);
    if (!cell)
        return;
    position += shift;
    // Moves the dragon up by 0 to 4 pixels at scale 1, while the clouds add their bob and move
    // down. The bob grows with the avatar's scale; the shift above does not.
    position.y -= DragonBob() * 4.0f * d.m_scale.y;
    DrawItemCell(object, m_pSheet, *cell, position, DragonDraw(d, scale, alpha));
}

void SunnyDragon::DrawAnimated(const AvatarRenderObject& object, const AvatarRenderData& d, bool punching,
                               size_t index, CL_Vec2<float> position, CL_Vec2<float> scale, float alpha)
{
    // The x shift is -(2 - 0) = -2 facing right and -(2 - 4) = 2 facing left.
    DrawAnimatedShifted(object, d, punching, index, position, {-(2.0f - 4.0f * FacingShare(d)), 3.0f}, scale, alpha);
}

void SunnyDragon::DrawClouds(const AvatarRenderObject& object, const AvatarRenderData& d, CL_Vec2<float>& position,
                             CL_Vec2<float> scale, float alpha)
{
    // Writes through the reference, so the caller's position changes too. At scale 1 the cloud
    // moves between 5 and 2 pixels above the position it was given.
    position = {position.x - (2.0f - 4.0f * FacingShare(d)), position.y - 5.0f + DragonBob() * 3.0f * d.m_scale.y};
    DrawItemCell(object, m_pSheet, m_cloudCell, position, DragonDraw(d, scale, alpha));
}

void SunsetDragon::DrawAnimated(const AvatarRenderObject& object, const AvatarRenderData& d, bool punching,
                                size_t index, CL_Vec2<float> position, CL_Vec2<float> scale, float alpha)
{
    DrawAnimatedShifted(object, d, punching, index, position, {}, scale, alpha);
}

void SunsetDragon::DrawClouds(const AvatarRenderObject& object, const AvatarRenderData& d, CL_Vec2<float>& position,
                              CL_Vec2<float> scale, float alpha)
{
    position.y += DragonBob() * 3.0f * d.m_scale.y;
    DrawItemCell(object, m_pSheet, m_cloudCell, position, DragonDraw(d, scale, alpha));
}

void NightDragon::DrawAnimated(const AvatarRenderObject& object, const AvatarRenderData& d, bool punching,
                               size_t index, CL_Vec2<float> position, CL_Vec2<float> scale, float alpha)
{
    // Shifts by 4 facing right and by 4 - 8 = -4 facing left, the opposite side from the sunny
    // look.
    DrawAnimatedShifted(object, d, punching, index, position, {4.0f - 8.0f * FacingShare(d), 2.0f}, scale, alpha);
}

// Starting at the present tick gives a new preview a whole hold before its first fade.
DaylightDragonRenderObject::State::State() : m_lastSwitchTick(ItemClock::Now()) {}

DaylightDragonRenderObject::DaylightDragonRenderObject()
{
    m_clothingSlot = kSlotChest;
    m_itemId = 10246;
    // Init looks the item up by m_itemId, so the id has to be set first. The qualified name makes
    // plain that no override of a derived class runs from a constructor.
    DaylightDragonRenderObject::Init();
}

std::shared_ptr<DaylightDragonRenderObject::State> DaylightDragonRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void DaylightDragonRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pItemInfo = FindAvatarItem(m_itemId);
    // When a first Init finds no item, m_dragons stays empty. FindDragon then returns null for any
    // index, and drawing and effects quietly do nothing.
    if (!m_pItemInfo)
        return;
    if (!m_pItemInfo->extraFile.empty()) {
        m_dragonSheet = LoadItemExtraSheet(m_pItemInfo, 64, 64);
        // A negative interval would wrap to a huge unsigned period, so it is raised to 0.
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
        if (m_dragonSheet)
            m_dragonSheet->SetBlendingMode(2);
    }
    BuildDragons();
}

void DaylightDragonRenderObject::BuildDragons()
{
    const std::array<DragonLook, 3>& looks = DragonLooks();
    // Destroys the old dragons, so a pointer obtained from FindDragon must not be kept across an
    // Init.
    m_dragons.clear();
    m_dragons.push_back(std::make_unique<SunnyDragon>(looks[kSunny], m_dragonSheet));
    m_dragons.push_back(std::make_unique<SunsetDragon>(looks[kSunset], m_dragonSheet));
    m_dragons.push_back(std::make_unique<NightDragon>(looks[kNight], m_dragonSheet));
}

BaseDragon* DaylightDragonRenderObject::FindDragon(int32_t index) const
{
    // Modes come from the avatar's record and may be -1 (none set) or beyond the list; both give
    // null, which callers have to expect.
    return index >= 0 && static_cast<size_t>(index) < m_dragons.size() ? m_dragons[static_cast<size_t>(index)].get()
                                                                        : nullptr;
}

CL_Vec2<int32_t> DaylightDragonRenderObject::GetEffectParams() const
{
    // Answers for the avatar currently in m_pAvatarRenderData. During a fade this is still the
    // outgoing look, since m_dragonMode changes at the end.
    const BaseDragon* dragon = m_pAvatarRenderData ? FindDragon(m_pAvatarRenderData->m_dragonMode) : nullptr;
    return dragon ? dragon->m_effectParams : CL_Vec2<int32_t>();
}

CL_Vec2<int32_t> DaylightDragonRenderObject::GetPunchEffectParams() const
{
    const BaseDragon* dragon = m_pAvatarRenderData ? FindDragon(m_pAvatarRenderData->m_dragonMode) : nullptr;
    return dragon ? dragon->m_punchParams : CL_Vec2<int32_t>();
}

void DaylightDragonRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Runs before the branch because networked avatars need the elapsed time too: RenderBehind
    // compares it with their fade duration.
    d->m_dragonTarget.y += ItemClock::FrameFactorShare();
    if (d->m_pNetAvatar) {
        GenericAvatarRenderObject::Update();
        return;
    }
    if (d->m_dragonMode == -1)
        d->m_dragonMode = kSunny;
    const std::shared_ptr<State> state = GetState(d);
    const bool fading = d->m_dragonNextMode >= 0;
    const uint32_t now = ItemClock::Now();
    // The unsigned difference stays right when the tick counter wraps around. One look takes 15 s
    // of hold and 10 s of fade, so the three take 75 s to come round.
    if (now - state->m_lastSwitchTick < (fading ? kDragonFadeMs : kDragonHoldMs))
        return;
    state->m_lastSwitchTick = now;
    // Cleared at both switches. At the start of a fade this makes the first alphas 225 for the old
    // look and 0 for the new one.
    d->m_dragonTarget.y = 0.0f;
    if (!fading) {
        // Only names the next look; m_dragonMode follows when the fade ends. After night the cycle
        // returns to sunny: (2 + 1) mod 3 = 0.
        d->m_dragonNextMode = PositiveModulo(d->m_dragonMode + 1, static_cast<int32_t>(DragonLooks().size()));
    } else {
        d->m_dragonMode = d->m_dragonNextMode;
        d->m_dragonNextMode = -1;
    }
}

template <typename Pass>
void DaylightDragonRenderObject::DrawPass(const AvatarRenderData& d, bool fading, float inAlpha, float outAlpha,
                                          Pass pass) const
{
    // Without a current look nothing is drawn, not even the look being faded in.
    BaseDragon* current = FindDragon(d.m_dragonMode);
    if (!current)
        return;
    if (!fading) {
        pass(*current, kDragonFullAlpha);
        return;
    }
    pass(*current, outAlpha);
    // Dereferenced without a check: the caller may pass fading as true only when m_dragonNextMode
    // names an existing look, which RenderBehind tests. The incoming look is drawn second and so
    // lies over the outgoing one.
    pass(*FindDragon(d.m_dragonNextMode), inAlpha);
}

void DaylightDragonRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || IsPlainForm(*d))
        return;
    // Puts the dragon at x - 8 facing right and x + 8 facing left.
    CL_Vec2<float> anchor{x - 8.0f + 16.0f * FacingShare(*d), y - 9.0f};
    if (d->m_isSeated) {
        const CL_Vec2<float> seat = d->GetSeatPosition();
        // While seated the anchor comes from the seat alone, and x and y are ignored.
        anchor = {d->m_facingLeft ? seat.x : seat.x - 8.0f, seat.y - 24.0f};
    }
    // Leaves before the fade is handled, so a pass that shows no effects cannot end a networked
    // fade.
    if (!ItemColor::PassShowsEffects(tint))
        return;

    // A fade toward a look the list does not have (the server names it) is not shown.
    bool fading = d->m_dragonNextMode >= 0 && FindDragon(d->m_dragonNextMode);
    const float duration = d->m_pNetAvatar ? d->m_dragonTarget.x : kPreviewFadeDuration;
    const float elapsed = d->m_dragonTarget.y;
    float inAlpha = kDragonFullAlpha;
    float outAlpha = 0.0f;
    if (fading) {
        // A fade of no length is over at once.
        const float t = duration > 0.0f ? elapsed / duration : 1.0f;
        // With duration 10 and elapsed 2.5, t is 0.25, the old look gets 168.75 and the new one
        // 56.25, truncated to 168 and 56 when the colour is made. The min and max hold the ends
        // when elapsed runs past the duration.
        outAlpha = std::max(0.0f, Lerp(kDragonFullAlpha, 0.0f, t));
        inAlpha = std::min(kDragonFullAlpha, Lerp(0.0f, kDragonFullAlpha, t));
        // A networked fade ends here, in drawing, while a preview's ends in Update. Clearing
        // fading as well makes this same frame draw the new look at full alpha.
        if (d->m_pNetAvatar && duration < elapsed) {
            d->m_dragonMode = d->m_dragonNextMode;
            d->m_dragonNextMode = -1;
            fading = false;
        }
    }

    const CL_Vec2<float> scale = m_scale;
    // Each layer is drawn for both looks before the next layer starts, so the body of the incoming
    // look does not cover the animation of the outgoing one.
    DrawPass(*d, fading, inAlpha, outAlpha,
             [&](BaseDragon& dragon, float alpha) { dragon.DrawBody(*this, *d, anchor, scale, alpha); });
    if (GetItemVisualKind(m_pItemInfo) == kGlowingKind)
        DrawPass(*d, fading, inAlpha, outAlpha,
                 [&](BaseDragon& dragon, float alpha) { dragon.DrawGlow(*this, *d, anchor, scale, alpha); });
    // Fetched after the fade handling, which may just have changed m_dragonMode.
    const BaseDragon* current = FindDragon(d->m_dragonMode);
    const bool fire = d->m_animState == kAnimPunch &&
                      (d->m_punchEffectId == kFirePunchEffect || d->m_punchEffectArg == kFirePunchEffect);
    const uint32_t now = ItemClock::Now();
    const size_t index = !current ? 0
                         : fire   ? CycleIndex(now, kDragonPunchPeriodMs, current->m_punchCells.size())
                                  : CycleIndex(now, kDragonFlightPeriodMs, current->m_animCells.size());
    DrawPass(*d, fading, inAlpha, outAlpha, [&](BaseDragon& dragon, float alpha) {
        dragon.DrawAnimated(*this, *d, fire, index, anchor, scale, alpha);
    });
    DrawPass(*d, fading, inAlpha, outAlpha, [&](BaseDragon& dragon, float alpha) {
        // DrawClouds changes the position it is given, so each look starts from a fresh copy. With
        // a shared one, the sunny cloud's shift would carry over to the sunset cloud in a fade.
        CL_Vec2<float> at = anchor;
        // A cast across to an unrelated base: it gives null for the night look, whose (-1, -1)
        // cloud cell is therefore never drawn.
        if (auto* clouds = dynamic_cast<IDragonClouds*>(&dragon))
            clouds->DrawClouds(*this, *d, at, scale, alpha);
    });
}

bool DaylightDragonRenderObject::IsEffectActive(const AvatarRenderData& d) const
{
    return d.m_velocity.Length() != 0.0f && !IsItemHidden(d, kHidePlainForm | kHideDisguised);
}

void DaylightDragonRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    // Has to come before the OnUnequip call below, which returns early while m_pAvatarRenderData
    // is null.
    m_pAvatarRenderData = d;
    BaseDragon* dragon = FindDragon(d->m_dragonMode);
    if (!dragon)
        return;
    if (!IsEffectActive(*d)) {
        OnUnequip(d);
        return;
    }
    dragon->UpdateEmitter(*d, kSlotChest);
}

void DaylightDragonRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!m_pAvatarRenderData || !d)
        return;
    // UpdateEffects also comes here whenever the avatar stands still, so this stops just the
    // emitter and leaves the look and its fade untouched.
    StopEmitter(d->m_clothingParticles[kSlotChest]);
}
