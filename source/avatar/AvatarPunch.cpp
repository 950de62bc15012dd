// One punch of an avatar, as seen: the punch state, the turn toward the tile, the effect that applies
// (the server's id, changed by what the avatar wears and its state), the shots some items add before
// the effect, the effect's row or the worn objects' own punch, and the particle a worn item shows.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/PunchContext.h"
#include "avatar/PunchEffectRows.h"
#include "avatar/ServerLogThrottle.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/core/Log.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>

namespace {

// While this bit is set, ResolvePunchEffect reduces every effect but 18 and 72 to 0, and the back
// item's shots, the hand item overrides and the worn item's particle are skipped.
constexpr uint32_t kOwnerSpecialsOffBit = 0x10000;
// Fan shots need a server of at least this protocol.
constexpr int32_t kFanShotProtocol = 100;

// ResolvePunchFrameEffect spells out the same five ids. Keep them equal, or a seated avatar would
// start one effect and animate another.
bool IsPunchIdClearedWhenSeated(uint32_t id)
{
    return id == 167 || id == 190 || id == 205 || id == 225 || id == 232;
}

// Hand items that punch with their own effect while bit 0x40000 of the second state word is set.
struct HandItemPunchEffect {
    uint16_t hand;
    uint32_t effect;
};
// The switch in ResolvePunchFrameEffect repeats these pairs for the pose, so a new hand item has
// to be added in both places.
constexpr std::array<HandItemPunchEffect, 5> kStateHandItemPunchEffects{{
    {10952, 207},
    {10954, 215},
    {10956, 213},
    {10958, 214},
    {10960, 212},
}};

// A server that keeps sending punches without a tile must not flood the log: one line a second.
constexpr uint32_t kNoTileLogIntervalMs = 1000;

void LogPunchWithoutTile()
{
    // The static throttle is shared by all avatars, so the limit holds for the whole process and
    // not for each avatar.
    static ServerLogThrottle throttle(kNoTileLogIntervalMs);
    if (throttle.Allow(GetAvatarHost().GetSystemTick()))
        LogMessage("a punch was sent with no tile!");
}

}  // namespace

// The animation fields are set before the early returns, so an avatar without a NetAvatar or a
// tile still swings; it just has no effect, shots or particle.
void AvatarRenderData::HandlePunch(Tile* tile)
{
    // Comes first because OfferPunchToWornObjects later walks m_renderObjects, which must match
    // the clothes worn now.
    RefreshWornObjectsIfStale();
    m_animState = kAnimPunch;
    // The per-frame half counts the punch's length in m_animAuxTime and its phase in m_animStep.
    // With 0.2 left over from the last punch, a punch of 0.25 would end after little more than
    // 0.05.
    m_animAuxTime = 0;
    m_animStep = 0;
    m_animTime = 0;
    m_lastPunchTime = GetAvatarHost().GetNowTick();
    ++m_punchCount;
    if (!m_pNetAvatar)
        return;
    if (!tile) {
        LogPunchWithoutTile();
        return;
    }

    // The context takes the avatar and the tile by dereferencing them, which is why both null
    // checks stand above this line.
    PunchContext punch{*this, *m_pNetAvatar, *tile, GetWorldParticleManager(), m_rect, tile->GetCenterPos(), {}};
    m_targetPos = punch.target;
    // Turning comes before the effect, since the shots mirror their offsets by the facing. A
    // target exactly on the rectangle's middle counts as right.
    TurnTowardTarget(punch.target.x < m_rect.left + (m_rect.right - m_rect.left) * 0.5f, false);
    // Clears the stored id and not just this punch's effect, so the per-frame pose sees 0 as well.
    if (m_isSeated && IsPunchIdClearedWhenSeated(m_punchEffectId))
        m_punchEffectId = 0;

    punch.effect = ResolvePunchEffect(punch);
    RunPunchExtras(punch);
    // Stored after RunPunchExtras because that call may still replace the effect; earlier it would
    // record the wrong one.
    m_lastPunchEffect = punch.effect;
    if (const PunchEffectRow row = FindPunchEffectRow(punch.effect)) {
        // A row that returns false also cancels the worn item's particle. An effect without a row
        // is offered to the worn objects, and the particle step follows.
        if (!row(punch))
            return;
    } else {
        OfferPunchToWornObjects(punch);
    }
    ShowItemPunchParticle(punch);
}

// The tests run from weak to strong, each group overwriting what came before. The result is
// returned and m_punchEffectId stays as it was. Some tests read the GetClothes(true) outfit and
// others m_clothes, so check which one a new rule needs.
uint32_t AvatarRenderData::ResolvePunchEffect(PunchContext& punch)
{
    const uint16_t* owner = GetClothes(true);
    const uint16_t hand = m_clothes[kSlotHand];
    const auto ownerFeetForm = [owner] { return owner[kSlotFeet] == 9136 ? 139u : 140u; };
    uint32_t e = m_punchEffectId;

    if (IsBodyHiddenByFeetItem(false) && owner[kSlotHand] == 10288 && e == 17)
        e = ownerFeetForm();
    // One chain, so face 4288 beats hand 4840, and both beat UsesHandItemPunch. Effect 18 survives
    // the face test but not the ones after it.
    if (m_clothes[kSlotFace] == 4288 && e != 18)
        e = 53;
    else if (hand == 4840)
        e = 78;
    else if (UsesHandItemPunch())
        e = 7;
    else if (owner[kSlotHat] == 9326 && e == 147)
        punch.Sound("audio/punch_miss.wav");
    if (owner[kSlotHat] == 9736)
        punch.SoundAlways(PunchContext::ItemSound(9736));
    if (IsBodyHiddenByFeetItem(true))
        e = ownerFeetForm();

    punch.hatBlocked = (m_stateFlags2 & 0x40) != 0 || (m_stateFlags & 0x80000) != 0 || (m_stateFlags2 & 0x297A) != 0;
    if (owner[kSlotHat] == 10232 && !punch.hatBlocked && (owner[kSlotFeet] == 9136 || owner[kSlotFeet] == 9138))
        e = 41;
    // The transform wins over the launcher when both are active.
    if (m_transformCActive)
        e = 181;
    else if (m_launcherPunchActive)
        e = 98;

    // The cancelling rules stand last so that they apply to whatever was chosen above: hat 10232
    // with feet 9136 gives 41, and bit 0x10000 then turns that into 0.
    if ((m_ownerStateFlags & kOwnerSpecialsOffBit) != 0 && e != 18 && e != 72)
        e = 0;
    else if (e == 151 && hand == 6028)
        e = 0;
    else if ((e == 139 || e == 140) && m_isSeated)
        e = 0;
    // Stronger than the bit above: this one clears 18 and 72 too.
    if ((m_stateFlags2 & 0x80) != 0)
        e = 0;
    return e;
}

void AvatarRenderData::RunPunchExtras(PunchContext& punch)
{
    const uint16_t hand = m_clothes[kSlotHand];
    const bool specialsOn = (m_ownerStateFlags & kOwnerSpecialsOffBit) == 0;
    const bool fanProtocol = GetServerProtocolVersion() >= kFanShotProtocol;
    // These shots test the effect before the hand item table below can replace it. Effect 199 with
    // hand 10952 and bit 0x40000 fires the twin beam and then goes on as 207.
    if (punch.effect == 166 && fanProtocol && m_clothes[kSlotFeet] == 10044)
        FireFiveWayShot(punch);
    else if (punch.effect == 199)
        FireTwinBeamShot(punch);
    else if (punch.effect == 183 && fanProtocol)
        FireThreeWayShot(punch);

    const auto stateHandItem =
        std::find_if(kStateHandItemPunchEffects.begin(), kStateHandItemPunchEffects.end(),
                     [hand](const HandItemPunchEffect& row) { return row.hand == hand; });
    // Being first in the chain, a match here also skips the chest item's and the hat's shots.
    if ((m_stateFlags2 & 0x40000) != 0 && stateHandItem != kStateHandItemPunchEffects.end()) {
        punch.effect = stateHandItem->effect;
    } else if (punch.effect == 175 && m_clothes[kSlotChest] == 10246) {
        FireChestItemShot(punch);
    } else if (punch.effect == 119 && m_clothes[kSlotHat] == 9348 && !m_disguiseActive) {
        const float s = punch.Sign();
        const float sx = m_bodyScale.x;
        const CL_Vec2<float> base((6 - 12 * punch.Left()) * sx + m_pos.x + s * m_bodyDrawOffset.x,
                                  m_pos.y - 24 * m_bodyScale.y + m_bodyDrawOffset.y);
        // Three shots of 358 in a small arc. At scale 1 and facing right the starts are (-14, -7),
        // (-1, -15) and (9, -12) from the base. Each computes its own angle and reach, so they
        // meet at the target and do not fly parallel.
        for (const CL_Vec2<float> k : {CL_Vec2<float>(-14 * s * sx, -7 * sx), CL_Vec2<float>(-1 * s * sx, -15 * sx),
                                       CL_Vec2<float>(9 * s * sx, -12 * sx)}) {
            const CL_Vec2<float> p = base + k;
            punch.Legacy(358, p, punch.AimAngle(p), punch.Reach(p));
        }
    }

    if (m_clothes[kSlotBack] == 4534 && punch.effect != 18 && specialsOn && !m_disguiseActive &&
        m_clothes[kSlotFace] != 4288) {
        // One shot from each side, 16 outside the rectangle and 14 above its bottom: for 100 to
        // 120 across and a bottom of 200, from (84, 186) and (136, 186). The aim has to be set
        // anew before each shot.
        for (const float x : {m_rect.left - 16, m_rect.right + 16}) {
            punch.AimFrom({x, m_rect.bottom - 14});
            punch.LegacyAimed(109);
        }
    }
    if (hand == 3594)
        punch.SoundAlways(RandomInt(2) == 0 ? PunchContext::ItemSound(3594) : "audio/clatter2.wav");
    if (hand == 7940)
        punch.owner.PlayActionSound("audio/fireball.wav");
    if (m_clothes[kSlotFeet] == 7432 || hand == 7430)
        punch.SoundAlways("audio/owooooo.wav");
    // Without this guard, the 0 that ResolvePunchEffect sets under bit 0x10000 would be turned
    // back into 97 or 123.
    if (specialsOn) {
        if (hand == 7406 || hand == 9450)
            punch.effect = 97;
        else if (hand == 8432 || hand == 8434 || hand == 8436 || hand == 8438)
            punch.effect = 123;
    }
}

void AvatarRenderData::OfferPunchToWornObjects(PunchContext& punch)
{
    bool handled = false;
    // The loop does not stop at the first taker: later objects are still called and receive the
    // current `handled`. The miss sound plays only if it is still false at the end.
    for (AvatarRenderObject* object : m_renderObjects) {
        if (object)
            object->OnPunch(this, &punch.tile, punch.target, punch.rect, punch.effect, handled);
    }
    if (!handled)
        punch.Sound("audio/punch_miss.wav");
}

// On success m_pPunchEffectItemInfo points to the first worn item with a punch particle, in slot
// order. After a false result it may be null or some other item, so read it only when this
// returned true.
bool AvatarRenderData::FindItemPunchEffect()
{
    const ItemInfoManager* items = GetItemInfoManager();
    for (const uint16_t item : m_clothes) {
        if (item == 0 || item == 6294)
            continue;
        m_pPunchEffectItemInfo = items ? items->GetItem(item) : nullptr;
        if (m_pPunchEffectItemInfo && m_pPunchEffectItemInfo->hasPunchParticle)
            return true;
    }
    return false;
}

void AvatarRenderData::ShowItemPunchParticle(PunchContext& punch)
{
    if (!FindItemPunchEffect() || (m_ownerStateFlags & kOwnerSpecialsOffBit) != 0)
        return;
    // The particle belongs to these three effects; with others the lookup above has run but
    // nothing is shown.
    if (punch.effect != 163 && punch.effect != 164 && punch.effect != 165)
        return;
    if (!punch.particles)
        return;
    const ItemPunchParticle& item = m_pPunchEffectItemInfo->punchParticle;
    const CL_Vec2<float> offset(static_cast<float>(m_facingLeft ? -item.offsetX : item.offsetX),
                                static_cast<float>(item.offsetY));
    const CL_Vec2<float> tileCentre = punch.tile.GetCenterPos();
    const auto red = static_cast<float>(item.red);
    const auto green = static_cast<float>(item.green);
    const auto blue = static_cast<float>(item.blue);
    // Two forms: here the emitter starts at the tile and takes the offset as an argument. Below it
    // starts at the avatar with the offset already added to the position, so an empty one is
    // passed, and it flies toward the tile.
    if (!item.atAvatar) {
        punch.particles->StartEmitterColored(item.emitterType, tileCentre, 0, item.playSound != 0, red, green, blue,
                                             offset, GetOwnEmitterOwner());
        return;
    }
    CL_Vec2<float> start = m_pos;
    if (m_isSeated) {
        start = GetSeatPosition();
        const Tile* under = GetTileAtCenter();
        if (m_facingLeft || (under && under->GetVisibleForeground() == 1604))
            start.x -= 4;
    }
    start += CL_Vec2<float>(0, -16) + offset;
    const int32_t slot = punch.particles->StartEmitterColored(item.emitterType, start, 0, item.playSound != 0, red,
                                                              green, blue, {}, GetOwnEmitterOwner());
    // The emitter may not have started, so the slot is looked up and checked before the target is
    // written.
    if (ParticleEmitter* emitter = punch.particles->GetEmitter(slot))
        emitter->m_vars.m_targetPos = tileCentre;
}

void AvatarRenderData::PlayWornItemSound(int32_t slot)
{
    if (!m_pNetAvatar || slot < 0 || slot >= static_cast<int32_t>(kClothingSlots))
        return;
    // A non-empty first weapon sound replaces the item's own sound for whichever slot was asked
    // for.
    const std::string& custom = m_pNetAvatar->m_weaponSounds[0];
    const std::string file = !custom.empty() ? custom : GetAvatarHost().GetItemSound(GetClothes(true)[slot]);
    if (!file.empty())
        GetAvatarHost().PlayPositionedSound(m_pos, file);
}

void AvatarRenderData::FireSlotEmitter(int32_t slot, int32_t type, CL_Vec2<float> target, CL_Vec2<float> origin,
                                       float param, bool keep, CL_Vec2<float> offset)
{
    if (slot < 0 || slot >= static_cast<int32_t>(kClothingSlots))
        return;
    ParticleEmitter& emitter = m_clothingParticles[static_cast<size_t>(slot)];
    // Setup goes first so that it cannot overwrite the target and offset written next.
    emitter.Setup(type, origin, param, false);
    emitter.m_vars.m_targetPos = target;
    emitter.m_vars.m_offset = offset;
    // With `keep` the emitter is left set up for the caller to run; otherwise it gives one burst
    // and stops.
    if (keep)
        return;
    emitter.EmitBurst();
    emitter.Stop();
}
