// Every networked object of the current world, owned here and found here: by the server's net id,
// by position, or by walking the list. It runs the update pass (and then deletes the objects marked
// for removal) and the three drawing passes. Walks go by index, so a walk inside another walk
// (or inside an object's update) never disturbs the outer one; objects added during a walk are
// appended and reached by it.
#pragma once

#include "avatar/NetAvatar.h"
#include "avatar/WearerCells.h"

#include "engine/core/CL_Vec2.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class Tile;

class NetObjectManager {
public:
    NetObjectManager();
    virtual ~NetObjectManager();
    NetObjectManager(const NetObjectManager&) = delete;
    NetObjectManager& operator=(const NetObjectManager&) = delete;

    // Takes ownership and returns the object. A second object with a net id already known takes
    // over the lookup; the older one stays in the list (the session removes it before adding).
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
    // As GetObjectByNetID, for a server message that names the object: a miss logs "Unable to find
    // netObj" once per id at a limited rate, however many messages name it.
    NetAvatar* FindNamedObject(int32_t netID) const;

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
    // The unmarked avatars.
    size_t CountLiveAvatars() const;

    // The unmarked avatars whose displayed clothing slot `slot` holds `item`. Every avatar's update
    // asks for the wearers of a few items, so during an update pass each list is made once and kept
    // for the pass (an avatar added by the pass joins the next one); outside a pass it is made anew.
    const std::vector<const NetAvatar*>& GetWearers(int32_t slot, uint16_t item) const;
    // Those wearers in cells for queries within `radius` (in `state` when given), kept for the pass
    // as the lists are; outside a pass made anew.
    const WearerCells& GetWearerCells(int32_t slot, uint16_t item, std::optional<uint8_t> state, float radius) const;
    // Avatars looked at to make those lists and to answer the queries on them since construction:
    // the cost of the reactions to worn items, which grows with the avatars, not with their square.
    size_t GetWearerVisitCount() const { return m_wearerVisits; }
    void CountWearerVisits(size_t visits) const { m_wearerVisits += visits; }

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
    // The wearer lists of the running update pass, by slot and item.
    mutable std::map<std::pair<int32_t, uint16_t>, std::vector<const NetAvatar*>> m_wearers;
    mutable std::vector<const NetAvatar*> m_freshWearers;
    // The cells of the running update pass, by slot, item, state and radius.
    using WearerCellsKey = std::tuple<int32_t, uint16_t, std::optional<uint8_t>, float>;
    mutable std::map<WearerCellsKey, WearerCells> m_wearerCells;
    mutable WearerCells m_freshWearerCells;
    mutable size_t m_wearerVisits = 0;
    bool m_inUpdatePass = false;
};
