// The death animation and respawn animation objects by id (1 to 3 each), built together on first
// use and owned here until DestroyDeathRespawnRenderRegistry.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

class DeathRender;
class RespawnRender;

class DeathRespawnRenderRegistry {
public:
    DeathRespawnRenderRegistry();
    ~DeathRespawnRenderRegistry();
    DeathRespawnRenderRegistry(const DeathRespawnRenderRegistry&) = delete;
    DeathRespawnRenderRegistry& operator=(const DeathRespawnRenderRegistry&) = delete;

    // The animation of `id`; null for 0 and for any id without one (nothing is created).
    DeathRender* Get(int32_t id) const;
    RespawnRender* GetRespawn(int32_t id) const;

private:
    std::unordered_map<int32_t, std::unique_ptr<DeathRender>> m_deathRenders;
    std::unordered_map<int32_t, std::unique_ptr<RespawnRender>> m_respawnRenders;
};

DeathRespawnRenderRegistry* GetDeathRespawnRenderRegistry();
void DestroyDeathRespawnRenderRegistry();

// The death or respawn animation an avatar carries as `id`; null for 0 and below (none chosen),
// which leaves the registry unbuilt.
DeathRender* FindDeathRender(int32_t id);
RespawnRender* FindRespawnRender(int32_t id);
