/*
 * Animates a shirt through six cells and keeps two tracked emitters on the avatar while the
 * matching hat is worn. The emitter handles live in the avatar's data, not in this object, so
 * UpdateEffects and OnUnequip reach the same two through BearEmitters. UpdateEffects repairs or
 * refreshes them on each call, and OnUnequip stops them.
 */
#include "itemrender/PinkBearSuitRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/PetCompanion.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <array>

namespace {

// The columns run 22 to 25 and back to 23, so the loop swings to and fro without showing either
// end twice in a row.
constexpr std::array<ItemCell, 6> kBearShirtCells{{{22, 29}, {23, 29}, {24, 29}, {25, 29}, {24, 29}, {23, 29}}};
constexpr uint16_t kBearHat = 10650;
constexpr std::array<int32_t, 2> kBearEffects{632, 633};

bool BearSuitMoves(const AvatarRenderData& d) { return d.m_velocity.x != 0.0f || d.m_velocity.y != 0.0f; }

// Returns pointers to the avatar's own handles, so callers change the stored ones. The order must
// match kBearEffects: the first handle belongs to 632, the second to 633.
std::array<EmitterHandle*, 2> BearEmitters(AvatarRenderData& d)
{
    return {&d.m_pinkBearSuitData1, &d.m_pinkBearSuitData2};
}

}  // namespace

PinkBearSuitRenderObject::PinkBearSuitRenderObject() : GenericAvatarRenderObject(kSlotShirt, 10648) { Init(); }

void PinkBearSuitRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // This comes after the base Init so that the six cells replace whatever list it left.
    m_frames.assign(kBearShirtCells.begin(), kBearShirtCells.end());
}

void PinkBearSuitRenderObject::RenderShirt(float x, float y, int32_t, uint32_t, uint32_t clothes, bool facingLeft)
{
    if (!m_pAvatarRenderData)
        return;
    m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, kBearShirtCells.size()));
    if (const ItemCell* cell = CellAt(m_frames, static_cast<size_t>(m_frame)))
        DrawItemCell(*this, m_pSurface, *cell, {x, y},
                     {.size = m_scale, .alignment = 2, .color = clothes, .mirror = facingLeft});
}

void PinkBearSuitRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    // The hat is checked on each update, as it can come off while the shirt stays on; the shirt
    // alone has no emitters.
    if (d->GetClothes(true)[kSlotHat] != kBearHat || IsPlainForm(*d)) {
        OnUnequip(d);
        return;
    }
    const std::array<EmitterHandle*, 2> bears = BearEmitters(*d);
    const CL_Vec2<float> at = SeatAnchor(*d, d->m_pos);
    for (size_t i = 0; i < bears.size(); ++i) {
        const int32_t effect = kBearEffects[i];
        ParticleEmitter* emitter = TrackedEmitter(*bears[i], effect);
        if (emitter && IsRunningEffect(*emitter, effect)) {
            // Refreshed every frame, the emitter fades out on its own soon after the hat comes off.
            emitter->m_vars.m_pos = at;
            emitter->m_vars.m_scale = m_scale;
            // The shorter lifetime while moving, 0.5 against 2.0, applies to movement on either
            // axis.
            emitter->m_vars.m_lifetime = BearSuitMoves(*d) ? 0.5f : 2.0f;
        } else if (emitter) {
            // The handle still leads to an emitter but the effect has ended, so the same emitter
            // is set up again rather than a new one taken.
            emitter->Setup(effect, at, 0.0f, false);
        } else {
            // None yet, or the pool gave ours to another owner: a new one of our own.
            KeepTrackedEmitter(*bears[i], effect, EmitterOwnerFor(*d), at, 0.0f);
        }
    }
}

void PinkBearSuitRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    for (EmitterHandle* bear : BearEmitters(*d))
        StopTrackedEmitter(*bear);
}

void PinkBearSuitRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}
