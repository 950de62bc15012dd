// The death and respawn animation registry; see DeathRespawnRenderRegistry.h.
#include "avatar/DeathRespawnRenderRegistry.h"

#include "avatar/DeathRespawnRenders.h"

namespace {

// Null until the first request and again after DestroyDeathRespawnRenderRegistry.
std::unique_ptr<DeathRespawnRenderRegistry> g_deathRespawnRenderRegistry;

// Uses find instead of the index operator, which would insert an empty entry for an unknown id.
template <typename T>
T* FindAnimation(const std::unordered_map<int32_t, std::unique_ptr<T>>& animations, int32_t id)
{
    const auto entry = animations.find(id);
    return entry != animations.end() ? entry->second.get() : nullptr;
}

}  // namespace

DeathRespawnRenderRegistry::DeathRespawnRenderRegistry()
{
    // Death and respawn ids are counted separately: 1 names a different animation in each map.
    m_deathRenders[1] = std::make_unique<SeasonsCloseDeathRender>();
    m_deathRenders[2] = std::make_unique<ComingHomeDeathRender>();
    m_deathRenders[3] = std::make_unique<DeathStandingDeathRender>();
    m_respawnRenders[1] = std::make_unique<NaturesBlessingRespawnRender>();
    m_respawnRenders[2] = std::make_unique<BornFireRespawnRender>();
    m_respawnRenders[3] = std::make_unique<AngelOfMercyRespawnRender>();
}

// Defined here because destroying the unique_ptr members needs the complete animation classes,
// which the header only declares.
DeathRespawnRenderRegistry::~DeathRespawnRenderRegistry() = default;

DeathRender* DeathRespawnRenderRegistry::Get(int32_t id) const { return FindAnimation(m_deathRenders, id); }

RespawnRender* DeathRespawnRenderRegistry::GetRespawn(int32_t id) const { return FindAnimation(m_respawnRenders, id); }

DeathRespawnRenderRegistry* GetDeathRespawnRenderRegistry()
{
    if (!g_deathRespawnRenderRegistry)
        g_deathRespawnRenderRegistry = std::make_unique<DeathRespawnRenderRegistry>();
    return g_deathRespawnRenderRegistry.get();
}

// Frees every animation, so pointers handed out earlier must not be used afterwards. The next
// request builds new objects.
void DestroyDeathRespawnRenderRegistry() { g_deathRespawnRenderRegistry.reset(); }

// An id of 4 builds the registry and then finds nothing.
DeathRender* FindDeathRender(int32_t id) { return id > 0 ? GetDeathRespawnRenderRegistry()->Get(id) : nullptr; }

RespawnRender* FindRespawnRender(int32_t id)
{
    return id > 0 ? GetDeathRespawnRenderRegistry()->GetRespawn(id) : nullptr;
}
