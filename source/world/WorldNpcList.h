// The simple non-player characters of the current world (ghosts, thrown objects, fireballs, a fire
// trail, a pusher, two sprite creatures). The server sends the whole list and single events in
// ZEZU_WORLD_NPC records; the client moves each toward its target, plays its effects and sounds,
// draws it, and reports the local player's punches on it. One list for the whole process, emptied
// when the client leaves a world.
#pragma once

#include "world/WorldNpc.h"

#include "engine/core/CL_Vec2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Single spawns never take the list beyond this many records.
inline constexpr size_t kMaxSpawnedWorldNpcs = 106;

class WorldNpcList {
public:
    WorldNpcList() = default;
    virtual ~WorldNpcList() = default;
    WorldNpcList(const WorldNpcList&) = delete;
    WorldNpcList& operator=(const WorldNpcList&) = delete;

    // Replaces the list with the blob of `size` bytes at `*offset` (u8 count, 30 bytes per NPC). A
    // blob shorter than its count says, or holding a position that is no finite number, is refused
    // with a log line and leaves the list as it was.
    [[nodiscard]] bool Load(const uint8_t* data, size_t size, size_t* offset);
    // The blob Load reads, in the direction of the call at `*offset` of a buffer of `bufferSize`
    // bytes; writing with a null buffer measures it (FieldMover.h). A refused read leaves the list
    // and the offset as they were.
    bool Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write);
    // One event of a ZEZU_WORLD_NPC record (its byte 3).
    void OnNpcMessage(uint8_t message, uint8_t npcID, uint8_t byte1, CL_Vec2<float> position, CL_Vec2<float> target,
                      int32_t state, int32_t timer, float speed);
    // Once a frame; `dt` is the frame time in seconds.
    void Update(float dt);
    void Draw();
    // The local player's punch at a world point; true when an NPC took it (the hit is reported).
    bool TryHitAt(CL_Vec2<float> point);
    void Clear() { m_records.clear(); }

    const std::vector<WorldNpc>& GetRecords() const { return m_records; }
    std::vector<WorldNpc>& GetRecords() { return m_records; }

private:
    WorldNpc* FindFirst(uint8_t npcID);
    void Spawn(uint8_t npcID, uint32_t kind, CL_Vec2<float> position, CL_Vec2<float> target, int32_t state,
               int32_t timer, float speed);
    void Kill(WorldNpc& npc, CL_Vec2<float> position);
    void UpdateOne(WorldNpc& npc, float dt);
    void DrawOne(const WorldNpc& npc);

    std::vector<WorldNpc> m_records;
};

WorldNpcList* GetWorldNpcList();
