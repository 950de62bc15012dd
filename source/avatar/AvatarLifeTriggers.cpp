// The triggers of an avatar's jumps, deaths, respawns and water splashes: the state they start and
// the particle bursts of the worn items.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/DeathRespawnRenderRegistry.h"
#include "avatar/DeathRespawnRenders.h"
#include "avatar/RespawnPoint.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace {

// Turns jumps, deaths, respawns and water splashes into changes of the avatar's state and into
// effects chosen by the worn item ids. OnKilled enters kAnimDying and ignores further kills while
// that state lasts; OnRespawned returns to kAnimStand, and RespawnIfDying calls it just for a
// dying avatar. Both refresh the worn objects before passing the event on to them. Without a
// particle manager the bursts are skipped, but the animation state still changes.
constexpr uint32_t kSpecialsOffBit = 0x10000;
constexpr int32_t kDeathBurstWeather = 9;

// Back, pants or feet items whose jump opens the jump effect window of the clothing effects.
constexpr int32_t kJumpWindowBacks[] = {1674, 1762, 4880, 6334, 9610, 1936, 1970, 9114, 3104, 9394};
constexpr int32_t kJumpWindowFeet[] = {6372, 2216};

bool ListsItem(std::span<const int32_t> items, int32_t item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

// A random point of the avatar's box.
CL_Vec2<float> RandomPointIn(const CL_Rect<float>& r)
{
    const float x = r.left + RandomRangeFloat(0, r.right - r.left);
    const float y = r.top + RandomRangeFloat(0, r.bottom - r.top);
    return {x, y};
}

// The end of the avatar's death animation, then its respawn animation at the respawn point.
void PlayRespawnAnimations(AvatarRenderData& d)
{
    if (DeathRender* death = FindDeathRender(d.m_deathAnimId))
        death->EndDeathRender(&d);
    if (RespawnRender* respawn = FindRespawnRender(d.m_respawnAnimId)) {
        // Adds 16 both ways, half a 32-unit tile: a respawn point of (320, 640) plays the
        // animation at (336, 656).
        const CL_Vec2<float> at = GetRespawnPoint(d.m_pNetAvatar) + CL_Vec2<float>(16, 16);
        respawn->OnRespawnRender(&d, at.x, at.y);
    }
}

}  // namespace

void AvatarRenderData::OnJump()
{
    AvatarHost& host = GetAvatarHost();
    m_jumpSeen = 0;
    m_lastJumpTick = host.GetNowTick();
    // A jump breaks off dances, waving, cheering and showering; other animation states are left as
    // they are.
    if (IsDanceEmote(true, true) || m_animState == kAnimWave || m_animState == kAnimCheer ||
        m_animState == kAnimShower)
        m_animState = kAnimStand;
    m_lastJumpGameTick = host.GetGameTick();
    m_wingState = 2;

    const uint16_t* clothes = GetClothes(true);
    const int32_t back = clothes[kSlotBack];
    const int32_t pants = clothes[kSlotPants];
    const int32_t feet = clothes[kSlotFeet];
    const int32_t shirt = clothes[kSlotShirt];
    const bool notDisguised = !m_isDisguised && !m_disguiseActive;
    const bool specialsOn = (m_ownerStateFlags & kSpecialsOffBit) == 0;
    const bool owned = m_pNetAvatar != nullptr;

    if (ParticleManager* particles = GetWorldParticleManager()) {
        const CL_Vec2<float> p = m_pos;
        // This effect gets the owner's net id in place of a position, hence the need for an owned
        // avatar.
        if (back == 2642 && notDisguised && owned)
            particles->SpawnEffect(111, 0, 0, 0, 0, 0, m_ownerNetId);
        // The angle range covers 270 degrees and wraps past 360 (405 is 45), leaving out the
        // quarter between 45 and 135.
        if ((back == 1166 || back == 3112) && notDisguised)
            particles->SpawnEffect(51, p.x, p.y, RandomRangeFloat(135, 405), back == 3112 ? 1.0f : 0.0f, 0, 0);
        if (back == 4534) {
            particles->SpawnEffect(109, p.x - 20, p.y - 10, 135, 32, 0, 0);
            particles->SpawnEffect(109, p.x + 20, p.y - 10, 45, 32, 0, 0);
        }
        const bool dryOwnedAvatar = !m_inWater && notDisguised && owned;
        if (back == 1738 && dryOwnedAvatar)
            particles->SpawnEffect(79, p.x, p.y, 0, 0, 0, 0);
        if ((back == 1824 || back == 9422) && dryOwnedAvatar) {
            const int32_t puff = back == 1824 ? 91 : 365;
            const float halfWidth = (m_rect.right - m_rect.left) / 2;
            for (int i = 0; i < 2; ++i) {
                // Each of the two puffs is drawn by lot against the particle amount: at 0 neither
                // starts, at 0.5 each has about an even chance. The effect timer below is set
                // either way.
                if (host.GetParticleAmount() > RandomRangeFloat(0, 1))
                    particles->SpawnEffect(puff, p.x + RandomRangeFloat(-halfWidth, halfWidth), p.y, 0, 3.0f, 0, 0);
            }
            m_jumpEffectTimer = 0.5f;
        }
        if (back == 9760 && notDisguised && owned && shirt != 10048)
            StartSideEmitters(*particles, 394);
        if (back == 10180 && notDisguised && owned && clothes[kSlotHand] != 6028 && specialsOn &&
            (m_stateFlags & 0x80000) == 0)
            StartSideEmitters(*particles, 510);
        if (feet == 1940) {
            particles->SpawnEffect(101, p.x - 8, p.y, 90, 0, 0, 0);
            particles->SpawnEffect(101, p.x + 8, p.y, 90, 0, 0, 0);
        }
        if (feet == 2574)
            particles->SpawnEffect(19, p.x, p.y, 90, 1.0f, 0, 0);
        if (back == 5020) {
            particles->StartOwnedEmitter(14, p, 90, true, GetOwnEmitterOwner());
            particles->StartOwnedEmitter(15, p, 90, true, GetOwnEmitterOwner());
        }
    }
    // From here on the timer is set without needing a particle manager.
    if ((ListsItem(kJumpWindowBacks, back) || pants == 4946 || ListsItem(kJumpWindowFeet, feet)) && notDisguised &&
        specialsOn)
        m_jumpEffectTimer = 0.5f;
    if (shirt == 1780 && notDisguised && specialsOn && owned)
        m_jumpEffectTimer = 0.5f;
    // Comes last so that its longer window wins: back 1550 with feet 2216 first gets 0.5 from the
    // rule above, then 1.0.
    if ((back == 1550 || back == 1938) && notDisguised)
        m_jumpEffectTimer = 1.0f;
}

void AvatarRenderData::StartSideEmitters(ParticleManager& particles, int32_t effectType)
{
    // One and a half scaled widths to either side: a box 20 wide at scale 1 puts the emitters 30
    // left and 30 right of the avatar.
    const float reach = 1.5f * (m_rect.right - m_rect.left) * m_scale.x;
    const float x = m_pos.x + m_renderOffset.x;
    const float y = m_pos.y + m_renderOffset.y - 52 * m_scale.y;
    for (const auto& [dx, value] : {std::pair{-reach, 1.0f}, std::pair{reach, 0.0f}}) {
        // The handle is looked up again because no emitter may come of the start; one that exists
        // takes the avatar's scale as it is now.
        if (ParticleEmitter* emitter = particles.GetEmitter(
                particles.StartOwnedEmitter(effectType, {x + dx, y}, value, false, GetOwnEmitterOwner())))
            emitter->m_vars.m_scale = m_scale;
    }
}

void AvatarRenderData::OnKilled()
{
    // A repeated kill must not restart the animation time, move the stored death position or fire
    // the bursts twice.
    if (m_animState == kAnimDying)
        return;
    RefreshWornObjectsIfStale();
    m_animState = kAnimDying;
    m_animTime = 0;
    m_deathDrawPos = m_pos;
    // In this weather the avatar still enters the dying state, but the burst, the death render and
    // the worn objects' OnKilled are all skipped.
    if (GetAvatarHost().GetWeather() == kDeathBurstWeather)
        return;

    const CL_Rect<float>& r = m_rect;
    const float cx = std::floor(r.left + (r.right - r.left) / 2);
    const float cy = std::floor(r.top + (r.bottom - r.top) / 2);
    if (ParticleManager* particles = GetWorldParticleManager())
        SpawnDeathBurst(*particles, cx, cy);
    if (DeathRender* death = FindDeathRender(m_deathAnimId))
        death->OnKilled(this, cx, cy);
    for (AvatarRenderObject* object : m_renderObjects)
        object->OnKilled(this, cx, cy);
}

// Picks one burst from a chain in which the first match wins, so the order of the branches is the
// priority between worn items. An item whose `active` test fails falls through to the later
// branches and may end in the default burst.
void AvatarRenderData::SpawnDeathBurst(ParticleManager& particles, float cx, float cy)
{
    const uint16_t* clothes = GetClothes(true);
    const int32_t back = clothes[kSlotBack];
    const int32_t hand = clothes[kSlotHand];
    const int32_t hat = clothes[kSlotHat];
    const int32_t chest = clothes[kSlotChest];
    const bool active = !m_disguiseActive;
    auto spawnAtRandomPoints = [&](int count, int32_t effect, float angleFrom, float angleTo, float value) {
        for (int i = 0; i < count; ++i) {
            const CL_Vec2<float> at = RandomPointIn(m_rect);
            particles.SpawnEffect(effect, at.x, at.y, RandomRangeFloat(angleFrom, angleTo), value, 0, 0);
        }
    };

    if ((back == 1166 || back == 3112) && active) {
        spawnAtRandomPoints(16, 51, 135, 405, back == 3112 ? 1.0f : 0.0f);
        particles.SpawnEffect(1, cx, cy, 0, 1.0f, 0, 0);
    } else if ((back == 1674 || back == 3104 || hat == 4820) && active) {
        spawnAtRandomPoints(16, 43, 0, 360, 20);
        particles.SpawnEffect(1, cx, cy, 0, 1.0f, 0, 0);
        // The branch is shared with two back items; the hat alone adds effect 2 and records where
        // the death trail starts.
        if (hat == 4820) {
            particles.SpawnEffect(2, cx, cy, 1.0f, 1.0f, 0, 0);
            m_deathTrailStart = {m_rect.left + 16, m_rect.top + 16};
        }
    } else if (back == 1970 || (back == 9114 && active)) {
        particles.SpawnEffect(108, cx, cy, 0, 0, 0, 0);
    } else if (hand == 7392 && active) {
        particles.StartOwnedEmitter(138, m_pos, 0, false, GetOwnEmitterOwner());
    } else if (back == 1934 && active) {
        spawnAtRandomPoints(8, 99, 0, 360, 20);
    } else if (back == 2642 && active) {
        particles.SpawnEffect(108, cx, cy, 0, 0, 0, 0);
    } else if (back == 1936 && active) {
        // Written out because the value is random here too, while spawnAtRandomPoints takes a
        // fixed one. The angle is drawn in its own statement, which keeps the order of the random
        // draws defined.
        for (int i = 0; i < 8; ++i) {
            const CL_Vec2<float> at = RandomPointIn(m_rect);
            const float angle = RandomRangeFloat(0, 360);
            particles.SpawnEffect(100, at.x, at.y, angle, RandomRangeFloat(50, 150), 0, 0);
        }
    } else if (hat == 5278) {
        particles.StartOwnedEmitter(37, {cx, cy}, 0, false, GetOwnEmitterOwner());
    } else if (!m_pullActive && !IsHoldingItem6874Family() && clothes[kSlotFeet] != 7762 && m_deathAnimId < 1) {
        if (hand == 9410) {
            m_vortexActive = 1;
            m_vortexStart = m_vortexTarget;
            m_vortexOffset = {};
        } else if (clothes[kSlotFeet] == 8834 && active) {
            spawnAtRandomPoints(10, 309, 0, 360, 20);
        } else if (active) {
            // Four chest items give effect 338, chest 3106 gives 106, and anything else gives 3.
            const bool orbitChest = chest == 9008 || chest == 9010 || chest == 9012 || chest == 9014;
            particles.SpawnEffect(orbitChest ? 338 : chest == 3106 ? 106 : 3, cx, cy, 0, 0, 0, 0);
        }
    }
}

void AvatarRenderData::OnRespawned()
{
    RefreshWornObjectsIfStale();
    m_animState = kAnimStand;
    m_backArmAngle = m_frontArmAngle = 0;
    m_backLegOffset = m_frontLegOffset = 0;
    m_backLegTarget = m_frontLegTarget = 0;
    m_scale = {0.01f, 0.01f};
    if (GetClothes(true)[kSlotHat] == 4820)
        m_respawnBurstPending = 1;
    // The pose and scale are reset before this, so the animations and worn objects start from the
    // reset values and their own changes aren't overwritten.
    PlayRespawnAnimations(*this);
    for (AvatarRenderObject* object : m_renderObjects)
        object->OnRespawned(this);
    // Cleared after the calls above, so during their OnRespawned the worn objects still find the
    // pull and vortex values from before the respawn.
    m_pullActive = 0;
    m_pullTarget = {};
    m_pullOffset = {};
    m_vortexActive = 0;
    m_vortexStart = m_vortexTarget;
    m_vortexOffset = {};
}

void AvatarRenderData::RespawnIfDying()
{
    if (m_animState == kAnimDying)
        OnRespawned();
}

void AvatarRenderData::PlayWaterSplash(int32_t tileX, int32_t tileY, bool leaving, bool force)
{
    // A disguised avatar makes no splash even when forced; `force` lifts only the speed limit of
    // 100.
    if (m_isDisguised || (m_velocity.Length() < 100 && !force))
        return;
    // Brought into 0 to 360 for the sector tests below: -90 becomes 270.
    float a = AngleBetweenPointsDeg(m_velocity, {0, 0});
    if (a < 0)
        a += 360;
    const float x = static_cast<float>(tileX * 32);
    float y = static_cast<float>(tileY * 32);
    float h = leaving ? 180.0f : 0.0f;
    float px = x + 16;
    // The sector of the angle picks the tile edge where the splash sits and turns its heading.
    // Tile (3, 2) starts at (96, 64); at 270 degrees the splash goes to the middle of the bottom
    // edge, (112, 96), with heading 90 when entering and 270 when leaving.
    if (a > 225 && a < 315) {
        y += 32;
        h += 90;
    } else if (a > 45 && a < 135) {
        h = 270 - h;
    } else {
        y += 16;
        // Exactly 135 and 225 belong to the right edge, exactly 45 and 315 to the left one.
        if (a >= 135 && a <= 225) {
            px = x + 32;
        } else {
            px = x;
            h = 180 - h;
        }
    }
    ParticleManager* particles = GetWorldParticleManager();
    if (!m_disguiseActive && particles)
        particles->SpawnEffect(34, px, y, h, 0, 0, 0);
    // The disguise flag tested above hides the particles but not this sound.
    if (m_splashCooldown <= 0 && m_pNetAvatar)
        GetAvatarHost().PlayPositionedSound(m_pos, "audio/splash.wav");
    // Restarted by silent splashes too, so splashes that follow each other before it runs out play
    // the sound once.
    m_splashCooldown = 0.2f;
}
