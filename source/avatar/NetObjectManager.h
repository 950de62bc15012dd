// Every networked object of the current world, owned here and found here: by the server's net id,
// by position, or by walking the list. It runs the update pass (and then deletes the objects marked
// for removal) and the three drawing passes. Walks go by index, so a walk inside another walk
// (or inside an object's update) never disturbs the outer one; objects added during a walk are
// appended and reached by it.
#pragma once

#include "avatar/NetAvatar.h"

#include "engine/core/CL_Vec2.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Tile;

class NetObjectManager {
public:
    NetObjectManager();
    virtual ~NetObjectManager();
    NetObjectManager(const NetObjectManager&) = delete;
    NetObjectManager& operator=(const NetObjectManager&) = delete;

    // Takes ownership and returns the object. A second object with a net id already known takes
    // over the lookup; the older one stays in the list.
    template <typename T>
    T* AddObject(std::unique_ptr<T> object)
    {
        T* added = object.get();
        Add(std::move(object));
        return added;
    }
    // Marked objects are still found until the sweep. The protocol spawns only avatars, and every
    // caller wants one: an object of another kind is not returned.
    NetAvatar* GetObjectByNetID(int32_t netID) const;

    // Walking: `*cursor` is the walk's own position. Marked objects are skipped.
    NetBase* GetFirstObject(size_t* cursor) const;
    NetBase* GetNextObject(size_t* cursor) const;
    // Every object in list order, marked ones included.
    size_t GetObjectCount() const { return m_objects.size(); }
    NetBase* GetObjectAt(size_t index) const { return index < m_objects.size() ? m_objects[index].get() : nullptr; }

    // The first unmarked object whose rectangle holds the point (edges inside).
    NetBase* FindObjectAtPoint(CL_Vec2<float> point) const;
    // The first object other than `except` whose rectangle overlaps the tile; marked ones count.
    NetBase* FindAvatarOverlappingTile(const Tile* tile, const NetBase* except) const;
    // As FindAvatarOverlappingTile, among avatars whose sale billboard is shown.
    NetAvatar* FindVisibleAvatarOverlappingTile(const Tile* tile, const NetBase* except) const;
    // The first unmarked avatar whose label icon is near the point.
    NetAvatar* FindAvatarNearLabelIcon(CL_Vec2<float> point) const;
    // Any object, marked ones included, chosen by the game's random generator; null when empty.
    NetBase* GetRandomObject() const;

    void RenderBackPass();
    void RenderPass();
    void RenderLabelPass();
    // Updates every unmarked object, then deletes the marked ones.
    void UpdatePass();
    // Deletes every object.
    void Clear();

private:
    void Add(std::unique_ptr<NetBase> object);
    void Sweep();

    std::map<int32_t, NetBase*> m_byNetID;
    std::vector<std::unique_ptr<NetBase>> m_objects;
};
