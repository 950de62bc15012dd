// The per-frame clothing effects of an avatar: the special modes that hand the frame to one item
// object, the anchor, the built-in cases and item routines in their fixed order, the two extra
// emitters, the worn objects' own effects, and finally moving and advancing the slot emitters and
// the emitters of the owner's state bits.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/ClothingEffectFrame.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Items whose render object takes the whole pass in the special modes of the second state word.
constexpr uint32_t kModeHandObjectBit = 0x40000;
constexpr uint32_t kModeItem10413Bit = 0x400;
constexpr uint32_t kModeItem10456Bit = 0x800;
// Tested in m_stateFlags, while kModeItem10413Bit has the same value but is tested in
// m_stateFlags2, so the two must not be merged or swapped.
constexpr uint32_t kNoClothingEffectsBit = 0x400;
// Tested in m_ownerStateFlags. While it is set, emitters are still moved but, apart from the hand
// emitter during a punch, not advanced.
constexpr uint32_t kEmittersHeldBit = 0x200000;
// Below this server protocol the second extra emitter is never driven.
constexpr int32_t kExtraEmitter2Protocol = 999999;
constexpr int32_t kExtraWornItemType = 107;
constexpr int32_t kGalaxyAuraBack = 9408;

// The pass's own seat corrections of the anchor, by the seat tile's item.
struct AnchorSeatRow {
    int32_t item;
    float dy;
};
constexpr AnchorSeatRow kAnchorSeatRows[] = {
    {218, 1}, {4448, 1}, {7738, 1}, {9432, 1}, {10776, 1}, {9196, 5},
    {6324, 6}, {4418, 2}, {6162, 2}, {6164, 2}, {6206, 2},
};
constexpr int32_t kAnchorSideSeat = 652;

// The effect of the extra worn item, by id ranges; ids not listed take 17.
struct ExtraItemEffectRow {
    // Both ends are inclusive. The search takes the first row that matches, so overlapping ranges
    // would be decided by table order.
    uint32_t first;
    uint32_t last;
    int32_t type;
};
constexpr ExtraItemEffectRow kExtraItemEffects[] = {
    {5078, 5078, 17}, {5126, 5126, 17}, {5084, 5084, 18}, {5180, 5180, 18},  {5080, 5080, 19},
    {5144, 5144, 19}, {5082, 5082, 20}, {5162, 5162, 20}, {5128, 5142, 29},  {5182, 5196, 28},
    {5146, 5160, 30}, {5164, 5178, 31}, {7166, 7168, 118}, {7170, 7174, 119}, {9212, 9212, 119},
    {11134, 11134, 0},
};
constexpr int32_t kExtraItemDefaultEffect = 17;
// Checked before the table is consulted; otherwise this id, which has no row, would take the
// default effect 17.
constexpr uint32_t kExtraItemWithoutEffect = 9236;

// Truncates towards zero, so 70 gives 64 and -10 gives 0, not -32.
float SnapToTile(float v) { return 32.0f * std::trunc(v / 32.0f); }

// Item 5130 lies in 5128 to 5142 and gives 29; 6000 matches no row and gives 17. The caller hands
// a result of 0 to Setup like any other type, unlike StateWordEffectType, where 0 means no effect.
int32_t ExtraItemEffectType(uint32_t item)
{
    for (const ExtraItemEffectRow& row : kExtraItemEffects)
        if (item >= row.first && item <= row.last)
            return row.type;
    return kExtraItemDefaultEffect;
}

// The type of the second extra emitter from the bits of the second state word; 0 for none.
int32_t StateWordEffectType(uint32_t word)
{
    // The tests run from the highest bit down and the first hit wins: a word with 0x20000 and
    // 0x8000 both set gives 20, not 18. Bits 0x2000 and 0x4000 share type 17 and differ only in
    // the colour that UpdateExtraEmitter2 sets.
    if ((word & 0x20000) != 0)
        return 20;
    if ((word & 0x10000) != 0)
        return 19;
    if ((word & 0x8000) != 0)
        return 18;
    if ((word & (0x2000 | 0x4000)) != 0)
        return 17;
    return 0;
}

}  // namespace

namespace clothing_fx {

bool Frame::Moving() const { return std::fabs(d.m_velocity.x) + std::fabs(d.m_velocity.y) > 0; }

// Facing left, the back is towards larger x, so the draw runs from cx to R; facing right it runs
// from L to cx.
float Frame::RearHalfX() const { return FacingLeft() ? RandomRangeFloat(cx, R) : RandomRangeFloat(L, cx); }

// The hand position is worked out from the avatar's own place, so the anchor's shift is added.
// That shift is zero unless a seat tile moved the anchor.
CL_Vec2<float> Frame::HandPoint(float e) const { return d.GetHandPosition(true, e) + (A - d.m_pos); }

CL_Vec2<float> Frame::PetPoint() const { return owner.m_pet.GetBasePos(); }

CL_Vec2<float> Frame::RandomBodyPoint() const
{
    // Separate statements fix the order of the two random draws; as arguments of one function call
    // their order would be unspecified. The x offset is mirrored by the facing sign, the y offset
    // is not.
    const float x = RandomRangeFloat(L, R) + f * D.x;
    const float y = RandomRangeFloat(T, B) + D.y;
    return {x, y};
}

bool Chance(int32_t n) { return RandomInt(n) == 0; }

float ReduceDegrees(float degrees)
{
    // fmod keeps the sign of its input, hence the correction after it: 725 gives 5, while -90
    // stays -90 and becomes 270.
    const float reduced = std::fmod(degrees, 360.0f);
    return reduced < 0 ? reduced + 360 : reduced;
}

void Frame::Spawn(int32_t id, float x, float y, float angle, float v1, float v2, int32_t ownerId)
{
    particles.SpawnEffect(id, x, y, angle, v1, v2, ownerId);
}

ParticleEmitter* Frame::Start(int32_t type, CL_Vec2<float> at, float param, bool sound)
{
    // The start yields a handle, which is then resolved to a pointer. The result can be null, so
    // callers must test it before use.
    return particles.GetEmitter(particles.StartOwnedEmitter(type, at, param, sound, d.GetOwnEmitterOwner()));
}

// Compares the stored type alone and says nothing about whether the emitter is active. StopIfRuns
// can therefore call Stop on an idle emitter that still holds the type; StopIfActiveAndRuns does
// not.
bool Runs(const ParticleEmitter& e, int32_t type) { return e.m_vars.m_effectType == type; }

bool IdleOrOther(const ParticleEmitter& e, int32_t type) { return !e.m_bActive || !Runs(e, type); }

void StopIfRuns(ParticleEmitter& e, int32_t type)
{
    if (Runs(e, type))
        e.Stop();
}

void StopIfActiveAndRuns(ParticleEmitter& e, int32_t type)
{
    if (e.m_bActive && Runs(e, type))
        e.Stop();
}

void SetColor(ParticleEmitter& e, float r, float g, float b) { e.m_vars.m_color = {r, g, b}; }

void SetColorFromValue(ParticleEmitter& e, uint32_t value)
{
    // The lowest byte is ignored. For 0xFF804000 the bytes used are 0x40, 0x80 and 0xFF, giving
    // about 0.25, 0.50 and 1.0.
    SetColor(e, static_cast<float>((value >> 8) & 0xFF) / 255.0f, static_cast<float>((value >> 16) & 0xFF) / 255.0f,
             static_cast<float>((value >> 24) & 0xFF) / 255.0f);
}

const std::vector<Step>& GetClothingSteps()
{
    // Built on the first call and shared by all avatars afterwards. The order of the groups is the
    // order of execution: a step that sets endPass cuts off everything behind it, so moving a
    // group changes which effects still run.
    static const std::vector<Step> steps = [] {
        std::vector<Step> all;
        for (const std::span<const Step> group :
             {CasesOneToFourteen(), RoutinesOneToTwenty(), CasesFifteenToTwentySeven(), RoutinesTwentyOneToTwentyThree(),
              CasesTwentyEightToSixtySix(), CasesSixtySevenToNinetySeven(), RoutineTwentyFour(),
              CasesNinetyEightToHundredEight()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return steps;
}

bool PassesGate(const Frame& frame, TickGate gate)
{
    switch (gate) {
    case TickGate::None: return true;
    case TickGate::T300: return frame.ticks.tick300;
    case TickGate::T100: return frame.ticks.tick100;
    case TickGate::T2000: return frame.ticks.tick2000;
    case TickGate::T50: return frame.ticks.tick50;
    }
    // Reached only by a value outside the enumerators; such a step never runs.
    return false;
}

}  // namespace clothing_fx

ParticleEmitter& AvatarRenderData::DriveSlotEmitter(int32_t slot, int32_t itemId, int32_t effectType,
                                                    CL_Vec2<float> point, float param, bool sound,
                                                    bool requireCondition, bool condition)
{
    // Gives callers a valid reference even for a slot out of range. It is one object shared by all
    // such calls, and MoveAndAdvanceClothingEmitters never advances it.
    static ParticleEmitter noSlotEmitter;
    if (slot < 0 || static_cast<size_t>(slot) >= kClothingSlots)
        return noSlotEmitter;
    ParticleEmitter& emitter = m_clothingParticles[static_cast<size_t>(slot)];
    // With the item worn, the emitter is set up only if it is idle or runs another type, so a
    // running effect is not restarted each frame. A failed condition blocks the start but does not
    // stop an effect already running. With the item not worn, only this effect type is stopped,
    // which leaves alone an effect that another item started in the same slot.
    if (GetClothes(true)[slot] == itemId) {
        if (clothing_fx::IdleOrOther(emitter, effectType) && (!requireCondition || condition))
            emitter.Setup(effectType, point, param, sound);
    } else {
        clothing_fx::StopIfRuns(emitter, effectType);
    }
    // Written whether or not the emitter is active. MoveAndAdvanceClothingEmitters later replaces
    // it with the common origin unless m_bFixedPosition is set.
    emitter.m_vars.m_pos = point;
    return emitter;
}

CL_Vec2<float> AvatarRenderData::ComputeClothingAnchor() const
{
    CL_Vec2<float> anchor = m_pos;
    const Tile* tile = m_isSeated ? GetTileAtCenter() : nullptr;
    if (!tile)
        return anchor;
    const CL_Rect<float>& r = m_rect;
    // m_facingLeft is used as a number here and must be 0 or 1. For left 100 and right 120 the
    // centre 110 snaps to 96; adding half the width gives 106, then 116 facing right or 108 facing
    // left.
    anchor.x = std::floor(SnapToTile((r.left + r.right) / 2) + (r.right - r.left) / 2) + 10 - 8.0f * m_facingLeft;
    anchor.y = std::floor(SnapToTile((r.top + r.bottom) / 2) + (r.bottom - r.top) / 2) + 8;
    const int32_t seat = tile->GetVisibleForeground();
    // This seat shifts x against the facing offset above: in the same example 116 becomes 110 and
    // 108 becomes 114.
    if (seat == kAnchorSideSeat)
        anchor.x += m_facingLeft ? 6.0f : -6.0f;
    const auto row = std::find_if(std::begin(kAnchorSeatRows), std::end(kAnchorSeatRows),
                                  [seat](const AnchorSeatRow& r) { return r.item == seat; });
    if (row != std::end(kAnchorSeatRows))
        anchor.y += row->dy;
    return anchor;
}

// Returns true when a mode bit is set, even if no render object is found, so the normal pass is
// skipped either way. The hand mode wins over the two fixed items when several bits are set.
bool AvatarRenderData::RunClothingEffectMode(const EffectTicks& ticks)
{
    int32_t item = 0;
    if ((m_stateFlags2 & kModeHandObjectBit) != 0)
        item = GetClothes(true)[kSlotHand];
    else if ((m_stateFlags2 & kModeItem10413Bit) != 0)
        item = 10413;
    else if ((m_stateFlags2 & kModeItem10456Bit) != 0)
        item = 10456;
    else
        return false;
    if (AvatarRenderObject* object = GetAvatarHost().GetRenderObject(item))
        object->UpdateEffects(this, ticks.tick300, ticks.tick100, ticks.tick2000, ticks.tick50);
    return true;
}

void AvatarRenderData::UpdateClothingEffects(bool tick300, bool tick100, bool tick2000, bool tick50)
{
    const EffectTicks ticks{tick300, tick100, tick2000, tick50};
    // Comes before every early return, so the rift cape's emitters are checked even in frames
    // where the rest of the pass is skipped.
    if (m_pNetAvatar)
        m_pNetAvatar->m_serverValues.riftCape.StopEmittersIfNotWorn(this);
    // Leaving here or at the next test also skips MoveAndAdvanceClothingEmitters, so the slot
    // emitters are neither moved nor advanced in that frame.
    if ((m_stateFlags & kNoClothingEffectsBit) != 0 || RunClothingEffectMode(ticks))
        return;
    AvatarHost& host = GetAvatarHost();
    ParticleManager* particles = GetWorldParticleManager();
    if (!host.GetLocalPlayer() || !particles || !host.GetTileMap() || !m_pNetAvatar || m_disguiseActive ||
        m_isDisguised)
        return;

    // The frame holds references to this record, its owner and the manager, so it must not outlive
    // this call. The steps read the fields filled in below, so all of them must be set before the
    // loop.
    clothing_fx::Frame frame{*this, *m_pNetAvatar, *particles, ticks};
    frame.clothes = GetClothes(true);
    frame.P = m_pos + m_renderOffset;
    frame.A = ComputeClothingAnchor();
    const CL_Vec2<float> shift = frame.A - m_pos;
    frame.L = m_rect.left + shift.x;
    frame.T = m_rect.top + shift.y;
    frame.R = m_rect.right + shift.x;
    frame.B = m_rect.bottom + shift.y;
    frame.cx = (frame.L + frame.R) / 2;
    frame.cy = (frame.T + frame.B) / 2;
    frame.f = GetFacingSign();
    frame.D = m_bodyDrawOffset;
    frame.s = m_scale;
    frame.b = m_bodyScale;
    frame.suppressed = (m_ownerStateFlags & 0x10000) != 0;
    frame.wornFlags = GetWornObjectFlags();
    frame.bodyVisible = !IsBodyHiddenByFeetItem(true);
    frame.graphicDetail = host.GetParticleAmount();

    for (const clothing_fx::Step& step : clothing_fx::GetClothingSteps()) {
        if (!clothing_fx::PassesGate(frame, step.gate))
            continue;
        step.run(frame);
        // Ends the whole pass, not just the steps: the extra emitters, the worn objects and the
        // final moving and advancing are skipped too.
        if (frame.endPass)
            return;
    }

    if (GetServerProtocolVersion() >= kExtraEmitter2Protocol)
        UpdateExtraEmitter2(frame.P);
    // Takes P rather than the anchor, because GetExtraEmitterPosition works out its own place for
    // a seated avatar.
    UpdateExtraEmitter1(frame.P);
    for (AvatarRenderObject* object : m_renderObjects)
        if (object)
            object->UpdateEffects(this, tick300, tick100, tick2000, tick50);
    // Must stay last, so that emitters started or repositioned by the steps and worn objects get
    // their final position before they are advanced.
    MoveAndAdvanceClothingEmitters(frame.clothes, *particles);
}

void AvatarRenderData::MoveAndAdvanceClothingEmitters(const uint16_t* clothes, ParticleManager& particles)
{
    CL_Vec2<float> origin = m_pos + m_renderOffset;
    const bool onSeatOrBed = m_isSeated || (m_animState == kAnimSleep && IsSleepSpotUnder());
    // On a seat or bed the origin is the tile's centre plus 8 in y, or plus 16 with feet item
    // 9612. Without a tile it stays at the avatar's own position.
    if (const Tile* under = onSeatOrBed ? GetTileUnderAvatar(*m_pNetAvatar) : nullptr) {
        origin = under->GetCenterPos() + CL_Vec2<float>(0, 8);
        if (clothes[kSlotFeet] == 9612)
            origin.y += 8;
    }
    for (ParticleEmitter& emitter : m_clothingParticles)
        if (!emitter.m_vars.m_bFixedPosition)
            emitter.m_vars.m_pos = origin;
    for (AvatarRenderObject* object : m_renderObjects) {
        if (!object || !object->UsesEffectPosition())
            continue;
        object->m_pAvatarRenderData = this;
        object->GetParticles().m_vars.m_pos = object->m_effectPos;
    }
    const bool held = (m_ownerStateFlags & kEmittersHeldBit) != 0;
    for (size_t slot = 0; slot < kClothingSlots; ++slot) {
        ParticleEmitter& emitter = m_clothingParticles[slot];
        // While held, only the hand slot advances, and only during the punch animation.
        if (emitter.m_bActive && (!held || (slot == kSlotHand && m_animState == kAnimPunch)))
            emitter.Update();
    }
    if (held)
        return;
    UpdateStateEmitters();
    for (auto& entry : m_stateEmitters) {
        if (!entry.second.m_bActive)
            continue;
        entry.second.m_vars.m_pos = origin;
        entry.second.Update();
    }
    if (clothes[kSlotBack] == kGalaxyAuraBack) {
        for (const EmitterHandle& handle : m_galaxyAuraPoints) {
            ParticleEmitter* aura = particles.GetEmitter(handle);
            // The type is checked as well as the handle, so an emitter now running something
            // outside 326 to 330 is not dragged along. Only the position is set here; the emitter
            // is not advanced.
            if (aura && aura->m_bActive && aura->m_vars.m_effectType >= 326 && aura->m_vars.m_effectType <= 330)
                aura->m_vars.m_pos = {origin.x, origin.y - 6 * m_scale.y};
        }
    }
    if (m_extraParticles1.m_bActive)
        m_extraParticles1.Update();
    if (m_extraParticles2.m_bActive)
        m_extraParticles2.Update();
    UpdateOutfitTrail(clothes, particles);
}

CL_Vec2<float> AvatarRenderData::GetExtraEmitterPosition(CL_Vec2<float> p) const
{
    // The point lies 2.5 towards the facing side: p at (100, 200) gives (97.5, 200.5) facing left
    // and (102.5, 200.5) facing right.
    if (!m_isSeated)
        return {m_facingLeft ? p.x - 2.5f : p.x + 2.5f, p.y + 0.5f};
    if (const Tile* ground = m_pNetAvatar ? GetGroundTileUnderAvatar(*m_pNetAvatar) : nullptr) {
        const CL_Vec2<float> centre = ground->GetCenterPos();
        return {centre.x, centre.y - 16};
    }
    // Seated but with no ground tile found: falls back to the bottom of the avatar's rectangle, 16
    // in from its left edge.
    return {m_rect.left + 16, m_rect.bottom};
}

void AvatarRenderData::UpdateExtraEmitter2(CL_Vec2<float> p)
{
    const int32_t type = StateWordEffectType(m_stateFlags2);
    ParticleEmitter& emitter = m_extraParticles2;
    if (type == 0) {
        if (emitter.m_bActive)
            emitter.Stop();
        return;
    }
    if (!emitter.m_bActive) {
        emitter.Setup(type, p, 0, false);
        // Colour is chosen bit by bit, apart from the type: 0x8000 with 0x2000 gives type 18 in
        // (1, 1, 0). It is read only at set-up, so a running emitter keeps the colour it started
        // with.
        clothing_fx::SetColor(emitter, (m_stateFlags2 & 0x8000) ? 1.0f : 0.0f, (m_stateFlags2 & 0x2000) ? 1.0f : 0.0f,
                              (m_stateFlags2 & 0x4000) ? 1.0f : 0.0f);
    } else if (!clothing_fx::Runs(emitter, type)) {
        // A change of type takes more than one frame: the old effect is stopped here, and the new
        // one is set up in a later frame that finds the emitter inactive.
        emitter.Stop();
    }
    emitter.m_vars.m_pos = GetExtraEmitterPosition(p);
}

void AvatarRenderData::UpdateExtraEmitter1(CL_Vec2<float> p)
{
    ParticleEmitter& emitter = m_extraParticles1;
    // Id 0 means no extra item and skips the lookup. An item of any type other than 107 stops the
    // emitter just as a missing one does.
    const ItemInfo* item = m_extraItemId != 0 ? GetItemInfoManager()->GetItemOrFallback(static_cast<int32_t>(m_extraItemId))
                                              : nullptr;
    if (!item || item->type != kExtraWornItemType || m_extraItemId == kExtraItemWithoutEffect) {
        if (emitter.m_bActive)
            emitter.Stop();
        return;
    }
    const int32_t type = ExtraItemEffectType(m_extraItemId);
    if (!emitter.m_bActive)
        emitter.Setup(type, p, 0, false);
    else if (!clothing_fx::Runs(emitter, type))
        emitter.Stop();
    emitter.m_vars.m_pos = GetExtraEmitterPosition(p);
}

void AvatarRenderData::UpdateOutfitTrail(const uint16_t* clothes, ParticleManager& particles)
{
    constexpr int32_t kTrailEffect = 542;
    const bool outfit = clothes[kSlotHat] == 10274 && clothes[kSlotShirt] == 10276 && clothes[kSlotHand] == 10278;
    // All three outfit pieces, some movement and a clear suppression bit are needed. Standing
    // still therefore ends the trail, and the next movement starts it again.
    if (!outfit || m_velocity.Length() <= 0 || (m_ownerStateFlags & 0x10000) != 0) {
        particles.StopEmitter(m_trailEmitter);
        return;
    }
    const CL_Vec2<float> at{m_pos.x + m_renderOffset.x, m_pos.y + m_renderOffset.y - 16 * m_scale.y};
    const float direction = m_facingLeft ? 0.0f : 180.0f;
    // The handle reaches only this avatar's own trail: a slot the pool gave another owner starts a
    // new trail of ours.
    ParticleEmitter* trail = particles.GetEmitter(m_trailEmitter);
    if (trail) {
        // An existing trail is set up again every frame, which gives it the current position and
        // direction.
        trail->Setup(kTrailEffect, at, direction, false);
    } else {
        m_trailEmitter = particles.StartOwnedEmitter(kTrailEffect, at, direction, false, GetOwnEmitterOwner());
        trail = particles.GetEmitter(m_trailEmitter);
        // No emitter could be taken; the next qualifying frame tries again.
        if (!trail)
            return;
    }
    // The y offset falls as downward speed grows: velocity 0 gives 7, 100 gives -23, and 200 would
    // give -53 but is held at -36.
    trail->m_vars.m_offset = {0, std::clamp(7 - 0.3f * m_velocity.y, -36.0f, 36.0f)};
}
