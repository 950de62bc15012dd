// ParticleEmitter::EmitBurst: the frame every burst shares, around the catalogue's per-type settings.
#include "source/particles/BurstCatalogue.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/bursts/BurstSettings.h"

namespace {

IBurstCatalogue* g_pBurstCatalogue = nullptr;

}  // namespace

void SetBurstCatalogue(IBurstCatalogue* catalogue)
{
    g_pBurstCatalogue = catalogue;
}

IBurstCatalogue* GetBurstCatalogue()
{
    return g_pBurstCatalogue;
}

void ParticleEmitter::EmitBurst()
{
    ParticleManager* manager = GetWorldParticleManager();
    if (!manager)
        return;
    IBurstCatalogue* catalogue = g_pBurstCatalogue;
    // While its particles are set up, rows that start emitters never take this one's slot over.
    const ParticleEmitter* outerBurst = manager->GetBurstingEmitter();
    manager->SetBurstingEmitter(this);
    // The count is read again before every particle: a type's settings may change it. A particle's
    // settings free no record but its own, so every record below the last one made stays taken and
    // the search for a free one goes on from there.
    int32_t firstMaybeFree = 0;
    for (int32_t i = 0; i < m_vars.m_particlesPerBurst; ++i) {
        m_vars.m_bAlternate = !m_vars.m_bAlternate;
        const int32_t index = manager->CreateParticleV2From(firstMaybeFree, m_vars.m_effectType, m_vars.m_pos.x,
                                                            m_vars.m_pos.y, m_vars.m_value, 0.0f);
        ParticleV2* particle = manager->GetParticleV2(index);
        if (!particle)
            break;
        firstMaybeFree = index;
        // The pool hands the record out reset already, and nothing changed it since: a second reset
        // would write the same values again.
        particle->m_effectType = m_vars.m_effectType;
        particle->m_pos = m_vars.m_pos + m_vars.m_offset;
        particle->m_startColor = m_vars.m_color;
        particle->m_life = 0.0f;
        if (catalogue)
            catalogue->SetUpParticle(*manager, *this, *particle);
        else
            burst::ApplyBurstSettings(*manager, *this, *particle, i);
        if (m_bVelocityOverride)
            particle->m_startVelocity = m_velocityOverride;
    }
    manager->SetBurstingEmitter(outerBurst);
    if (catalogue)
        catalogue->FinishBurst(*manager, *this);
    else
        burst::PlayAfterBurstSound(*manager, *this);
}
