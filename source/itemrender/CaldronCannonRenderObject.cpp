/*
 * Animates a back item in two layers, a barrel behind the avatar and a fixed cell in front of it,
 * and starts an effect once the avatar has stood long enough. Update picks the barrel frame and
 * runs the idle clock, which UpdateEffects then compares with its limit. The clock and the emitter
 * handle are kept per avatar, in the record and in the State attached to it.
 */
#include "itemrender/CaldronCannonRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr ItemCell kCaldronCells[] = {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {21, 2}};
constexpr ItemCell kCaldronFrontCell{5, 6};
constexpr uint32_t kCaldronPeriodMs = 200;
constexpr float kCaldronIdleSeconds = 5.0f;
constexpr int32_t kCaldronIdleEffect = 960;
constexpr int32_t kCaldronSmoke = 958;

}  // namespace

CaldronCannonRenderObject::CaldronCannonRenderObject() : GenericAvatarRenderObject(kSlotBack, 11314) { Init(); }

// The record must not be null. Callers keep a plain reference to the result after the returned
// pointer is gone, so they rely on the record holding its own.
std::shared_ptr<CaldronCannonRenderObject::State> CaldronCannonRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void CaldronCannonRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_frames = CellList(kCaldronCells);
    m_framePeriod = kCaldronPeriodMs;
}

void CaldronCannonRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The period divides both times below, so it must not be 0.
    const uint32_t period = NonZeroPeriod(m_framePeriod);
    // A punch jumps between cells 4 and 0: at 250 ms, 250 / 200 = 1 is odd and gives cell 0, at
    // 450 ms the result 2 gives cell 4. The idle clock is neither advanced nor reset meanwhile.
    if (d->m_animState == kAnimPunch) {
        m_frame = (d->m_punchTime / period) % 2 == 1 ? 0 : 4;
    } else {
        m_frame = static_cast<int32_t>(ItemClock::Now() / period % 4);
        if (d->m_animState == kAnimStand)
            d->m_caldronCannonValue += ItemClock::DeltaSeconds();
        else
            d->m_caldronCannonValue = 0.0f;
    }
    GenericAvatarRenderObject::Update();
}

void CaldronCannonRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const float f = facingLeft ? 1.0f : 0.0f;
    // A negative frame would turn into a huge index when cast, so it is raised to 0 first.
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(std::max(m_frame, 0))))
        DrawFrame(x - (8.0f - 16.0f * f) * m_scale.x, y - 8.0f * m_scale.y, item, clothes, facingLeft, *cell);
    if (ParticleManager* particles = ItemParticles()) {
        particles->RenderEffectTypeParticles(kCaldronIdleEffect);
        particles->RenderEffectTypeParticles(kCaldronSmoke);
    }
}

void CaldronCannonRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    DrawFrame(x, y, item, clothes, facingLeft, kCaldronFrontCell);
}

void CaldronCannonRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                              bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    ParticleManager* particles = ItemParticles();
    if (!d || !particles || d->m_caldronCannonValue < kCaldronIdleSeconds)
        return;
    State& state = *GetState(d);
    const float f = d->m_facingLeft ? 1.0f : 0.0f;
    // The same 8-unit shift as the barrel's. With a rect from 100 to 132, scale 1 and no body
    // offset, x is 116 - 8 = 108 facing right and 124 facing left.
    const CL_Vec2<float> at{(d->m_rect.left + d->m_rect.right) / 2.0f - (8.0f - 16.0f * f) * d->m_scale.x +
                                d->m_bodyScale.x * d->m_bodyDrawOffset.x,
                            d->m_rect.bottom - 38.0f * d->m_scale.y + d->m_bodyScale.y * d->m_bodyDrawOffset.y};
    particles->SetEmitterActive(state.m_idleEffectHandle, true, at, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_idleEffectHandle, [](ParticleEmitterVars& vars) { vars.m_interval = 0.25f; });
}
