/*
 * Keeps three pools, legacy particles, ParticleV2 records and emitters, and links the live
 * managers in a list whose newest member serves the world. Update advances the particles first and
 * then ticks the emitters, whose bursts take a free ParticleV2 record or replace one of the lowest
 * priority. Emitter slots are reused, so each take gets a new number, and a handle works only
 * while its slot, take and effect type all match. The render passes sort particles by type and
 * flags into behind, main, overlay and avatar layers, so the caller can draw other things between
 * them.
 */
#include "source/particles/ParticleManager.h"

#include "engine/core/Log.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleClock.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleSheets.h"
#include "source/particles/ParticleSounds.h"
#include "source/particles/ParticleV2.h"
#include "source/particles/ParticleWorld.h"
#include "source/particles/SurfaceFrameDrawer.h"
#include "source/world/WorldRenderer.h"

#include <algorithm>
#include <functional>

namespace {

// The live managers, oldest first; the newest is the world's.
ParticleManager* g_pNewestParticleManager = nullptr;

// The last take given to an emitter slot of any manager: a handle of one manager never matches a
// take of another.
uint32_t g_lastEmitterTake = 0;

// The slot search starts from this bound and compares with a strict less-than, so a busy emitter
// of priority 9999 or more is not given up for a new one.
constexpr int32_t kEmitterPriorityBound = 9999;
constexpr int32_t kParticleV2PriorityBound = 9999;
// The index has its size fixed at compile time. With a smaller pool it would read past the
// records, with a larger one it would overlook some.
static_assert(ParticleManager::kParticleCount == ParticleHandOutIndex::kRecordCount);

// RenderMain leaves out the types named here and in IsOverlayLegacyType, so a legacy particle is
// drawn in one of the three passes only. A type added to either list moves out of the main pass by
// itself.
bool IsBehindLegacyType(int32_t type)
{
    return type == 234 || type == 267;
}

bool IsOverlayLegacyType(int32_t type)
{
    return type == 111 || type == 127 || type == 302;
}

}  // namespace

// Null while no manager is alive; ParticleEmitter::Setup relies on that to tell that it runs
// outside a world.
ParticleManager* GetWorldParticleManager()
{
    return g_pNewestParticleManager;
}

ParticleManager* GetParticleManager(WorldRenderer* renderer)
{
    return renderer ? renderer->GetParticleManager() : nullptr;
}

ParticleManager::ParticleManager()
    : m_pParticles(std::make_unique<Particle[]>(kParticleCount)),
      m_pSheet(LoadParticleSheet(kSharedParticleSheet, 32, 32)),
      m_pParticlesV2(std::make_unique<ParticleV2[]>(kParticleCount)),
      m_pEmitters(std::make_unique<ParticleEmitter[]>(kEmitterCount)),
      m_pClock(&GetAppParticleClock()),
      m_pCameraDrawer(std::make_unique<CameraFrameDrawer>()),
      m_pSounds(&GetGameParticleSounds()),
      m_pWorld(&GetGameParticleWorld())
{
    // The camera drawer is owned here and is the fallback whenever SetFrameDrawer is given null.
    m_pFrameDrawer = m_pCameraDrawer.get();
    if (m_pSheet)
        m_pSheet->SetBlendingMode(Surface::kBlendPremultipliedAlpha);
    // The older manager is remembered before this one takes its place, so that the destructor can
    // hand the world back to it.
    m_pPreviousManager = g_pNewestParticleManager;
    if (m_pPreviousManager)
        m_pPreviousManager->m_pNextManager = this;
    g_pNewestParticleManager = this;
}

// Managers may go in any order. With A, B and C created in turn, destroying B joins A and C and
// leaves C the newest; destroying C then makes A the newest again.
ParticleManager::~ParticleManager()
{
    if (m_pPreviousManager)
        m_pPreviousManager->m_pNextManager = m_pNextManager;
    if (m_pNextManager)
        m_pNextManager->m_pPreviousManager = m_pPreviousManager;
    if (g_pNewestParticleManager == this)
        g_pNewestParticleManager = m_pPreviousManager;
}

Particle* ParticleManager::GetParticle(int32_t index)
{
    return index >= 0 && index < m_count ? &m_pParticles[static_cast<size_t>(index)] : nullptr;
}

// The caller gets a pointer it can write through, so the record is marked and the hand-out index
// reads its key again before the next choice. Code that changes a record during the emitter phase
// has to fetch it here for each round of changes.
ParticleV2* ParticleManager::GetParticleV2(int32_t index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    m_handOut.MarkChanging(index);
    return &m_pParticlesV2[static_cast<size_t>(index)];
}

ParticleEmitter* ParticleManager::GetEmitter(int32_t slot)
{
    // As an unsigned number a negative slot becomes huge (-1 is 4294967295), so one comparison
    // rejects both ends of the range. The -1 of a failed start therefore gives null here.
    return static_cast<uint32_t>(slot) < kEmitterCount ? &m_pEmitters[static_cast<size_t>(slot)] : nullptr;
}

// Take 0 never matches, not even a slot whose own take is still 0, so a handle that was never
// started is not current.
bool ParticleManager::IsTakeCurrent(const EmitterHandle& handle) const
{
    return static_cast<uint32_t>(handle.m_slot) < kEmitterCount && handle.m_take != 0 &&
           m_emitterTakes[static_cast<size_t>(handle.m_slot)] == handle.m_take;
}

// The type is compared as well because an emitter can stop or be set up again without a new take.
// Once its type differs from the handle's, for instance 0 after a stop, the handle no longer
// reaches it.
bool ParticleManager::IsHandleValid(const EmitterHandle& handle) const
{
    return IsTakeCurrent(handle) &&
           m_pEmitters[static_cast<size_t>(handle.m_slot)].m_vars.m_effectType == handle.m_effectType;
}

ParticleEmitter* ParticleManager::GetEmitter(const EmitterHandle& handle)
{
    return IsHandleValid(handle) ? &m_pEmitters[static_cast<size_t>(handle.m_slot)] : nullptr;
}

EmitterHandle ParticleManager::GetEmitterHandle(int32_t slot) const
{
    if (static_cast<uint32_t>(slot) >= kEmitterCount)
        return {};
    const size_t index = static_cast<size_t>(slot);
    return {slot, m_pEmitters[index].m_vars.m_effectType, m_emitterTakes[index]};
}

// An owner record counts only while its take equals the slot's. FreeEmitterSlot changes the slot's
// take alone, which is enough to make the old record void without clearing it.
const ParticleManager::EmitterOwnerRecord* ParticleManager::CurrentOwnerRecord(int32_t slot) const
{
    if (static_cast<uint32_t>(slot) >= kEmitterCount)
        return nullptr;
    const size_t index = static_cast<size_t>(slot);
    return m_emitterOwners[index].take == m_emitterTakes[index] ? &m_emitterOwners[index] : nullptr;
}

EmitterOwner ParticleManager::GetEmitterOwner(int32_t slot) const
{
    const EmitterOwnerRecord* record = CurrentOwnerRecord(slot);
    return record ? record->owner : EmitterOwner{};
}

ParticleEmitterVars* ParticleManager::GetEmitterVars(const EmitterHandle& handle)
{
    return IsHandleValid(handle) ? m_pEmitters[static_cast<size_t>(handle.m_slot)].GetVars() : nullptr;
}

// The first idle slot wins, else the busy one of lowest priority, the earlier on a tie: with all
// slots busy at priorities 3, 1, 1, 2 and so on upwards, slot 1 is chosen. Returns -1 if no slot
// may be taken.
int32_t ParticleManager::ChooseEmitterSlot() const
{
    int32_t lowestSlot = -1;
    int32_t lowestPriority = kEmitterPriorityBound;
    for (int32_t slot = 0; slot < kEmitterCount; ++slot) {
        const ParticleEmitter& emitter = m_pEmitters[static_cast<size_t>(slot)];
        // A burst can itself start emitters. Taking the slot of the emitter that is bursting would
        // reset its settings in the middle of its own burst.
        if (&emitter == m_pBurstingEmitter)
            continue;
        if (!emitter.m_bActive)
            return slot;
        if (emitter.m_vars.m_priority < lowestPriority) {
            lowestPriority = emitter.m_vars.m_priority;
            lowestSlot = slot;
        }
    }
    return lowestSlot;
}

int32_t ParticleManager::TakeEmitterSlot(int32_t effectType, const CL_Vec2<float>& pos, float value, bool playSound,
                                         EmitterOwner owner)
{
    // Type 0 never bursts and would hold its slot until someone stops it.
    if (effectType == 0)
        return -1;
    const int32_t slot = ChooseEmitterSlot();
    if (slot < 0)
        return -1;
    // What a pool emitter's burst starts belongs to that emitter's owner: it stops with it.
    const ParticleEmitter* pool = m_pEmitters.get();
    // The bursting emitter may be one an avatar holds by value, outside the pool array. Plain `<`
    // on pointers into different arrays has no specified result, while std::less gives a total
    // order, so the range test is well defined. An emitter outside the pool passes on no owner.
    const std::less<const ParticleEmitter*> before;
    if (owner.m_wearer == 0 && m_pBurstingEmitter && !before(m_pBurstingEmitter, pool) &&
        before(m_pBurstingEmitter, pool + kEmitterCount))
        owner = GetEmitterOwner(static_cast<int32_t>(m_pBurstingEmitter - pool));
    const size_t index = static_cast<size_t>(slot);
    // Slot and owner record get the same new take, which ends every older handle to the slot. The
    // identity is renewed before Setup, so the particles of the previous take are unlinked and do
    // not pick up the new settings.
    g_lastEmitterTake = NextNonZeroCount(g_lastEmitterTake);
    m_emitterTakes[index] = g_lastEmitterTake;
    m_emitterOwners[index] = {owner, g_lastEmitterTake};
    m_pEmitters[index].RenewIdentity();
    m_pEmitters[index].Setup(effectType, pos, value, playSound);
    return slot;
}

// The slot must be in range; it is not checked here. Callers pass a slot from a valid handle or
// from a loop over the pool.
void ParticleManager::FreeEmitterSlot(int32_t slot)
{
    const size_t index = static_cast<size_t>(slot);
    m_pEmitters[index].Stop();
    m_pEmitters[index].RenewIdentity();
    // A new take that nobody was started for: the slot's old owner record no longer names it.
    g_lastEmitterTake = NextNonZeroCount(g_lastEmitterTake);
    m_emitterTakes[index] = g_lastEmitterTake;
}

int32_t ParticleManager::StartEmitter(int32_t effectType, const CL_Vec2<float>& pos, float value, bool playSound)
{
    return TakeEmitterSlot(effectType, pos, value, playSound, {});
}

// When no slot is free to take, the handle returned is made from the type alone. It is not valid,
// but a later SetEmitterActive can use it to try the start again.
EmitterHandle ParticleManager::StartOwnedEmitter(int32_t effectType, const CL_Vec2<float>& pos, float value,
                                                 bool playSound, EmitterOwner owner)
{
    const int32_t slot = TakeEmitterSlot(effectType, pos, value, playSound, owner);
    return slot >= 0 ? GetEmitterHandle(slot) : MakeEmitterHandle(effectType);
}

int32_t ParticleManager::StartEmitterColored(int32_t effectType, const CL_Vec2<float>& pos, float value,
                                             bool playSound, float red, float green, float blue,
                                             const CL_Vec2<float>& extraOffset, EmitterOwner owner)
{
    const int32_t slot = TakeEmitterSlot(effectType, pos, value, playSound, owner);
    // These writes follow the start because Setup puts the preset's offset and colour in place.
    // The extra offset adds to the preset's, while the colour replaces it; components come as 0 to
    // 255 and are stored as 0 to 1, so 51 becomes 0.2.
    if (ParticleEmitter* emitter = GetEmitter(slot)) {
        emitter->m_vars.m_offset += extraOffset;
        emitter->m_vars.m_color = {red / 255.0f, green / 255.0f, blue / 255.0f};
    }
    return slot;
}

// The handle supplies the type and is then overwritten. An emitter it already referred to is not
// stopped and keeps running without this handle.
void ParticleManager::StartEmitterForHandle(EmitterHandle& handle, EmitterOwner owner)
{
    handle = StartOwnedEmitter(handle.m_effectType, {0.0f, 0.0f}, 0.0f, false, owner);
}

int32_t ParticleManager::StartEmitterWithTarget(int32_t effectType, const CL_Vec2<float>& pos,
                                                const CL_Vec2<float>& target, EmitterOwner owner)
{
    const int32_t slot = TakeEmitterSlot(effectType, pos, 0.0f, false, owner);
    // A reset keeps m_targetPos, so a reused slot still holds the target of its last user until
    // this line writes the new one.
    if (ParticleEmitter* emitter = GetEmitter(slot))
        emitter->m_vars.m_targetPos = target;
    return slot;
}

// Can be called each frame with the wanted state. While the emitter runs, switching it on again
// changes nothing, so `pos` counts only at the start and does not move it. Switching off through a
// handle that is no longer valid leaves the slot's present user alone.
void ParticleManager::SetEmitterActive(EmitterHandle& handle, bool on, const CL_Vec2<float>& pos, EmitterOwner owner)
{
    if (!on) {
        if (IsHandleValid(handle))
            StopEmitter(handle);
        return;
    }
    if (!IsHandleValid(handle))
        handle = StartOwnedEmitter(handle.m_effectType, pos, 0.0f, false, owner);
}

// An empty predicate is not the same as one that returns false: it leaves the emitter as it is,
// neither started nor stopped.
void ParticleManager::SetEmitterActiveByPredicate(EmitterHandle& handle, std::function<bool()> predicate,
                                                  const CL_Vec2<float>& pos, EmitterOwner owner)
{
    if (predicate)
        SetEmitterActive(handle, predicate(), pos, owner);
}

void ParticleManager::StopEmitter(EmitterHandle& handle)
{
    if (IsHandleValid(handle))
        FreeEmitterSlot(handle.m_slot);
    // The handle is cleared even if it was already out of date, but keeps its type so that the
    // effect can be started from it again.
    handle = MakeEmitterHandle(handle.m_effectType);
}

void ParticleManager::StopOwnedEmitters(const std::function<bool(const EmitterOwner&)>& pick)
{
    if (!pick)
        return;
    for (int32_t slot = 0; slot < kEmitterCount; ++slot) {
        const EmitterOwnerRecord* record = CurrentOwnerRecord(slot);
        // Wearer 0 stands for no owner, so unowned emitters are never offered to `pick`. Freeing
        // inside the loop is fine, as it alters only the slot just examined.
        if (record && record->owner.m_wearer != 0 && m_pEmitters[static_cast<size_t>(slot)].m_bActive &&
            pick(record->owner))
            FreeEmitterSlot(slot);
    }
}

// The setter works on the live settings, and nothing happens for an outdated handle. A setter that
// changes m_effectType makes the handle it came through invalid, since the type is part of the
// match.
void ParticleManager::ApplyEmitterVars(const EmitterHandle& handle,
                                       const std::function<void(ParticleEmitterVars&)>& setter)
{
    if (setter && IsHandleValid(handle))
        setter(m_pEmitters[static_cast<size_t>(handle.m_slot)].m_vars);
}

void ParticleManager::StopEmittersWhere(const std::function<bool(ParticleEmitterVars&)>& predicate)
{
    if (!predicate)
        return;
    for (int32_t slot = 0; slot < kEmitterCount; ++slot) {
        ParticleEmitter& emitter = m_pEmitters[static_cast<size_t>(slot)];
        // Only the flag is cleared, unlike in FreeEmitterSlot: type, take and identity stay, so
        // handles remain valid and existing particles stay linked until the slot is taken again.
        if (emitter.m_bActive && predicate(emitter.m_vars))
            emitter.m_bActive = false;
    }
}

// Returns the index of the record used, or -1 if there is no pool. A full pool does not refuse:
// the first particle of the lowest priority is overwritten. Both paths below follow the same rule,
// the index during the emitter phase and a plain search at other times.
int32_t ParticleManager::CreateParticleV2(int32_t effectType, float x, float y, float rotation, float scale,
                                          float /*unused*/)
{
    if (m_count <= 0)
        return -1;
    if (m_handOut.IsActive()) {
        const int32_t handedOut = m_handOut.Choose();
        m_pParticlesV2[static_cast<size_t>(handedOut)].Init(effectType, x, y, rotation, scale);
        // Init has already changed the record and the caller often goes on to set its fields,
        // priority included. Marking it makes the next Choose read the key after those writes.
        m_handOut.MarkChanging(handedOut);
        return handedOut;
    }
    int32_t chosen = -1;
    int32_t lowestPriority = kParticleV2PriorityBound;
    for (int32_t i = 0; i < m_count; ++i) {
        const ParticleV2& particle = m_pParticlesV2[static_cast<size_t>(i)];
        if (particle.m_effectType == 0) {
            chosen = i;
            break;
        }
        // The strict comparison keeps the earlier record on a tie, as the index does by preferring
        // the left child.
        if (particle.m_priority < lowestPriority) {
            lowestPriority = particle.m_priority;
            chosen = i;
        }
    }
    m_pParticlesV2[static_cast<size_t>(chosen)].Init(effectType, x, y, rotation, scale);
    return chosen;
}

// `firstMaybeFree` is a hint from a caller that knows the records below it to be in use. A free
// record from there on is taken without looking lower, so with a wrong hint the choice can differ
// from CreateParticleV2's, though it is still a free record.
int32_t ParticleManager::CreateParticleV2From(int32_t firstMaybeFree, int32_t effectType, float x, float y,
                                              float rotation, float scale)
{
    // One pass over the pool: from the start that is CreateParticleV2's own search; from further on,
    // the lowest priority there is kept while a free record is looked for, so a full pool (every
    // burst's particles once the pool is busy) is read once, not twice, and the records below
    // `first` are then searched as CreateParticleV2 would search them.
    const int32_t first = std::clamp(firstMaybeFree, 0, std::max(m_count, 0));
    if (first == 0 || m_handOut.IsActive())
        return CreateParticleV2(effectType, x, y, rotation, scale, 0.0f);
    int32_t lowestAbove = -1;
    int32_t lowestAbovePriority = kParticleV2PriorityBound;
    for (int32_t i = first; i < m_count; ++i) {
        ParticleV2& particle = m_pParticlesV2[static_cast<size_t>(i)];
        if (particle.m_effectType == 0) {
            particle.Init(effectType, x, y, rotation, scale);
            return i;
        }
        if (particle.m_priority < lowestAbovePriority) {
            lowestAbovePriority = particle.m_priority;
            lowestAbove = i;
        }
    }
    int32_t chosen = -1;
    int32_t lowestPriority = kParticleV2PriorityBound;
    for (int32_t i = 0; i < first; ++i) {
        const ParticleV2& particle = m_pParticlesV2[static_cast<size_t>(i)];
        if (particle.m_effectType == 0) {
            chosen = i;
            // A free record beats any replacement. Without this, a candidate above with priority 1
            // would win the comparison below against a lowest priority of, say, 3 and overwrite a
            // live particle.
            lowestAbove = -1;
            break;
        }
        if (particle.m_priority < lowestPriority) {
            lowestPriority = particle.m_priority;
            chosen = i;
        }
    }
    // Ties go to the earlier record.
    if (lowestAbove >= 0 && lowestAbovePriority < lowestPriority)
        chosen = lowestAbove;
    m_pParticlesV2[static_cast<size_t>(chosen)].Init(effectType, x, y, rotation, scale);
    return chosen;
}

void ParticleManager::MoveEffectParticles(int32_t key, float dx, float dy)
{
    for (int32_t i = 0; i < m_count; ++i) {
        Particle& particle = m_pParticles[static_cast<size_t>(i)];
        // Only legacy type 197 carries a key in m_param that is meant here; other types are left
        // alone even if their value happens to be equal.
        if (particle.m_type != 197 || particle.m_param != key)
            continue;
        particle.m_x += dx;
        particle.m_y += dy;
        // The origin moves by the same amount as the position, so the particle's distance from its
        // origin stays what it was.
        particle.m_originX += dx;
        particle.m_originY += dy;
    }
}

// Particles go before emitters, so those an emitter bursts in this frame get their first update in
// the next one.
void ParticleManager::Update()
{
    for (int32_t i = 0; i < m_count; ++i) {
        Particle& legacy = m_pParticles[static_cast<size_t>(i)];
        if (legacy.m_type != 0)
            legacy.Update(*this);
        ParticleV2& particle = m_pParticlesV2[static_cast<size_t>(i)];
        if (particle.m_effectType != 0)
            particle.Update(*this);
    }
    // From here on the records change only as the pool hands them out and as GetParticleV2 gives
    // them, which the index follows.
    m_handOut.Begin(m_pParticlesV2.get());
    for (int32_t slot = 0; slot < kEmitterCount; ++slot) {
        ParticleEmitter& emitter = m_pEmitters[static_cast<size_t>(slot)];
        if (emitter.m_bActive)
            emitter.Update();
    }
    // Outside the emitter phase records change without the index being told. Ending it sends later
    // CreateParticleV2 calls back to the plain search.
    m_handOut.End();
}

void ParticleManager::RenderBehind()
{
    for (int32_t i = 0; i < m_count; ++i) {
        Particle& legacy = m_pParticles[static_cast<size_t>(i)];
        if (IsBehindLegacyType(legacy.m_type))
            legacy.Render(*this, m_pSheet);
        ParticleV2& particle = m_pParticlesV2[static_cast<size_t>(i)];
        // Only m_bBehind is asked for, not m_bAvatarLayer: a particle with both flags is drawn
        // here, and RenderAvatarLayer skips it.
        if (particle.m_effectType != 0 && particle.m_life > 0.0f && particle.m_bBehind)
            particle.Draw(*this, m_pSheet);
    }
}

void ParticleManager::RenderOverlay()
{
    for (int32_t i = 0; i < m_count; ++i) {
        Particle& legacy = m_pParticles[static_cast<size_t>(i)];
        if (IsOverlayLegacyType(legacy.m_type))
            legacy.Render(*this, m_pSheet);
    }
}

bool ParticleManager::DrawsInMain(const ParticleV2& particle) const
{
    return particle.m_effectType != 0 && particle.m_life > 0.0f && !particle.m_bBehind && !particle.m_bAvatarLayer;
}

// Legacy and ParticleV2 records of the same index are drawn in turn, so the index decides what
// overlaps what, not the age of a particle.
void ParticleManager::RenderMain()
{
    for (int32_t i = 0; i < m_count; ++i) {
        Particle& legacy = m_pParticles[static_cast<size_t>(i)];
        if (legacy.m_type != 0 && !IsBehindLegacyType(legacy.m_type) && !IsOverlayLegacyType(legacy.m_type))
            legacy.Render(*this, m_pSheet);
        ParticleV2& particle = m_pParticlesV2[static_cast<size_t>(i)];
        if (DrawsInMain(particle))
            particle.Draw(*this, m_pSheet);
    }
}

void ParticleManager::RenderEffectTypeParticles(int32_t effectType)
{
    RenderAvatarLayer(effectType, nullptr);
}

void ParticleManager::RenderEmitterParticles(int32_t effectType, int32_t emitterSlot)
{
    // A slot out of range has to draw nothing. Passing its null on would mean particles of any
    // emitter to RenderAvatarLayer.
    if (const ParticleEmitter* emitter = GetEmitter(emitterSlot))
        RenderAvatarLayer(effectType, emitter);
}

void ParticleManager::RenderAvatarLayer(int32_t effectType, const ParticleEmitter* onlyEmitter)
{
    for (int32_t i = 0; i < m_count; ++i) {
        ParticleV2& particle = m_pParticlesV2[static_cast<size_t>(i)];
        if (particle.m_effectType != effectType || particle.m_life <= 0.0f || !particle.m_bAvatarLayer ||
            particle.m_bBehind)
            continue;
        // The comparison is by identity, not by slot, so particles left from an earlier take of
        // the same slot are not drawn with the new emitter.
        if (onlyEmitter && particle.m_emitter != onlyEmitter->GetRef())
            continue;
        particle.Draw(*this, m_pSheet);
    }
}

void ParticleManager::DrawSheetCell(const CL_Vec2<float>& screenPos, int32_t cellX, int32_t cellY)
{
    // Batched like the tile drawing it marks, so it lands in the same flush as the tiles around it.
    if (m_pSheet)
        m_pSheet->BlitScaledAnim(screenPos.x, screenPos.y, cellX, cellY, {m_zoom, m_zoom}, kAlignTopLeft, kColorWhite,
                                 0.0f, {}, false, false, &g_globalBatcher);
}

// Null brings back the game's own clock, so m_pClock always points to something. SetSounds and
// SetWorld keep the same rule, and GetGraphicDetail counts on it by using m_pWorld unchecked.
void ParticleManager::SetClock(const IParticleClock* clock)
{
    m_pClock = clock ? clock : &GetAppParticleClock();
}

void ParticleManager::SetSounds(IParticleSounds* sounds)
{
    m_pSounds = sounds ? sounds : &GetGameParticleSounds();
}

void ParticleManager::SetWorld(IParticleWorld* world)
{
    m_pWorld = world ? world : &GetGameParticleWorld();
}

float ParticleManager::GetGraphicDetail() const
{
    const float detail = m_pWorld->GetGraphicDetail();
    // The result lies in 0 to 1: 1.5 gives 1 and -0.2 gives 0. A NaN fails the comparison and
    // gives 0 too.
    return detail > 0.0f ? std::min(detail, 1.0f) : 0.0f;
}

void ParticleManager::ReportMissingSheet(const char* fileName, const char* line)
{
    // Names are compared by address, and only the latest is remembered. Repeats with the same
    // pointer are silent, but two files reported in turn are logged each time.
    if (m_pReportedMissingSheet == fileName)
        return;
    m_pReportedMissingSheet = fileName;
    LogMessage("%s", line);
}

void ParticleManager::SetFrameDrawer(ISurfaceFrameDrawer* drawer)
{
    m_pFrameDrawer = drawer ? drawer : m_pCameraDrawer.get();
}

// The view goes to the camera drawer even while another drawer is set, so it is up to date when
// that one is removed. The zoom is also kept here because DrawSheetCell scales by it directly.
void ParticleManager::SetView(CL_Vec2<float> worldTopLeft, float zoom, CL_Vec2<float> screenOffset)
{
    m_zoom = zoom;
    m_pCameraDrawer->SetView(worldTopLeft, zoom, screenOffset);
}
