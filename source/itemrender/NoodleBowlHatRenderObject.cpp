/*
 * Draws a bowl hat that steams while its wearer moves and puffs now and then once the wearer has
 * stood still for a while. Update picks the bowl's cell, RenderHat draws it and lays the animated
 * steam over it, and UpdateEffects runs the particle side. The steam emitter and the standing
 * clock are kept per avatar in State, reached through GetState, because the object's own fields
 * hold nothing about a particular wearer's past.
 */
#include "itemrender/NoodleBowlHatRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/RandomUtils.h"

namespace {

constexpr ItemCell kNoodleIdle[] = {{22, 4}};
constexpr ItemCell kNoodleMoving[] = {{23, 4}};
constexpr int32_t kNoodleSteamCells = 7;
constexpr int32_t kNoodleSteamRow = 5;
constexpr uint32_t kNoodlePeriodMs = 100;
constexpr uint32_t kNoodlePuffAfterMs = 2000;
constexpr int32_t kNoodlePuff = 390;
constexpr float kNoodleSteamLift = 45.0f;

}  // namespace

// Init is called here and resolves to this class's version, so the steam sheet is loaded on
// construction.
NoodleBowlHatRenderObject::NoodleBowlHatRenderObject() : GenericAvatarRenderObject(kSlotHat, 11132) { Init(); }

void NoodleBowlHatRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pSteamSurface = LoadItemSheet("game/particles8.hxtex");
    m_framePeriod = kNoodlePeriodMs;
}

std::shared_ptr<NoodleBowlHatRenderObject::State> NoodleBowlHatRenderObject::GetState(AvatarRenderData* d) const
{
    // Created on first use and kept under the item's id. The record is dereferenced at once, so
    // callers check it for null first.
    return d->GetOrCreateState<State>(m_itemId);
}

void NoodleBowlHatRenderObject::Update()
{
    // The base steps first; the cell list and frame are then overwritten with this hat's own.
    GenericAvatarRenderObject::Update();
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (d->m_velocity.Length() != 0.0f)
        m_frames.assign(std::begin(kNoodleMoving), std::end(kNoodleMoving));
    else
        m_frames.assign(std::begin(kNoodleIdle), std::end(kNoodleIdle));
    // Taken after the list is replaced, so the index fits it; with one cell in either list it is
    // the first.
    m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frames.size()));
}

void NoodleBowlHatRenderObject::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    GenericAvatarRenderObject::RenderHat(x, y, item, clothes, facingLeft);
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_velocity.Length() == 0.0f || !m_pSteamSurface)
        return;
    // Seven cells at 100 ms each, a loop of 700 ms.
    const auto column = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, kNoodleSteamCells));
    const float s = facingLeft ? -1.0f : 1.0f;
    DrawItemCell(*this, m_pSteamSurface, {column, kNoodleSteamRow}, {x - 16.0f * m_scale.x * s, y - 32.0f * m_scale.y},
                 {.size = m_scale, .alignment = 1, .color = clothes, .mirror = facingLeft});
}

void NoodleBowlHatRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                              bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    // The pointer returned is a temporary, so this reference relies on the record keeping its own
    // share of the state.
    State& state = *GetState(d);
    if (d->m_velocity.Length() != 0.0f) {
        // Zero means "not standing", so the next stop starts a new wait.
        state.m_stillSinceTick = 0;
        const CL_Vec2<float> at{d->m_pos.x, d->m_pos.y - kNoodleSteamLift};
        particles->SetEmitterActive(state.m_steamEmitter, true, at, EmitterOwnerFor(*d));
        if (ParticleEmitter* steam = particles->GetEmitter(state.m_steamEmitter);
            steam && IsRunningEffect(*steam, state.m_steamEmitter.m_effectType)) {
            steam->m_vars.m_value = d->m_facingLeft ? 180.0f : 0.0f;
            steam->m_vars.m_pos = at;
        }
        return;
    }
    // Standing still stops the steam on every call, whichever ticks are due.
    particles->SetEmitterActive(state.m_steamEmitter, false, {});
    const uint32_t now = ItemClock::Now();
    if (state.m_stillSinceTick == 0)
        state.m_stillSinceTick = now;
    // On the first standing call the difference is 0. A puff needs more than 2000 ms of standing
    // and then comes only on the 300 ms tick.
    if (now - state.m_stillSinceTick <= kNoodlePuffAfterMs || !tick300)
        return;
    CL_Vec2<float> at = d->m_pos;
    const Tile* seat = d->m_isSeated && d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    // A seated avatar is drawn where the seat puts it, so the puff follows the tile; without a
    // tile the avatar's own position stays.
    if (seat)
        at = ComputeTileAnchoredPosition(d->m_rect, d->m_scale, d->m_facingLeft != 0, true,
                                         seat->GetVisibleForeground(), 10.0f, 8.0f, 2.0f, 10.0f);
    // Scattered up to 16 to either side, scaled with the avatar like the height.
    particles->SpawnEffect(kNoodlePuff, at.x + RandomRangeFloat(-16.0f, 16.0f) * d->m_scale.x,
                           at.y - kNoodleSteamLift * d->m_scale.y, 0.0f, 0.0f, 0.0f, d->m_ownerNetId);
}

void NoodleBowlHatRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    // Only the emitter is stopped; the state and its standing clock remain.
    if (d && particles)
        particles->SetEmitterActive(GetState(d)->m_steamEmitter, false, {});
}
