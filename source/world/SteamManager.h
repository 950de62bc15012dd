// Steam pulses travelling through a world's steam pipes: the server reports that a steam source
// fired, and the client walks the pulse one tile every 100 ms through the neighbouring steam tiles,
// puffing on each. Valves hold pulses, bends and one-way pieces steer them, splitters send a group
// out through their exits, and a steam note tile plays its note as a pulse passes. A fixed pool of
// 50 pulses and at most ten steps caught up per update bound the work of a frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class IWorldView;
class Tile;
class World;
class WorldTileMap;

struct SteamPulse {
    int32_t x = 0;
    int32_t y = 0;
    // 0 right, 1 down, 2 left, 3 up.
    uint8_t direction = 0;
    // Moves left; 0 marks a free slot.
    uint8_t life = 0;
    // Steps the pulse still waits on its tile; 0 when it is not waiting.
    uint8_t wait = 0;
    uint8_t spare = 0;
};

class SteamManager {
public:
    static constexpr int32_t kPulseCount = 50;

    // Puffs go to `effects` (the world renderer's particles); null puffs nowhere.
    explicit SteamManager(IWorldView* effects);
    virtual ~SteamManager() = default;
    SteamManager(const SteamManager&) = delete;
    SteamManager& operator=(const SteamManager&) = delete;

    // Starts a pulse at tile (x, y) heading `direction`; with every slot busy the weakest is replaced.
    void AddPulse(int32_t x, int32_t y, uint8_t direction);
    // Ends the pulse that waits on the tile at its next step.
    void MarkStop(Tile* tile);
    // Runs the steps due since the last update, ten at most.
    void Update(World* world);

    const std::array<SteamPulse, kPulseCount>& GetPulses() const { return m_pulses; }

private:
    void Step(WorldTileMap& map, uint32_t now);
    void StepPulse(WorldTileMap& map, SteamPulse& pulse, uint32_t now);
    // The pulse waits on the splitter until enough pulses wait there for its open exits and the
    // splitter is switched on; then they leave one per exit.
    void HoldOnSplitter(SteamPulse& pulse, Tile& splitter, const bool open[4], int32_t openCount);

    IWorldView* m_pEffects = nullptr;
    uint32_t m_lastStepTime = 0;
    std::array<SteamPulse, kPulseCount> m_pulses{};
};

// The sound file a steam note tile plays for its extra's instrument and value; empty for an
// instrument without a sound.
std::string GetSteamNoteFile(int32_t instrument, int32_t value);
