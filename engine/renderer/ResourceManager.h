// The engine's cache of texture surfaces by file name, held by the application base. The first
// request for a name loads the file; later requests return the same object until it is removed or
// the manager is destroyed. Callers get plain pointers that stay valid until then. A file that
// fails to load is remembered as failed until it changes on disk, so a missing or damaged texture
// asked for every frame is not read and logged every frame. Names come from servers too, so only the
// kMaxRememberedFailures names asked for most recently are remembered, and the lines about failed
// loads are limited per name. Game thread only.
#pragma once

#include "engine/core/ServerLogLimiter.h"
#include "engine/util/FileStamp.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class Surface;
class Surface3D;
class SurfaceAnim;

class ResourceManager {
public:
    static constexpr size_t kMaxRememberedFailures = 256;

    ResourceManager();
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The surface of `fileName`, loaded on first request; null for an empty name or a file that
    // cannot be loaded (logged; tried again only once the file has changed).
    SurfaceAnim* GetSurfaceAnim(const std::string& fileName, bool addBasePath = true);
    // As GetSurfaceAnim, cached under the name with "3d" appended.
    Surface3D* GetSurface3D(const std::string& fileName, bool addBasePath = true);

    // Whether a surface is cached under exactly this key.
    bool HasResource(const std::string& key) const;
    // Unload-only drops the surface's texture and keeps the entry: the surface reads its file again
    // the next time it is drawn, so a replaced file shows. Otherwise the surface is deleted and its
    // pointer must not be used any more. False when nothing is cached under the key. A failed load
    // remembered under the key is forgotten either way.
    bool RemoveResource(const std::string& key, bool unloadOnly);
    // Deletes every surface, in key order, and forgets the failed loads.
    void RemoveAllResources();

private:
    // Lookup or load behind the two getters; `Kind` is SurfaceAnim or Surface3D.
    template <typename Kind>
    Kind* GetSurfaceResource(const std::string& fileName, int32_t textureType, bool addBasePath, bool is3D);

    std::map<std::string, std::unique_ptr<Surface>> m_resources;
    // Whether the load of `key` failed before with the file at `stamp`; a hit counts as the
    // latest request of the key.
    bool FailedBefore(const std::string& key, const FileStamp& stamp);
    void RememberFailure(const std::string& key, const FileStamp& stamp);
    void ForgetFailure(const std::string& key);

    struct Failure {
        FileStamp stamp;
        std::list<std::string>::iterator age;
    };
    // Keys whose load failed, with the stamp the file had before that load; the least recently
    // requested first in m_failureAges.
    std::unordered_map<std::string, Failure> m_failures;
    std::list<std::string> m_failureAges;
    ServerLogLimiter m_failureLog{"Surface load failure"};
};
