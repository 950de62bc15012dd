// Every particle drawn in the world: fixed pools of 512 legacy particles, 512 ParticleV2 particles
// and 32 emitters, and the shared particle sheet. The world's manager lives as long as the world
// renderer; nothing is allocated after construction (creating a particle or starting an emitter
// reuses a pool slot). The clock, the draw target, the sounds and the avatar drawing are interfaces
// the owner may replace, so tests can pin time and record what is drawn and played. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/particles/EmitterHandle.h"
#include "source/particles/ParticleHandOutIndex.h"
#include "source/particles/ParticleEmitterVars.h"
#include "source/particles/ParticleSheetCache.h"
#include "source/particles/SurfaceFrameDrawer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class IParticleAvatarDrawer;
class IParticleClock;
class IParticleWorld;
class IParticleSounds;
class Particle;
class ParticleEmitter;
class ParticleV2;
class SurfaceAnim;
class WorldRenderer;

class ParticleManager {
public:
    static constexpr int32_t kParticleCount = 512;
    static constexpr int32_t kEmitterCount = 32;

    ParticleManager();
    ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    SurfaceAnim* GetSurface() const { return m_pSheet; }
    // The burst sheets by id.
    ParticleSheetCache& GetSheetCache() { return m_sheetCache; }
    // Null unless 0 <= index < 512.
    Particle* GetParticle(int32_t index);
    // While the emitters burst, a record taken here may change until the next hand-out.
    ParticleV2* GetParticleV2(int32_t index);
    // Null unless 0 <= slot < 32.
    ParticleEmitter* GetEmitter(int32_t slot);
    // The vars of the handle's emitter while the handle is valid, else null.
    ParticleEmitterVars* GetEmitterVars(const EmitterHandle& handle);
    // The slot is 0..31, still in the take the handle was given and running the handle's type
    // (running or not).
    bool IsHandleValid(const EmitterHandle& handle) const;
    // The emitter of a valid handle, else null.
    ParticleEmitter* GetEmitter(const EmitterHandle& handle);
    // The slot is 0..31 and in the take the handle was given: not started, nor stopped by the pool,
    // again since, though the emitter may have ended by itself (its particles live on).
    bool IsTakeCurrent(const EmitterHandle& handle) const;
    // What `slot` holds now: its type and take (an empty handle outside 0..31).
    EmitterHandle GetEmitterHandle(int32_t slot) const;
    // Whom the emitter in `slot` was started for in its current take; nobody for a world effect, for
    // a slot the pool stopped since, or outside 0..31.
    EmitterOwner GetEmitterOwner(int32_t slot) const;

    // The emitter whose burst is being set up (null outside a burst). Starting an emitter never takes
    // its slot over: the rest of the burst must stay its own.
    const ParticleEmitter* GetBurstingEmitter() const { return m_pBurstingEmitter; }
    void SetBurstingEmitter(const ParticleEmitter* emitter) { m_pBurstingEmitter = emitter; }

    // Each returns the slot, or -1 when no slot could be taken: for a world effect, patched (if at
    // all) in the same call. What an avatar starts it starts for its owner (StartOwnedEmitter, or the
    // owner given here), and keeps by its handle.
    int32_t StartEmitter(int32_t effectType, const CL_Vec2<float>& pos, float value, bool playSound);
    int32_t StartEmitterColored(int32_t effectType, const CL_Vec2<float>& pos, float value, bool playSound, float red,
                                float green, float blue, const CL_Vec2<float>& extraOffset, EmitterOwner owner = {});
    // The handle's type in a new take (slot -1 when none could be had), started for `owner`.
    void StartEmitterForHandle(EmitterHandle& handle, EmitterOwner owner = {});
    // StartEmitter for `owner`: the new emitter's handle (slot -1 when none could be had). An emitter
    // started for nobody while a pool emitter bursts is started for that emitter's owner.
    EmitterHandle StartOwnedEmitter(int32_t effectType, const CL_Vec2<float>& pos, float value, bool playSound,
                                    EmitterOwner owner);
    int32_t StartEmitterWithTarget(int32_t effectType, const CL_Vec2<float>& pos, const CL_Vec2<float>& target,
                                   EmitterOwner owner = {});

    // on: starts the handle's type at pos for `owner` unless the handle is valid. off: stops a valid
    // handle's emitter in place and empties the handle.
    void SetEmitterActive(EmitterHandle& handle, bool on, const CL_Vec2<float>& pos, EmitterOwner owner = {});
    void SetEmitterActiveByPredicate(EmitterHandle& handle, std::function<bool()> predicate,
                                     const CL_Vec2<float>& pos, EmitterOwner owner = {});
    // Stops a valid handle's emitter in place (as switching it off does); the handle is emptied either
    // way, so a stopped handle is forgotten.
    void StopEmitter(EmitterHandle& handle);
    // Stops in place every active emitter whose owner (never nobody) `pick` chooses, in the take it
    // was started for that owner.
    void StopOwnedEmitters(const std::function<bool(const EmitterOwner&)>& pick);
    // Calls the setter on a valid handle's vars. An empty setter or predicate does nothing.
    void ApplyEmitterVars(const EmitterHandle& handle, const std::function<void(ParticleEmitterVars&)>& setter);
    // Clears only the running flag of each active emitter the predicate picks.
    void StopEmittersWhere(const std::function<bool(ParticleEmitterVars&)>& predicate);

    // A particle for a burst: the first free slot, else the lowest priority (earliest on ties).
    // Returned reset (type 0); the burst sets the type. -1 only for an empty pool.
    int32_t CreateParticleV2(int32_t effectType, float x, float y, float rotation, float scale, float unused);
    // The same for a caller that knows every record below `firstMaybeFree` is taken (a burst, whose
    // settings free at most the record just made): the first free record is looked for from there,
    // and only a pool without one is searched whole. The record chosen is the one CreateParticleV2
    // would choose.
    int32_t CreateParticleV2From(int32_t firstMaybeFree, int32_t effectType, float x, float y, float rotation,
                                 float scale);
    // Legacy effect `id` at (x, y); the index of its own particle, or -1 (composite ids, a failed
    // chance).
    int32_t SpawnEffect(int32_t id, float x, float y, float angle, float scale, float value, int32_t param);
    // `id` at `at`, aimed at `toward` when it is an aimed effect.
    void SpawnEffectToward(int32_t id, const CL_Vec2<float>& at, const CL_Vec2<float>& toward);
    static bool IsAimedEffect(int32_t id);
    // Moves every legacy particle of type 197 keyed `key`, with its origin.
    void MoveEffectParticles(int32_t key, float dx, float dy);

    void Update();
    void RenderBehind();
    void RenderOverlay();
    void RenderMain();
    void RenderEffectTypeParticles(int32_t effectType);
    void RenderEmitterParticles(int32_t effectType, int32_t emitterSlot);
    // One cell of the shared sheet at a screen position, scaled by the camera's zoom.
    void DrawSheetCell(const CL_Vec2<float>& screenPos, int32_t cellX, int32_t cellY);

    // The clock particles run on (the application's unless replaced). Not owned.
    const IParticleClock& GetClock() const { return *m_pClock; }
    void SetClock(const IParticleClock* clock);
    ISurfaceFrameDrawer& GetFrameDrawer() { return *m_pFrameDrawer; }
    void SetFrameDrawer(ISurfaceFrameDrawer* drawer);
    IParticleAvatarDrawer* GetAvatarDrawer() const { return m_pAvatarDrawer; }
    void SetAvatarDrawer(IParticleAvatarDrawer* drawer) { m_pAvatarDrawer = drawer; }
    // A legacy effect's sound at (x, y).
    void PlayEffectSound(float x, float y, const char* file);
    // Where legacy effects play their sounds (the game logic's unless replaced). Not owned.
    void SetSounds(IParticleSounds* sounds);
    // What legacy particles read of the game (the game's unless replaced). Not owned.
    IParticleWorld& GetWorld() const { return *m_pWorld; }
    void SetWorld(IParticleWorld* world);
    // The "graphic_detail" setting within 0..1 (it comes from a saved file); NaN counts as 0.
    float GetGraphicDetail() const;
    // Logs `line` once while the sheet `fileName` stays missing (every draw would ask again).
    void ReportMissingSheet(const char* fileName, const char* line);
    // Camera for the default draw target and DrawSheetCell.
    void SetView(CL_Vec2<float> worldTopLeft, float zoom, CL_Vec2<float> screenOffset);

private:
    int32_t ChooseEmitterSlot() const;
    // Starts `effectType` in a chosen slot as a new take for `owner`; the slot or -1.
    int32_t TakeEmitterSlot(int32_t effectType, const CL_Vec2<float>& pos, float value, bool playSound,
                            EmitterOwner owner);
    // Stops the emitter of `slot` in place and ends its take.
    void FreeEmitterSlot(int32_t slot);
    bool DrawsInMain(const ParticleV2& particle) const;
    // The avatar-layer particles of a type, of one emitter when one is given.
    void RenderAvatarLayer(int32_t effectType, const ParticleEmitter* onlyEmitter);
    // Legacy slot choice: free, else lowest priority; among the capped ids, the one with least life
    // once 30 live (-1 below that).
    int32_t ChooseLegacySlot() const;
    int32_t ChooseCappedSlot() const;
    bool SpawnCompositeBeforeKeys(int32_t id, float x, float y, float angle, float scale);
    bool SpawnCompositeAfterKeys(int32_t id, float x, float y, float angle, float scale, int32_t param);
    void SpawnRingGroups(int32_t childId, float x, float y);
    template <typename AngleOf, typename ScaleOf>
    void SpawnChildren(int32_t childId, int32_t count, float x, float y, float spread, AngleOf angleOf,
                       ScaleOf scaleOf, float value = 0.0f, int32_t param = 0);

    int32_t m_count = kParticleCount;
    std::unique_ptr<Particle[]> m_pParticles;
    SurfaceAnim* m_pSheet = nullptr;
    ParticleSheetCache m_sheetCache;
    std::unique_ptr<ParticleV2[]> m_pParticlesV2;
    // While the emitters burst, the record each hand-out chooses.
    ParticleHandOutIndex m_handOut;
    std::unique_ptr<ParticleEmitter[]> m_pEmitters;
    // Whom a take of a slot was started for.
    struct EmitterOwnerRecord {
        EmitterOwner owner;
        uint32_t take = 0;
    };
    // The owner record of `slot` while it is the record of the slot's current take, else null.
    const EmitterOwnerRecord* CurrentOwnerRecord(int32_t slot) const;

    // Per emitter slot: the take it is in (unique across managers, 0 before its first start) and
    // whom a take was last started for.
    std::array<uint32_t, kEmitterCount> m_emitterTakes{};
    std::array<EmitterOwnerRecord, kEmitterCount> m_emitterOwners{};
    const IParticleClock* m_pClock = nullptr;
    ISurfaceFrameDrawer* m_pFrameDrawer = nullptr;
    std::unique_ptr<CameraFrameDrawer> m_pCameraDrawer;
    IParticleAvatarDrawer* m_pAvatarDrawer = nullptr;
    IParticleSounds* m_pSounds = nullptr;
    IParticleWorld* m_pWorld = nullptr;
    const ParticleEmitter* m_pBurstingEmitter = nullptr;
    // The sheet whose absence was last logged.
    const char* m_pReportedMissingSheet = nullptr;
    float m_zoom = 1.0f;
    ParticleManager* m_pPreviousManager = nullptr;
    ParticleManager* m_pNextManager = nullptr;
};

// The manager of the world being played (the most recently made one still alive); null outside a
// world. Emitters burst into it and their clocks read its clock.
ParticleManager* GetWorldParticleManager();
// The manager a world renderer owns; null for no renderer.
ParticleManager* GetParticleManager(WorldRenderer* renderer);
