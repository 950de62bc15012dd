// The dropped objects of a world, in arrival order, with the id given to the latest one; their
// section of the world's binary form and the object-change record that keeps them in step with the
// server. Ids count in the wire's unsigned type: a new object's id goes on from any last id the
// server gave, and past the type's last starts again at 0.
#pragma once

#include "world/WorldObject.h"

#include "engine/core/CL_Rect.h"

#include <cstdint>
#include <list>
#include <vector>

struct ZezuUpdatePacket;

// The most dropped objects a world holds. Every lookup and every drawn frame walks the list, and
// worlds are expected to hold no more than this; a world record with more is refused, and an added
// object beyond it is dropped.
inline constexpr uint32_t kObjectRefuseCount = 100000;

class WorldObjectMap {
public:
    WorldObjectMap() = default;
    virtual ~WorldObjectMap() = default;
    WorldObjectMap(const WorldObjectMap&) = delete;
    WorldObjectMap& operator=(const WorldObjectMap&) = delete;

    // Reads, writes or (null buffer, `write` set) measures the section at `*offset`. With
    // `keepIds` 0 a read numbers the objects 1, 2, 3 ... False when the count is above
    // kObjectRefuseCount (nothing moved), or when a read runs past the data, which leaves the map
    // empty. `complete` (when given) tells whether the whole section was
    // moved, so that the offset stands behind it.
    bool Serialize(uint8_t* buffer, int dataSize, int* offset, bool write, bool keepIds, bool* complete = nullptr);
    void Clear();
    WorldObject* AddObject(uint16_t itemID, float x, float y, uint8_t count, uint8_t flags);
    bool RemoveObject(uint32_t objectID);
    WorldObject* FindObject(uint32_t objectID);
    // Applies a ZEZU_OBJECT_CHANGE record: add, modify or remove by its net id field. An add to a
    // map that holds kObjectRefuseCount objects is refused (false, with a rate-limited log line).
    bool ApplyObjectChange(const ZezuUpdatePacket& record);
    // Widens `rect` in place by 16 pixels to the left and upwards, then lists the objects in it.
    void GetObjectsInRect(CL_Rect<float>* rect, std::vector<WorldObject*>* out);

    size_t GetObjectCount() const { return m_objects.size(); }
    std::list<WorldObject>& GetObjects() { return m_objects; }
    uint32_t GetLastObjectID() const { return m_lastObjectID; }
    // Exchanges the objects and the last id with `other` (a world taking over a loaded one).
    void SwapContents(WorldObjectMap& other);

    // The object added by the latest change record, or null.
    WorldObject* LastAddedWorldObject = nullptr;

private:
    uint32_t m_lastObjectID = 0;
    std::list<WorldObject> m_objects;
    // The nodes of the objects the last clear removed, taken again by the next read.
    std::list<WorldObject> m_spareObjects;
};
