// A class's managed emitters as a table. Each row names a handle of the class's per-avatar State
// (an EmitterHandle that starts as {-1, effect type}), when it runs, where it sits and what more its
// emitter is given; RunEmitterRows turns every handle on (started for the owner) or off and places
// it, in table order, and StopEmitterRows turns them all off (the usual OnUnequip). Given the
// object's item id, each running emitter is told it (m_itemID) after its settings. A handle whose
// slot another owner took is restarted when it should run and left alone otherwise (ParticleManager
// checks the handle on every use).
//
//     constexpr EmitterRow<State> kRows[] = {
//         {[](State& s) -> EmitterHandle& { return s.m_trailHandle; }, IsWalking, TrailOffset},
//     };
//     RunEmitterRows(kRows, *d, *state, EmitterOwnerFor(*d));
#pragma once

#include "source/particles/EmitterBindings.h"
#include "source/particles/EmitterHandle.h"
#include "source/particles/ParticleManager.h"

#include "itemrender/kit/ItemEmitters.h"

#include "engine/core/CL_Vec2.h"

#include <cstddef>
#include <cstdint>

class AvatarRenderData;
struct ParticleEmitterVars;

template <typename State>
struct EmitterRow {
    EmitterHandle& (*handle)(State& state);
    // Whether the emitter runs this frame; none: always.
    bool (*runs)(const AvatarRenderData& d, const State& state) = nullptr;
    // Where it sits relative to the avatar (the binding's offset); none: (0, 0).
    CL_Vec2<float> (*offset)(const AvatarRenderData& d, const State& state) = nullptr;
    // Further settings written after the binding; none: the binding alone.
    void (*setUp)(ParticleEmitterVars& vars, const AvatarRenderData& d, const State& state) = nullptr;
};

template <typename State, std::size_t N>
void RunEmitterRows(const EmitterRow<State> (&rows)[N], const AvatarRenderData& d, State& state, EmitterOwner owner,
                    int32_t itemId = 0)
{
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    for (const EmitterRow<State>& row : rows) {
        EmitterHandle& handle = row.handle(state);
        particles->SetEmitterActive(handle, row.runs ? row.runs(d, state) : true, {}, owner);
        particles->ApplyEmitterVars(handle, MakeAvatarEmitterBinding(d, row.offset ? row.offset(d, state)
                                                                                   : CL_Vec2<float>{}));
        if (row.setUp)
            particles->ApplyEmitterVars(handle, [&](ParticleEmitterVars& vars) { row.setUp(vars, d, state); });
        if (itemId != 0)
            particles->ApplyEmitterVars(handle, [itemId](ParticleEmitterVars& vars) { vars.m_itemID = itemId; });
    }
}

template <typename State, std::size_t N>
void StopEmitterRows(const EmitterRow<State> (&rows)[N], State& state)
{
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    for (const EmitterRow<State>& row : rows)
        particles->SetEmitterActive(row.handle(state), false, {});
}
