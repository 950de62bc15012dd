// Construction, reset, relocation and the owner-state emitters of an avatar's render state.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObjectRegistry.h"

#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

// The owner-state bits that each run one emitter of effect type 38.
constexpr uint32_t kStateGlowBits[] = {0x10000000, 0x20000000, 0x40000000, 0x80000000};
// The bit is also the key of its emitter in m_stateEmitters, as are the steam and glow bits.
constexpr uint32_t kStateBurstBit = 0x4000000;
constexpr uint32_t kStateSteamBit = 0x8000000;
constexpr int32_t kStateBurstEffect = 7;
constexpr int32_t kStateSteamEffect = 6;
constexpr int32_t kStateGlowEffect = 38;
constexpr float kSteamValue = 720.0f;
constexpr float kTeaSoakedSteamValue = 200.0f;

// Both parts matter: an emitter that has ended, or one just created by a map lookup, must be set
// up before it shows the effect.
bool StateEmitterRunsEffect(const ParticleEmitter& emitter, int32_t effectType)
{
    return emitter.m_bActive && emitter.m_vars.m_effectType == effectType;
}

// An animation id from a float setting, truncated.
int32_t ReadAvatarAnimationSetting(const char* name)
{
    float value = 0.0f;
    if (!GetAvatarHost().ReadAppSetting(name, &value) || !std::isfinite(value))
        return 0;
    // The clamp comes before the cast because converting a float outside the int32_t range is
    // undefined. 3.7 becomes 3, -3.7 becomes -3 and 5e9 becomes 2000000000. A missing or
    // non-finite setting has already given 0.
    return static_cast<int32_t>(std::trunc(std::fmax(std::fmin(value, 2.0e9f), -2.0e9f)));
}

}  // namespace

void AvatarItemWorkingFields::ResetItemWorkingFields(uint32_t now)
{
    m_harvestShawlValue1 = 0;
    m_harvestShawlValue2 = 0;
    m_harvestShawlValue3 = 0.0f;
    m_harvestShawlValue4 = 0;
    m_harvestShawlId = {};
    m_scepterAvatarValue = 0;
    m_weirdValue = 0;
    m_gauntletElementsValue3 = 0;
    m_blinkFaceValue = 0;
    m_scimValue1 = 0;
    m_scimValue2 = 0;
    m_crystalSwordValue = 0;
    m_christmasTreeSwordValue1 = 0.0f;
    m_christmasTreeSwordValue2 = 0.0f;
    m_hoovesOfCernouosData = {};
    m_ambuLanceFlag = 0;
    m_matrixAuraId = {};
    m_matrixAuraValue = -1;
    m_diamondDustValue1 = {};
    m_diamondDustId = {};
    m_diamondDustValue2 = {};
    m_volcanicCapeId = {};
    m_volcanicCapeValue = {};
    // Tick fields start at the current tick instead of 0, so time measured from them begins at
    // nothing.
    m_animatedShitTick = now;
    m_foxSpiritFlags = {255, 255, 255};
    m_foxSpiritValues = {-1.0f, -1.0f, -1.0f};
    m_foxSpiritTicks = {now, now, now};
}

// Reset runs first, then the constructor fills what Reset leaves alone. The aura lists are among
// these: they are appended to here once, and a later Reset neither empties nor refills them.
AvatarRenderData::AvatarRenderData()
{
    Reset();
    AvatarHost& host = GetAvatarHost();
    const uint32_t now = host.GetNowTick();
    const float nowMs = static_cast<float>(now);
    m_lastJumpTick = now;
    m_idleShakeNextTick = nowMs;
    m_lastMoveTick = nowMs;
    m_acmeRocketTick = nowMs;
    m_goAnywhereSurfboardTick = now;
    m_aquaWingTick1 = now;
    m_aquaWingTick2 = now;
    m_aquaWingTick3 = now;
    m_ridableRvTick1 = nowMs;
    m_ridableRvTick2 = nowMs;

    // The start ticks are staggered so the entries do not run in step: at tick 10000 they are
    // 8000, 9000 and 10000.
    for (const uint32_t back : {2000u, 1000u, 0u}) {
        const float flag = static_cast<float>(RandomRangeInt(0, 2));
        m_crystalAuraList.push_back({flag, static_cast<float>(now - back), nowMs});
    }
    // Four pulses 750 ms apart, newest first: at tick 10000 they start at 10000, 9250, 8500 and
    // 7750.
    for (const uint32_t back : {0u, 750u, 1500u, 2250u}) {
        const float flag = static_cast<float>(RandomRangeInt(0, 2));
        m_heartAuraPulses.push_back({flag, static_cast<float>(now - back), nowMs});
    }
    for (int i = 0; i < 4; ++i) {
        const float flag = static_cast<float>(RandomRangeInt(0, 2));
        const float angle = static_cast<float>(RandomRangeInt(0, 360));
        m_heartAuraSparks.push_back({flag, angle});
    }
    m_animPhaseSeed = RandomInt(10);

    // The server answers through the owner's death and respawn animation functions.
    host.SendAction("action|getDRAnimations\n");
    // Both ids start from the stored settings, with 0 for a missing one.
    m_deathAnimId = ReadAvatarAnimationSetting("deathAnim");
    m_respawnAnimId = ReadAvatarAnimationSetting("respawnAnim");
}

// Preview copies and moved-from records pass through here as well, each with its own address.
AvatarRenderData::~AvatarRenderData() { ForgetServedAvatarRecord(this); }

// Declared explicitly because the destructor would otherwise suppress the implicit move. Being
// noexcept, it lets a std::vector move records when it grows. Raw pointers such as m_pNetAvatar
// are copied by a move, so the source still holds its owner afterwards.
AvatarRenderData::AvatarRenderData(AvatarRenderData&& other) noexcept = default;

AvatarRenderData& AvatarRenderData::operator=(AvatarRenderData&& other) noexcept = default;

// The states are shared pointers, so a value changed through the copy's state also changes in the
// original.
AvatarRenderData::AvatarRenderData(const AvatarRenderData& other) = default;

AvatarRenderData AvatarRenderData::CopyForPreview() const { return AvatarRenderData(*this); }

void AvatarRenderData::Reset()
{
    const uint32_t now = GetAvatarHost().GetNowTick();

    m_effectTimerA = 0.0f;
    m_effectTimerB = 0.0f;
    m_hairColor = 0;
    m_wingState = 0;
    m_renderOffset = {};
    m_onBobbingTile = 0;
    m_bodyOffset = {};
    m_danceEndTick = 0;
    m_jumpEffectTimer = 0.0f;
    m_hatSwingAngle = 0.0f;
    m_isSeated = 0;
    m_disguiseActive = 0;
    m_ownerNetId = 0;
    m_inWater = 0;
    m_ownerMoveFlag = 0;
    m_velocity = {};
    m_splashCooldown = 0.0f;
    m_flashEndTick = 0;
    m_seatTimer = 0.0f;
    m_backLegOffset = 0.0f;
    m_backLegTarget = 0.0f;
    m_frontLegOffset = 0.0f;
    m_frontLegTarget = 0.0f;
    m_breathToggle = 0;
    m_backArmAngle = 0.0f;
    m_frontArmAngle = 0.0f;
    m_headBob = {};
    m_faceFrame = 0;
    m_particleAccum = 0.0f;
    m_walkLeadLeg = 0;
    m_animState = kAnimStand;
    m_tickAccum300 = 0.0f;
    m_tickAccum100 = 0.0f;
    m_tickAccum50 = 0.0f;
    m_tickAccum2000 = 0.0f;
    m_facingLeft = 0;
    m_punchEffectId = 0;
    m_lastPunchEffect = 0;
    m_bodySheetVariant = 0;
    m_hatSpinAngle = 0.0f;
    m_hatTiltAngle = 0.0f;
    m_hatBobActive = 0;
    m_instrumentCounter = 0;
    m_alternateShot = 0;
    // From here until an owner is attached, GetClothes(true) answers with m_clothes, which Reset
    // keeps.
    m_pNetAvatar = nullptr;
    m_faceExpression = 0;
    m_suppressPet = 0;
    // The state emitters are not stopped in this method. With the bits cleared, the next
    // UpdateStateEmitters stops those still running, unless the owner's bits have been copied in
    // again by then.
    m_ownerStateFlags = 0;
    m_stateFlags = 0;
    m_stateFlags2 = 0;
    m_faceItemAltFrame = 0;
    m_legsExtended = 0;
    m_pullActive = 0;
    m_vortexActive = 0;
    m_vortexDone = 0;
    m_renderTimerStarted = 0;
    m_launcherPunchActive = 0;
    m_faceFlashUntilTick = 0;
    m_feetEquipPending = 0.0f;
    m_transformAActive = 0;
    m_transformAStartTick = 0;
    m_transformAEndTick = 0;
    m_tileEffectNextTick = 0;
    m_timedSkinColor = 0;
    m_timedSkinColorEndTick = 0;
    m_bounced = 0;
    m_lastPunchTime = 0;
    m_stompUntilTick = 0;
    m_stateObject8418Shown = 0;
    m_stateObject8420Shown = 0;
    m_stateObject8422Shown = 0;
    m_stateObject8424Shown = 0;
    m_idleSinceTick = 0;
    m_dragonTarget = {};

    m_scale = {1.0f, 1.0f};
    m_bodyScale = {1.0f, 1.0f};
    m_armScale = {1.0f, 1.0f};
    m_wingFrame = 3.0f;
    // A random start keeps records reset at the same moment from all sharing one blink phase.
    m_blinkTimer = RandomRangeFloat(0.0f, 1.0f);
    m_battleTeam = 255;
    m_onGround = 1;
    m_flashColor = 0xFFFFFFFF;
    m_walkSpeedRef = 400.0f;
    m_instrumentStartTick = now;
    m_skinColor = kDefaultSkinColor;
    m_transformADuration = 800;
    m_dragonMode = -1;
    m_dragonNextMode = -1;
    // The working fields forget their emitters, so what the items started stops here.
    m_itemEmitters.StopAll();
    ResetItemWorkingFields(now);

    for (ParticleEmitter& emitter : m_clothingParticles)
        emitter.ResetVars();
    // A timer left registered would keep playing footsteps for an avatar that no longer wears them.
    m_pRenderTimer.Release();
}

// Turns owner bits into emitters: a set bit starts its emitter, a cleared bit stops it. The
// position is used only at setup; an emitter already running is not moved here.
void AvatarRenderData::UpdateStateEmitters()
{
    const CL_Vec2<float> position = m_pos + m_renderOffset;

    if ((m_ownerStateFlags & kStateBurstBit) != 0) {
        // The burst is guarded by a flag and not by the emitter's own state, so it starts once
        // each time the bit comes on and does not restart if it ends while the bit stays set.
        // Steam and glow are set up again in that case.
        if (!m_stateEmitterStarted) {
            m_stateEmitters[kStateBurstBit].Setup(kStateBurstEffect, position, 0.0f, false);
            m_stateEmitterStarted = 1;
        }
    } else if (m_stateEmitterStarted) {
        m_stateEmitters[kStateBurstBit].Stop();
        m_stateEmitterStarted = 0;
    }

    if ((m_ownerStateFlags & kStateSteamBit) != 0) {
        const float value = m_teaSoaked ? kTeaSoakedSteamValue : kSteamValue;
        ParticleEmitter& steam = m_stateEmitters[kStateSteamBit];
        // A running emitter only gets the new value, so becoming tea-soaked changes 720 to 200
        // without a restart.
        if (StateEmitterRunsEffect(steam, kStateSteamEffect))
            steam.m_vars.m_value = value;
        else
            steam.Setup(kStateSteamEffect, position, value, false);
    } else {
        // Uses find because indexing the map would create an emitter for an avatar that never had
        // this bit.
        const auto steam = m_stateEmitters.find(kStateSteamBit);
        if (steam != m_stateEmitters.end() && StateEmitterRunsEffect(steam->second, kStateSteamEffect)) {
            steam->second.Stop();
            // The tea-soaked mark ends with the steam, and only when a running steam emitter was
            // actually stopped.
            m_teaSoaked = 0;
        }
    }

    // Each glow bit has its own emitter, so up to four run at once and clearing one bit leaves the
    // others running.
    for (const uint32_t bit : kStateGlowBits) {
        if ((m_ownerStateFlags & bit) != 0) {
            ParticleEmitter& glow = m_stateEmitters[bit];
            if (!StateEmitterRunsEffect(glow, kStateGlowEffect))
                glow.Setup(kStateGlowEffect, position, 0.0f, false);
            continue;
        }
        const auto glow = m_stateEmitters.find(bit);
        if (glow != m_stateEmitters.end() && StateEmitterRunsEffect(glow->second, kStateGlowEffect))
            glow->second.Stop();
    }
}
