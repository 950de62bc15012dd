#include "avatar/TSEDRenderObject.h"

#include "avatar/AvROState.h"
#include "avatar/AvatarRenderData.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr uint32_t kSparkPunchEffect = 167;
constexpr int32_t kSparkEmitter = 466;
const CL_Vec2<int32_t> kSparkCell{2, 13};

// Seconds of frames since the avatar's last spark.
struct TsedSparkState : AvROState {
    float sinceSpark = 0.0f;
};

}  // namespace

void TSEDRenderObject::SpawnTsedPunchSparks(float x, float y, float interval)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_punchEffectId != kSparkPunchEffect || !IsCustomAnimationVisible())
        return;
    const std::shared_ptr<TsedSparkState> state = d->GetOrCreateState<TsedSparkState>(m_itemId);
    if (!state)
        return;
    if (state->sinceSpark < interval) {
        state->sinceSpark += d->m_frameDelta;
        return;
    }
    state->sinceSpark = 0;
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles)
        return;
    if (ParticleEmitter* spark = particles->GetEmitter(particles->StartEmitter(kSparkEmitter, LocalToScreen(x, y), 0, true))) {
        spark->m_vars.m_cell = kSparkCell;
        spark->m_vars.m_targetPos = d->m_targetPos;
    }
}
