// Lookup, loading and removal of cached surfaces.
#include "engine/renderer/ResourceManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/renderer/Surface3D.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/FileSystem.h"

namespace {

// Appended to the key of 3-D surfaces, so that a plain and a 3-D surface of one file can coexist.
constexpr char k3DKeySuffix[] = "3d";

}  // namespace

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager()
{
    // Going through the shared removal deletes the surfaces in key order.
    RemoveAllResources();
}

template <typename Kind>
Kind* ResourceManager::GetSurfaceResource(const std::string& fileName, int32_t textureType, bool addBasePath,
                                          bool is3D)
{
    if (fileName.empty())
        return nullptr;
    // A 3-D request for "a" is looked up, stored and remembered as failed under "a3d".
    const std::string key = is3D ? fileName + k3DKeySuffix : fileName;
    // A cached surface of a different kind gives null rather than a second load, as the key is
    // already taken.
    if (const auto found = m_resources.find(key); found != m_resources.end())
        return dynamic_cast<Kind*>(found->second.get());

    // The stamp is read before the load. If the file is replaced while it is being read, the
    // remembered stamp no longer matches and the next request tries again.
    const FileStamp stamp = GetFileStamp(GetDiskPath(fileName, addBasePath));
    if (FailedBefore(key, stamp))
        return nullptr;
    auto surface = std::make_unique<Kind>();
    // The type must be set before loading, because the load picks the blend mode from it.
    surface->SetTextureType(textureType);
    if (!surface->LoadFile(fileName, addBasePath)) {
        // The limiter only decides about the log line; the failure is remembered either way.
        if (m_failureLog.Allow(std::string_view(key), GetTick(TIMER_SYSTEM)))
            LogMessage("ResourceManager::GetSurfaceResource: Unable to load %s", fileName.c_str());
        RememberFailure(key, stamp);
        return nullptr;
    }
    ForgetFailure(key);
    // The plain pointer is taken before the map gets ownership, since the move empties the unique
    // pointer.
    Kind* result = surface.get();
    m_resources.emplace(key, std::move(surface));
    return result;
}

SurfaceAnim* ResourceManager::GetSurfaceAnim(const std::string& fileName, bool addBasePath)
{
    return GetSurfaceResource<SurfaceAnim>(fileName, Surface::kTextureTypeClamp, addBasePath, false);
}

Surface3D* ResourceManager::GetSurface3D(const std::string& fileName, bool addBasePath)
{
    return GetSurfaceResource<Surface3D>(fileName, Surface::kTextureTypeClamp, addBasePath, true);
}

bool ResourceManager::HasResource(const std::string& key) const
{
    return m_resources.contains(key);
}

bool ResourceManager::FailedBefore(const std::string& key, const FileStamp& stamp)
{
    const auto failed = m_failures.find(key);
    if (failed == m_failures.end() || !(failed->second.stamp == stamp))
        return false;
    // Moving the node to the back marks the key as latest; splice keeps the stored iterator valid.
    m_failureAges.splice(m_failureAges.end(), m_failureAges, failed->second.age);
    return true;
}

void ResourceManager::RememberFailure(const std::string& key, const FileStamp& stamp)
{
    // An older entry for the key goes first: emplace would not replace it, and its age node would
    // be left behind.
    ForgetFailure(key);
    if (m_failures.size() >= kMaxRememberedFailures) {
        // The map entry is erased while the list still holds its key; popping first would lose the
        // name.
        m_failures.erase(m_failureAges.front());
        m_failureAges.pop_front();
    }
    m_failureAges.push_back(key);
    m_failures.emplace(key, Failure{stamp, std::prev(m_failureAges.end())});
}

void ResourceManager::ForgetFailure(const std::string& key)
{
    const auto failed = m_failures.find(key);
    if (failed == m_failures.end())
        return;
    m_failureAges.erase(failed->second.age);
    m_failures.erase(failed);
}

bool ResourceManager::RemoveResource(const std::string& key, bool unloadOnly)
{
    ForgetFailure(key);
    const auto found = m_resources.find(key);
    if (found == m_resources.end())
        return false;
    if (unloadOnly)
        found->second->Kill();
    else
        m_resources.erase(found);
    return true;
}

void ResourceManager::RemoveAllResources()
{
    // Surfaces are destroyed one by one while the map still has its entries, which fixes the
    // order.
    for (auto& [key, surface] : m_resources)
        surface.reset();
    m_resources.clear();
    m_failures.clear();
    m_failureAges.clear();
    m_failureLog = ServerLogLimiter("Surface load failure");
}
