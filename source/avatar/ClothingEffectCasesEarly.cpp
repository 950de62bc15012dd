// The first built-in clothing effect cases (1 to 27): the effect timers, the instrument face that
// ends the pass, hair, feet and back emitters kept by item, the hand and back emitters that run while
// moving, the aura bits of the owner, the faction glow and the trails of walking feet.
#include "avatar/ClothingEffectFrame.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace clothing_fx {
namespace {

// Case 1: the puff of the two effect timers.
void Case1(Frame& fx)
{
    AvatarRenderData& d = fx.d;
    // One running timer is enough. The timers are only read here, so the puff repeats with every
    // call until both have dropped to zero or below.
    if (d.m_effectTimerA <= 0 && d.m_effectTimerB <= 0)
        return;
    const float centreX = (d.m_rect.left + d.m_rect.right) / 2;
    float x = 0;
    float angle = 0;
    if (fx.FacingLeft()) {
        x = centreX - 8 * fx.s.x;
        // The spread is 10 degrees to either side of straight left (180). The right side uses 350
        // to 370 so that one unbroken range spans the zero angle, and the wrap further down brings
        // it back under 360.
        angle = RandomRangeFloat(170, 190);
    } else {
        x = centreX + 8 * fx.s.x;
        angle = RandomRangeFloat(350, 370);
    }
    float y = d.m_pos.y + d.m_renderOffset.y - 21 * fx.s.y;
    // A seated avatar takes its height from the seat tile instead of its own position. If no tile
    // is found, the standing height computed above stays in force.
    if (const Tile* tile = fx.Seated() ? GetTileUnderAvatar(fx.owner) : nullptr) {
        const bool flipped = (tile->m_flags & TILEFLAG_FLIPPED) != 0;
        y = ComputeTileAnchoredPosition(d.m_rect, fx.s, flipped, true, tile->GetVisibleForeground(), 10, 8, 2, 10).y -
            18 * fx.s.y;
    }
    if (fx.Item(kSlotShirt) == 1780 && !fx.suppressed) {
        x += 10 * fx.f * fx.s.x;
        y -= 28 * fx.s.y;
    }
    // A draw of 365 becomes 5, while 355 passes unchanged.
    if (angle >= 360)
        angle -= 360;
    fx.Spawn(219, x, y, angle);
}

// Case 2: the hand emitter of hand 9256 stops once its punch is over.
void Case2(Frame& fx)
{
    ParticleEmitter& hand = fx.Emitter(kSlotHand);
    // The hand emitter is shared by several hand items, so the type is checked first and an
    // emitter of another type is left running. Either the end of the punch or a change of the hand
    // item is enough to stop type 308.
    if (Runs(hand, 308) && (fx.d.m_animState != kAnimPunch || fx.OwnItem(kSlotHand) != 9256))
        hand.Stop();
}

// Case 3: face 4260 plays its instrument; nothing after it runs in this frame.
void Case3(Frame& fx)
{
    if (fx.Item(kSlotFace) != 4260)
        return;
    // This call comes before the tick test, so the host hears of the instrument in every pass,
    // while the floating sprite below appears only on the 300 tick.
    GetAvatarHost().NoteInstrumentMusic(fx.A, 4260);
    if (fx.ticks.tick300) {
        const float x = fx.cx + RandomRangeFloat(-16, 16);
        const float y = fx.cy + RandomRangeFloat(-16, 16);
        fx.Spawn(117, x, y, 0, 0, 1);
    }
    // Set outside the tick test on purpose of order: the pass has to end on every frame the face
    // is worn, not just on those that spawn a sprite.
    fx.endPass = true;
}

// Case 4: hair 8306 drips.
void Case4(Frame& fx)
{
    if (fx.Item(kSlotHair) != 8306 || !fx.bodyVisible)
        return;
    const float left = fx.Left();
    const float x0 = fx.A.x - 16 * fx.f * fx.b.x;
    const float y0 = fx.A.y + 16 * fx.b.y;
    // Eight drip points, from -2 to 26 in steps of 4, each with its own roll, so one pass may
    // release none or several. The case has no tick gate, so these rolls alone set how dense the
    // dripping is.
    for (int32_t o = -2; o <= 26; o += 4)
        if (Chance(60))
            fx.Spawn(282, x0 + static_cast<float>(o) * fx.f * fx.b.x, y0 - 50 * fx.b.y, 180, 0, left);
    if (Chance(150))
        fx.Spawn(282, x0 + 15 * fx.b.x, y0 - 52 * fx.b.y, 180, 1, left);
    if (Chance(150))
        fx.Spawn(282, x0 + 5 * fx.b.x, y0 - 52 * fx.b.y, 180, 2, left);
}

// Case 5: the hand emitter of hand 9176 follows its punch.
void Case5(Frame& fx)
{
    AvatarRenderData& d = fx.d;
    if (fx.OwnItem(kSlotHand) != 9176)
        return;
    ParticleEmitter& hand = fx.Emitter(kSlotHand);
    // Any one of these conditions ends the effect: no punch, a punch with another effect id, a
    // suppressed avatar, or a shirt or costume that rules it out. The emitter is stopped before
    // any aim is computed.
    if (d.m_animState != kAnimPunch || d.m_punchEffectId != 141 || fx.suppressed || fx.Item(kSlotShirt) == 5088 ||
        AvatarRenderData::IsCostumeSetB(d.m_clothes.data())) {
        hand.Stop();
        return;
    }
    const CL_Vec2<float> q{d.m_pos.x + d.m_renderOffset.x, d.m_pos.y + d.m_renderOffset.y - 16 * fx.s.y};
    const float a = AngleBetweenPointsDeg(d.m_targetPos, q);
    // Setup happens only on an idle emitter, so the effect is not restarted on each frame of a
    // punch. Offset, target and angle are written below on every call, which lets the running
    // effect follow the aim.
    if (!hand.m_bActive && !Runs(hand, 297)) {
        CL_Vec2<float> at{q.x - 24, q.y};
        if (!fx.FacingLeft())
            at = {q.x + 24, q.y + RandomRangeFloat(0, 3)};
        hand.Setup(297, at, a, false);
    }
    hand.m_vars.m_offset = {12 * fx.f * fx.s.x + d.m_renderOffset.x, -16 * fx.s.y + d.m_renderOffset.y};
    hand.m_vars.m_targetPos = d.m_targetPos;
    hand.m_vars.m_value = a;
}

// Case 6: feet 8956 and 8958 leave prints that only see-hidden faces show.
void Case6(Frame& fx)
{
    const uint16_t feet = fx.Item(kSlotFeet);
    if (feet != 8956 && feet != 8958)
        return;
    const NetAvatar* local = GetAvatarHost().GetLocalPlayer();
    // The face tested belongs to the local player, who is looking, and not to the owner of the
    // feet. Without a local player the face counts as 0, which matches neither id, so nothing is
    // spawned.
    const uint16_t localFace = local ? local->GetClothing(false)[kSlotFace] : 0;
    if ((localFace != 3710 && localFace != 4552) || fx.graphicDetail <= 0.1f || !fx.WalkChecks() || fx.Seated())
        return;
    // The height is floored before the sway is added, so the prints keep a steady base line while
    // the avatar shifts by less than a unit.
    const float y = std::floor(fx.d.m_pos.y - 2) + 2 * SinPulseSystem(1000);
    if (feet == 8956) {
        // Feet 8956 spread ten particles over 42 units and shift by 9 * Left(); feet 8958 below
        // spread seven over 32 units with no such shift.
        for (int32_t i = 0; i < 10; ++i)
            fx.Spawn(325, fx.A.x - 9 - 9 * fx.Left() + RandomRangeFloat(-6, 36) + 2 * SinPulseSystem(1800), y, 0, 1);
    } else {
        for (int32_t i = 0; i < 7; ++i)
            fx.Spawn(325, fx.A.x - 9 + RandomRangeFloat(-6, 26) + 2 * SinPulseSystem(1800), y, 0, 1);
    }
}

// Case 7: hair 6008 glows while the body shows.
void Case7(Frame& fx)
{
    ParticleEmitter& hair = fx.Emitter(kSlotHair);
    if (fx.Item(kSlotHair) != 6008) {
        // The mask joins bits 0x40, 0x80 and 0x100. While any of them is set, a type 59 emitter
        // keeps running even though hair 6008 is not worn.
        if (Runs(hair, 59) && (fx.d.m_stateFlags & 0x1C0) == 0)
            hair.Stop();
        return;
    }
    if (!fx.bodyVisible) {
        hair.Stop();
        return;
    }
    // Setup and colour are applied only when the emitter is idle or runs another type; doing so on
    // every call would keep restarting the effect.
    if (IdleOrOther(hair, 59)) {
        hair.Setup(59, fx.P, 0, false);
        SetColor(hair, 1, 1, 0);
    }
    // Written on every call because the avatar can turn while the emitter runs.
    hair.m_vars.m_value = fx.FacingLeft() ? 180.0f : 0.0f;
}

// Cases 8 and 9: a yellow slot emitter that faces with the avatar while the item is worn.
void RunFacingYellowEmitter(Frame& fx, ClothingSlot slot, uint16_t item, int32_t type)
{
    ParticleEmitter& emitter = fx.Emitter(slot);
    // Once the item is off, only the type this case uses is stopped, so an emitter that another
    // item has put in the same slot survives.
    if (fx.Item(slot) != item) {
        StopIfRuns(emitter, type);
        return;
    }
    if (IdleOrOther(emitter, type)) {
        emitter.Setup(type, fx.P, 0, false);
        SetColor(emitter, 1, 1, 0);
    }
    emitter.m_vars.m_value = fx.FacingLeft() ? 180.0f : 0.0f;
}

// Cases 24, 25 and 27 use the same feet emitter. Each case has its own type number (229 here, then
// 10, 307 and 48), and that is what lets each one stop its own effect without ending another's.
void Case8(Frame& fx) { RunFacingYellowEmitter(fx, kSlotFeet, 8356, 229); }
void Case9(Frame& fx) { RunFacingYellowEmitter(fx, kSlotBack, 8914, 228); }

// Cases 10 and 11: a hand emitter started while moving sideways or in the air, and sparks in the
// air. Only the item or an emitter it left running is touched.
void RunMovingHandEmitter(Frame& fx, uint16_t item, int32_t type)
{
    // An emitter still running after the item is taken off must also get through, so that
    // DriveSlotEmitter is still called for it.
    const bool worn = fx.Item(kSlotHand) == item;
    if (!worn && !Runs(fx.Emitter(kSlotHand), type))
        return;
    const float zx = fx.P.x + RandomRangeFloat(-16, 16);
    const float zy = fx.P.y + RandomRangeFloat(-32, 0);
    const CL_Vec2<float> z{zx, zy};
    fx.d.DriveSlotEmitter(kSlotHand, item, type, z, 0.01f, false, true, fx.MovingSideways() || fx.Airborne());
    // The extra spark needs the item itself, so a leftover emitter gets none. It starts at the
    // same random point that was just handed to the slot emitter.
    if (worn && fx.Airborne() && Chance(9))
        fx.Start(type, z, 0.01f);
}

void Case10(Frame& fx) { RunMovingHandEmitter(fx, 7350, 135); }
void Case11(Frame& fx) { RunMovingHandEmitter(fx, 9742, 396); }

// Case 12: hat 9132 sparks while moving.
void Case12(Frame& fx)
{
    // The hat has no slot emitter to maintain: each spark is started on its own, so there is
    // nothing to stop when the hat comes off.
    if (fx.Item(kSlotHat) != 9132 || !(fx.MovingSideways() || fx.Airborne()))
        return;
    const float x = fx.P.x + RandomRangeFloat(-16, 16) * fx.s.x;
    // The offset runs from -30 to -20 before scaling, a band of 10 units above P.
    const float y = fx.P.y + (RandomRangeFloat(-5, 5) - 25) * fx.s.y;
    if (Chance(9))
        fx.Start(135, {x, y}, 0.01f);
}

// Cases 13 and 14: a back emitter started while moving.
void RunMovingBackEmitter(Frame& fx, uint16_t item, int32_t type)
{
    // The same test as for the moving hand emitters: the item, or an emitter of its type that is
    // still running.
    if (fx.Item(kSlotBack) != item && !Runs(fx.Emitter(kSlotBack), type))
        return;
    fx.d.DriveSlotEmitter(kSlotBack, item, type, {fx.P.x - 6 * fx.f, fx.P.y}, 0, false, true,
                          fx.MovingSideways() || fx.Airborne());
}

void Case13(Frame& fx) { RunMovingBackEmitter(fx, 7412, 160); }
void Case14(Frame& fx) { RunMovingBackEmitter(fx, 9182, 300); }

void Case15(Frame& fx)
{
    // The roll is made only when the chest item is worn, and a result of 0 skips this tick.
    if (fx.Item(kSlotChest) != 2420 || RandomInt(2) == 0)
        return;
    const CL_Vec2<float> centre = fx.d.m_rect.GetCenter();
    fx.Spawn(126, centre.x, centre.y, 0, 0, 0, fx.OwnerId());
}

void Case16(Frame& fx)
{
    if (!fx.d.m_inWater || fx.Item(kSlotFace) == 288 || fx.Item(kSlotHair) == 1518)
        return;
    fx.Spawn(33, fx.A.x + 8 * fx.f + fx.f * fx.D.x, std::floor(fx.T) + 12 + fx.D.y);
}

// Case 17: the light the local player wears shines.
void Case17(Frame& fx)
{
    AvatarHost& host = GetAvatarHost();
    // Comparing with the address of the owner also covers a missing local player, since a null
    // pointer never equals it.
    if (host.GetLocalPlayer() != &fx.owner || !host.IsWornLightActive() || !fx.bodyVisible)
        return;
    const float y = fx.A.y - 27 + fx.D.y;
    // The two lights mirror with the facing: with Left() at 0 the offsets are 2 and 10, with
    // Left() at 1 they are -2 and -10.
    fx.Spawn(169, fx.A.x + fx.f * fx.D.x + 2 - 4 * fx.Left(), y);
    fx.Spawn(169, fx.A.x + fx.f * fx.D.x + 10 - 20 * fx.Left(), y);
}

void Case18(Frame& fx)
{
    // Cases 18, 20 and 22 share one shape: a single state bit, one random body point and one spawn
    // per 300 tick. The first two read the owner's state flags, case 22 reads m_stateFlags2.
    if ((fx.d.m_ownerStateFlags & 0x8000) == 0)
        return;
    const CL_Vec2<float> at = fx.RandomBodyPoint();
    fx.Spawn(18, at.x, at.y);
}

void Case19(Frame& fx)
{
    if (fx.Item(kSlotBack) != 10184 || fx.Item(kSlotShirt) == 10048)
        return;
    // The body point is widened by up to 10 units to each side and 10 downwards, so some particles
    // start outside the body.
    const CL_Vec2<float> body = fx.RandomBodyPoint();
    const float x = body.x + RandomRangeFloat(-10, 10) * fx.s.x;
    const float y = body.y + RandomRangeFloat(0, 10) * fx.s.y;
    // Start may return null, so the target is set only on a real emitter. It lies straight above
    // the starting point, 60 scaled units up.
    if (ParticleEmitter* started = fx.Start(519, {x, y}))
        started->m_vars.m_targetPos = {x, y - 60 * fx.s.y};
}

void Case20(Frame& fx)
{
    if ((fx.d.m_ownerStateFlags & 0x4000) == 0)
        return;
    const CL_Vec2<float> at = fx.RandomBodyPoint();
    fx.Spawn(14, at.x, at.y, 0, 0, 0, 1);
}

void Case21(Frame& fx)
{
    // Here the suppressed state switches the effect on, whereas in cases 5 and 26 it switches one
    // off.
    if (!fx.suppressed)
        return;
    const float x = RandomRangeFloat(fx.L, fx.R);
    const float y = RandomRangeFloat(fx.T, fx.B);
    fx.Spawn(26, x, y, 0, 1);
}

void Case22(Frame& fx)
{
    if ((fx.d.m_stateFlags2 & 0x20) == 0)
        return;
    const CL_Vec2<float> at = fx.RandomBodyPoint();
    fx.Spawn(332, at.x, at.y);
}

// Case 23: the faction glow in the shirt emitter, coloured by the owner's faction.
void Case23(Frame& fx)
{
    AvatarRenderData& d = fx.d;
    ParticleEmitter& shirt = fx.Emitter(kSlotShirt);
    // m_factionGlowOn records that this case started the shirt emitter. Without it, every pass
    // with no glow would stop the emitter, including the one case 26 runs in the same slot.
    if (d.m_factionGlow == 0) {
        if (d.m_factionGlowOn) {
            shirt.Stop();
            d.m_factionGlowOn = 0;
        }
        return;
    }
    if (!d.m_factionGlowOn) {
        shirt.Setup(6, fx.P, 0, false);
        d.m_factionGlowOn = 1;
    }
    // The colour is chosen again on every call, so a change shows without a restart. Values other
    // than 1 to 3 leave the colour as it is.
    switch (d.m_colorOverrideActive) {
    case 1: SetColor(shirt, 1, 0, 0); break;
    case 2: SetColor(shirt, 0, 1, 0); break;
    case 3: SetColor(shirt, 0, 0, 1); break;
    default: break;
    }
}

// Cases 24 and 25: a feet emitter behind walking feet, its direction and offset by the facing.
void RunWalkingFeetEmitter(Frame& fx, uint16_t item, int32_t type, CL_Vec2<float> offsetLeft)
{
    ParticleEmitter& feet = fx.Emitter(kSlotFeet);
    if (fx.Item(kSlotFeet) != item || !fx.Moving() || fx.WornFlag(0)) {
        StopIfRuns(feet, type);
        return;
    }
    if (!feet.m_bActive)
        feet.Setup(type, fx.P, 0, false);
    feet.m_vars.m_value = fx.FacingLeft() ? 90.0f : 270.0f;
    // Callers give the offset for facing left and only x is mirrored: {13, -5} becomes {-13, -5}
    // when facing right.
    feet.m_vars.m_offset = fx.FacingLeft() ? offsetLeft : CL_Vec2<float>(-offsetLeft.x, offsetLeft.y);
}

void Case24(Frame& fx) { RunWalkingFeetEmitter(fx, 4948, 10, {13, -5}); }
void Case25(Frame& fx) { RunWalkingFeetEmitter(fx, 9252, 307, {15, 0}); }

void Case26(Frame& fx)
{
    ParticleEmitter& shirt = fx.Emitter(kSlotShirt);
    if (fx.Item(kSlotShirt) != 5264 || !fx.Moving() || fx.suppressed) {
        // Only type 39 is stopped, so the glow of case 23, type 6 in this same emitter, is not cut
        // off when the avatar stands still.
        StopIfRuns(shirt, 39);
        return;
    }
    if (!shirt.m_bActive)
        shirt.Setup(39, fx.P, 0, false);
}

constexpr int32_t kDieItem = 5398;
constexpr int32_t kDieFaces = 5;
// Colour records lie two ids apart, one for each of the five faces: 5471, 5473, 5475, 5477 and
// 5479.
constexpr int32_t kFirstDieFaceColourItem = 5471;

// Case 27: feet 5418 leave a trail in the colour of the ground they walk on.
void Case27(Frame& fx)
{
    ParticleEmitter& feet = fx.Emitter(kSlotFeet);
    // Nothing to start or stop: spare every other avatar the ground lookup.
    if (fx.Item(kSlotFeet) != 5418 && !Runs(feet, 48))
        return;
    const Tile* ground = GetGroundTileUnderAvatar(fx.owner);
    if (!ground)
        return;
    const ItemInfoManager& items = *GetItemInfoManager();
    const int32_t groundItem = ground->GetVisibleForeground();
    const ItemInfo* groundRecord = items.GetItem(groundItem);
    // Item 5602 counts by its id alone, even without a record, which is why groundRecord is tested
    // again before the colour is used.
    const bool colouredGround = (groundRecord && groundRecord->type == 29) || groundItem == 5602;
    if (fx.Item(kSlotFeet) != 5418 || !fx.d.m_onGround || !fx.MovingSideways() || !colouredGround) {
        StopIfRuns(feet, 48);
        return;
    }
    if (IdleOrOther(feet, 48))
        feet.Setup(48, fx.P, 0, false);
    // The trail colour comes from the record after the ground item, so ground 5602 reads item
    // 5603.
    const ItemInfo* colourRecord = items.GetItem(groundItem + 1);
    if (!groundRecord || !colourRecord)
        return;
    // A die takes the colour of the fixed die of the face it shows (the record after each fixed die).
    if (groundItem == kDieItem && ground->m_stateValue >= 0 && ground->m_stateValue < kDieFaces) {
        // State value 2 reads item 5471 + 4 = 5475. If that record is missing, the colour of the
        // item after the die is kept.
        if (const ItemInfo* face = items.GetItem(kFirstDieFaceColourItem + 2 * ground->m_stateValue))
            colourRecord = face;
    }
    SetColorFromValue(feet, colourRecord->baseColor);
    feet.m_vars.m_value = fx.FacingLeft() ? 180.0f : 0.0f;
}

// Case 3 has to stay ahead of the cases its endPass is meant to cut off. Cases that steer a slot
// emitter have no tick gate, because a stop or a turn must take effect at once.
constexpr Step kEarlyCases[] = {
    {StepKind::Case, 1, TickGate::T100, Case1},  {StepKind::Case, 2, TickGate::None, Case2},
    {StepKind::Case, 3, TickGate::None, Case3},  {StepKind::Case, 4, TickGate::None, Case4},
    {StepKind::Case, 5, TickGate::None, Case5},  {StepKind::Case, 6, TickGate::T100, Case6},
    {StepKind::Case, 7, TickGate::None, Case7},  {StepKind::Case, 8, TickGate::None, Case8},
    {StepKind::Case, 9, TickGate::None, Case9},  {StepKind::Case, 10, TickGate::None, Case10},
    {StepKind::Case, 11, TickGate::None, Case11}, {StepKind::Case, 12, TickGate::None, Case12},
    {StepKind::Case, 13, TickGate::None, Case13}, {StepKind::Case, 14, TickGate::None, Case14},
};

// Cases 15 to 22 start new particles on each call, so their gates set the rate; cases 23 to 27
// keep a slot emitter in step and run ungated.
constexpr Step kMiddleCases[] = {
    {StepKind::Case, 15, TickGate::T100, Case15}, {StepKind::Case, 16, TickGate::T2000, Case16},
    {StepKind::Case, 17, TickGate::T100, Case17}, {StepKind::Case, 18, TickGate::T300, Case18},
    {StepKind::Case, 19, TickGate::T300, Case19}, {StepKind::Case, 20, TickGate::T300, Case20},
    {StepKind::Case, 21, TickGate::T300, Case21}, {StepKind::Case, 22, TickGate::T300, Case22},
    {StepKind::Case, 23, TickGate::None, Case23}, {StepKind::Case, 24, TickGate::None, Case24},
    {StepKind::Case, 25, TickGate::None, Case25}, {StepKind::Case, 26, TickGate::None, Case26},
    {StepKind::Case, 27, TickGate::None, Case27},
};

}  // namespace

// The spans view arrays with static storage, so callers may keep them for the whole run of the
// program.
std::span<const Step> CasesOneToFourteen() { return kEarlyCases; }
std::span<const Step> CasesFifteenToTwentySeven() { return kMiddleCases; }

}  // namespace clothing_fx
