// The punch effects that the avatar's pet fires or answers: the pet's pops and blobs, its launcher,
// its honk and boom emitters, its fireball and its worn-item shot. Each turns to or starts from the
// pet; an avatar without a pet shoots from its own centre.
#include "avatar/PunchEffectRows.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PunchContext.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"

namespace {

using Vec = CL_Vec2<float>;

// How long the pet keeps the facing a punch turned it to.
constexpr float kPetRowTurnSeconds = 0.1f;

bool HasPet(const PunchContext& p) { return p.owner.m_pet.m_itemId != 0; }

// The pet's drawn point, or the owner's centre without a pet.
Vec PetPoint(const PunchContext& p) { return HasPet(p) ? p.owner.m_pet.GetAnimatedPos() : p.OwnerCentre(); }
Vec PetBase(const PunchContext& p) { return HasPet(p) ? p.owner.m_pet.GetBasePos() : p.OwnerCentre(); }

void ScaleWithAvatar(const PunchContext& p, ParticleEmitter* emitter)
{
    if (emitter)
        emitter->m_vars.m_scale = p.d.m_scale;
}

// 26, 59, 67, 68, 93, 120, 124, 157, 168: the pet pops a shot at the target.
bool PetPopRow(PunchContext& p)
{
    switch (p.effect) {
    case 59: p.Sound("audio/squish_undo.wav"); break;
    case 26: p.Sound("audio/flame_go.wav"); break;
    default: p.Sound("audio/pop.wav"); break;
    }
    Vec o = PetPoint(p);
    if (p.effect != 67)
        o.y += 8;
    TurnPunchPetToTarget(p);
    p.Jitter(6);
    p.AimFrom(o);
    if (p.Disguised())
        return true;
    switch (p.effect) {
    case 26:
        if (p.Item(kSlotFeet) == 9192)
            p.Emitter(143, o, 0, true);
        else
            p.LegacyAimed(104);
        break;
    case 59: p.LegacyAimed(p.Item(kSlotHand) == 3166 ? 155 : 156); break;
    case 67: p.LegacyAimed(170); break;
    case 68: p.LegacyAimed(190); break;
    case 120: p.LegacyAimed(290); break;
    case 124: p.LegacyAimed(299); break;
    case 93: p.Legacy(260, o - Vec(0, 8), p.angle, p.reach); break;
    case 168: p.Emitter(469, o, 0, true); break;
    default: break;  // 157: the sound and the turn only
    }
    return true;
}

bool PetLauncherRow(PunchContext& p)
{
    p.Sound("audio/mlaunch.wav");
    const Vec at = PetBase(p);
    p.Jitter(6);
    if (p.Disguised())
        return true;
    ScaleWithAvatar(p, p.Emitter(471, at, p.AimAngle(at), true));
    return true;
}

bool PetStreamRow(PunchContext& p)
{
    p.Emitter(486, PetPoint(p), 0, true);
    return true;
}

bool PetHonkRow(PunchContext& p)
{
    p.Emitter(607, PetPoint(p), 0, true);
    p.SoundAlways("audio/goose_honk_2.wav");
    return true;
}

// 187: four emitters of the boom, from beside the avatar in its flying form, else from the pet.
bool PetBoomRow(PunchContext& p)
{
    const AvatarRenderData& d = p.d;
    Vec at = PetPoint(p);
    float k = 1;
    if ((d.m_stateFlags2 & 0x1000) != 0) {
        const uint32_t now = GetAvatarHost().GetGameTick();
        at = {(p.Sign() * 32 + d.m_velocity.x * 0.1f) * d.m_scale.x + d.m_pos.x,
              (2 * SinPulse(1000, now + 100) - 21) * d.m_scale.y + d.m_pos.y};
        k = 1.5f;
    }
    p.SoundAlways("audio/bigboom.wav");
    k *= p.Sign();
    const auto aimedAtSelf = [&p, at](int32_t type, float dir) {
        if (ParticleEmitter* emitter = p.Emitter(type, at, dir, false))
            emitter->m_vars.m_targetPos = at;
    };
    aimedAtSelf(624, k / 2);
    p.Emitter(623, at, k, true);
    aimedAtSelf(625, k / 2);
    aimedAtSelf(624, k / 2);
    return true;
}

bool PetFireballRow(PunchContext& p)
{
    Vec at = PetPoint(p);
    at.x -= 28 * (p.owner.m_pet.m_facingLeft ? 1.0f : 0.0f) - 14;
    p.AimFrom(at);
    p.Sound("audio/fireball.wav");
    ParticleEmitter* emitter = p.Emitter(768, at, p.angle, true);
    ScaleWithAvatar(p, emitter);
    if (emitter) {
        emitter->m_vars.m_cell = {1, 0};
        emitter->m_vars.m_itemID = 10998;
    }
    return true;
}

bool PetWornItemShotRow(PunchContext& p)
{
    Vec at = PetBase(p);
    at.x += p.owner.m_pet.m_facingLeft ? 1.0f : -1.0f;
    if (!p.Disguised())
        p.Emitter(776, at, 0, true);
    p.d.PlayWornItemSound(kSlotHand);
    return true;
}

constexpr PunchRowEntry kPetPunchRows[] = {
    {26, PetPopRow}, {59, PetPopRow}, {67, PetPopRow}, {68, PetPopRow}, {93, PetPopRow},
    {120, PetPopRow}, {124, PetPopRow}, {157, PetPopRow}, {168, PetPopRow},
    {170, PetLauncherRow},
    {171, PetStreamRow},
    {185, PetHonkRow},
    {187, PetBoomRow},
    {206, PetFireballRow},
    {208, PetWornItemShotRow},
};

}  // namespace

std::span<const PunchRowEntry> GetPetPunchRows() { return kPetPunchRows; }

CL_Vec2<float> PunchPetPoint(const PunchContext& punch) { return PetPoint(punch); }

void TurnPunchPetToTarget(PunchContext& punch)
{
    PetRenderData& pet = punch.owner.m_pet;
    pet.SetFacing(pet.GetBasePos().x > punch.target.x ? 1 : 0, kPetRowTurnSeconds);
    pet.SetFollowSpeed(kPetTurnFollowSpeed);
}
