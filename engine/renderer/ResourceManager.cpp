// Lookup, loading and removal of cached surfaces.
#include "engine/renderer/ResourceManager.h"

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
    RemoveAllResources();
}

template <typename Kind>
Kind* ResourceManager::GetSurfaceResource(const std::string& fileName, int32_t textureType, bool addBasePath,
                                          bool is3D)
{
    if (fileName.empty())
        return nullptr;
    const std::string key = is3D ? fileName + k3DKeySuffix : fileName;
    if (const auto found = m_resources.find(key); found != m_resources.end())
        return dynamic_cast<Kind*>(found->second.get());

    const FileStamp stamp = GetFileStamp(GetDiskPath(fileName, addBasePath));
    if (const auto failed = m_failures.find(key); failed != m_failures.end() && failed->second == stamp)
        return nullptr;
    auto surface = std::make_unique<Kind>();
    surface->SetTextureType(textureType);
    if (!surface->LoadFile(fileName, addBasePath)) {
        LogMessage("ResourceManager::GetSurfaceResource: Unable to load %s", fileName.c_str());
        m_failures.insert_or_assign(key, stamp);
        return nullptr;
    }
    m_failures.erase(key);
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

bool ResourceManager::RemoveResource(const std::string& key, bool unloadOnly)
{
    m_failures.erase(key);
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
    for (auto& [key, surface] : m_resources)
        surface.reset();
    m_resources.clear();
    m_failures.clear();
}
