/*
 * Runs a timed particle emitter. Update waits out the start delay, calls EmitBurst when the burst
 * timer runs out, and ends in Stop once neither bursts nor lifetime keep the emitter going. Each
 * emitter also holds a registry ref for its identity: copying settings leaves that ref behind,
 * while moving carries it along. A separate table lookup supplies paintball colours by item id.
 */
#include "source/particles/ParticleEmitter.h"

#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/util/RandomUtils.h"
#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleManager.h"

#include <utility>

ParticleEmitter::ParticleEmitter() : m_ref(EmitterRegistry::Register(this))
{
    ResetVars();
}

ParticleEmitter::~ParticleEmitter()
{
    EmitterRegistry::Unregister(m_ref);
}

// The copy registers a ref of its own, so the source keeps its identity.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other) : m_ref(EmitterRegistry::Register(this))
{
    CopySettingsFrom(other);
}

ParticleEmitter::ParticleEmitter(ParticleEmitter&& other) noexcept : m_ref(other.m_ref)
{
    CopySettingsFrom(other);
    EmitterRegistry::Rebind(m_ref, this);
    // The source still runs its destructor, which unregisters m_ref; with a shared ref that would
    // remove the entry now bound to this object.
    other.m_ref = EmitterRegistry::Register(&other);
}

ParticleEmitter& ParticleEmitter::operator=(const ParticleEmitter& other)
{
    if (this != &other)
        CopySettingsFrom(other);
    return *this;
}

ParticleEmitter& ParticleEmitter::operator=(ParticleEmitter&& other) noexcept
{
    if (this == &other)
        return *this;
    CopySettingsFrom(other);
    // The particles of the moved record follow it here; this record's old ones go to the source.
    std::swap(m_ref, other.m_ref);
    // After the swap both refs still point at their former holders, so both need rebinding.
    EmitterRegistry::Rebind(m_ref, this);
    EmitterRegistry::Rebind(other.m_ref, &other);
    return *this;
}

void ParticleEmitter::RenewIdentity() { m_ref = EmitterRegistry::Renew(m_ref, this); }

void ParticleEmitter::CopySettingsFrom(const ParticleEmitter& other)
{
    m_bActive = other.m_bActive;
    m_bPlaySound = other.m_bPlaySound;
    m_vars = other.m_vars;
    m_burstCount = other.m_burstCount;
    m_particleVars = other.m_particleVars;
    m_bVelocityOverride = other.m_bVelocityOverride;
    m_velocityOverride = other.m_velocityOverride;
}

void ParticleEmitter::ResetVars()
{
    ParticleEmitterVars defaults;
    // These four values survive a reset, and therefore Stop as well; the rest of m_vars returns to
    // its defaults.
    defaults.m_targetPos = m_vars.m_targetPos;
    defaults.m_itemID = m_vars.m_itemID;
    defaults.m_velocity = m_vars.m_velocity;
    defaults.m_blendMode = m_vars.m_blendMode;
    m_vars = defaults;
}

void ParticleEmitter::Stop()
{
    m_bActive = false;
    m_burstCount = 0;
    ResetVars();
}

void ParticleEmitter::Update()
{
    if (!m_bActive || m_vars.m_effectType == 0)
        return;
    const ParticleManager* manager = GetWorldParticleManager();
    const float dt = (manager ? manager->GetClock() : GetAppParticleClock()).GetFrameSeconds();

    // With a delay of 0.05 and frames of 0.02, two updates return early; the third reaches -0.01
    // and counts its whole frame as elapsed.
    m_vars.m_startDelay -= dt;
    if (m_vars.m_startDelay > 0.0f)
        return;
    m_vars.m_elapsed += dt;
    m_vars.m_burstTimer -= dt;
    if (m_vars.m_burstTimer <= 0.0f && (!m_vars.m_bCountBursts || m_vars.m_burstsLeft > 0)) {
        EmitBurst();
        m_vars.m_burstsLeft -= 1;
        if (m_vars.m_bRandomInterval)
            m_vars.m_interval = RandomRangeFloat(m_vars.m_intervalMin, m_vars.m_intervalMax);
        // The timer restarts from the full interval and drops any overshoot, with at most one
        // burst per update: an interval of 0.05 at 0.02 per frame fires every third frame.
        m_vars.m_burstTimer = m_vars.m_interval;
    }
    // If m_bTimed is false, the last counted burst and Stop fall in the same update. m_bEndless
    // only waives the lifetime test, so it cannot keep an untimed emitter without bursts alive.
    if (m_vars.m_burstsLeft > 0 || m_vars.m_bTimed) {
        m_vars.m_lifetime -= dt;
        if (m_vars.m_lifetime > 0.0f || m_vars.m_bEndless)
            return;
    }
    Stop();
}

namespace {

struct PaintballColorRow {
    int32_t itemId;
    uint32_t opaque;
    uint32_t transparent;
};

constexpr PaintballColorRow kPaintballColors[] = {
    {3478, 0x171BEFFF, 0x171BEF00}, {3480, 0x27E8FFFF, 0x27E8FF00}, {3482, 0x1EAD42FF, 0x1EAD4200},
    {3484, 0x8BAB1EFF, 0x8BAB1E00}, {3486, 0xFF782DFF, 0xFF782D00}, {3488, 0xFF4BA9FF, 0xFF4BA900},
    {3490, 0x272727FF, 0x27272700}, {3492, 0x00000000, 0xE6FFC100},
};

}  // namespace

uint32_t ParticleEmitter::GetPaintballColor(int32_t itemId, bool transparent)
{
    for (const PaintballColorRow& row : kPaintballColors) {
        if (row.itemId == itemId)
            return transparent ? row.transparent : row.opaque;
    }
    // The id comes from the server, and a burst asks for it once per particle: a line per id and
    // interval, the rest counted.
    static ServerLogLimiter limiter("Paintball colour unknown");
    const ParticleManager* manager = GetWorldParticleManager();
    const uint32_t now = (manager ? manager->GetClock() : GetAppParticleClock()).GetSystemTick();
    // The cast through uint32_t keeps a negative id from sign-extending into the upper half of the
    // key: -1 becomes 0xFFFFFFFF.
    if (limiter.Allow(static_cast<uint64_t>(static_cast<uint32_t>(itemId)), now))
        LogMessage("ParticleEmitter::GetPaintballColor() un-defined color");
    return 0;
}
