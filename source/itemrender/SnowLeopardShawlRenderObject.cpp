/*
 * Draws the shawl as one cell behind the body and one in front, and runs a stream emitter while
 * the avatar moves. UpdateEffects starts the stream when needed and refreshes its variables each
 * time, so facing and speed changes show without a restart.
 */
#include "itemrender/SnowLeopardShawlRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kShawl = 10438;
constexpr int32_t kShawlStream = 591;
constexpr ItemCell kShawlBackCell{15, 29};
constexpr ItemCell kShawlFrontCell{16, 29};
constexpr float kShawlBendPerSpeed = -8.0f;
constexpr float kShawlMostBend = 30.0f;

}  // namespace

SnowLeopardShawlRenderObject::SnowLeopardShawlRenderObject() : GenericAvatarRenderObject(kSlotBack, kShawl)
{
    GenericAvatarRenderObject::Init();
}

void SnowLeopardShawlRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes,
                                                    bool facingLeft)
{
    if (m_pAvatarRenderData)
        DrawFrame(x, y, item, clothes, facingLeft, kShawlBackCell);
}

void SnowLeopardShawlRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes,
                                                   bool facingLeft)
{
    if (m_pAvatarRenderData)
        DrawBodyLayerItem(x, y, item, clothes, facingLeft, kShawlFrontCell);
}

void SnowLeopardShawlRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                 bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    // The bend runs against the motion: a horizontal speed of 2 gives -16, and anything faster
    // than 3.75 is held at 30 either way.
    const float bend = std::clamp(kShawlBendPerSpeed * d->m_velocity.x, -kShawlMostBend, kShawlMostBend);
    const bool left = d->m_facingLeft != 0;
    const float value = left ? 1.0f : 0.0f;
    ParticleEmitter& stream = GetParticles();
    const float speed = std::hypot(d->m_velocity.x, d->m_velocity.y);
    // Speed counts in both directions, so a straight fall keeps the stream alive although its bend
    // is 0.
    if (speed == 0.0f || IsPlainForm(*d)) {
        OnUnequip(d);
    } else if (!IsRunningEffect(stream, kShawlStream)) {
        // Setup is skipped while this effect is already running, since calling it on each update
        // would start the stream over.
        stream.Setup(kShawlStream, d->m_renderOffset + d->m_pos, value, false);
    }
    // These writes follow Setup so that they apply to a stream begun in this same update.
    stream.m_vars.m_scale = d->m_scale;
    stream.m_vars.m_value = value;
    stream.m_vars.m_offset = {bend, 0.0f};
}

void SnowLeopardShawlRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
