// The dropped-object list: its section of the world's binary form and the changes the server
// sends; see WorldObjectMap.h.
#include "world/WorldObjectMap.h"

#include "world/WorldClock.h"

#include "session/ZezuUpdatePacket.h"

#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/util/FieldMover.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace {

// Objects of this item are never written.
constexpr uint16_t kUnsavedItem = 1626;
constexpr int32_t kAddObject = -1;
constexpr int32_t kModifyObject = -3;

// A count the server sends as a float, truncated and kept in a byte.
uint8_t CountByte(float value)
{
    // The clamp keeps the integer cast defined for huge values, and the byte then holds the low
    // eight bits: 260.7 becomes 260 and is kept as 4. NaN passes through the clamp, so the value
    // must have been tested with IsFinitePosition first.
    const double truncated = std::trunc(std::clamp(static_cast<double>(value), -2.0e9, 2.0e9));
    return static_cast<uint8_t>(static_cast<int64_t>(truncated));
}

bool IsFinitePosition(const ZezuUpdatePacket& record)
{
    return std::isfinite(record.posX) && std::isfinite(record.posY) && std::isfinite(record.valueF);
}

}  // namespace

bool WorldObjectMap::Serialize(uint8_t* buffer, int dataSize, int* offset, bool write, bool keepIds, bool* complete)
{
    if (complete != nullptr)
        *complete = false;
    FieldMover f(buffer, dataSize, offset, write);
    uint32_t count = 0;
    if (write) {
        // The same filter must stand here and in the writing loop below, or the count would not
        // match the records that follow it.
        for (const WorldObject& object : m_objects)
            count += object.itemID != kUnsavedItem ? 1 : 0;
    }
    f.Value(count);
    if (!f.Ok())
        return false;
    if (count > kObjectRefuseCount) {
        LogError("PERFNOTE: World is trying to load %d objects.  Rejecting load", static_cast<int32_t>(count));
        return false;
    }
    uint32_t lastID = m_lastObjectID;
    f.Value(lastID);

    if (write) {
        for (WorldObject& object : m_objects) {
            if (object.itemID != kUnsavedItem)
                object.Serialize(f);
        }
    } else {
        if (!f.CountFits(count, kWorldObjectRecordSize))
            return false;
        // The nodes of the objects a clear set aside carry the new ones, as new objects; the rest are made.
        std::list<WorldObject> read;
        // With 10 objects to read and 4 spare nodes, 4 are taken over here and resize makes the
        // other 6.
        const auto reused = static_cast<std::ptrdiff_t>(std::min<size_t>(count, m_spareObjects.size()));
        read.splice(read.end(), m_spareObjects, m_spareObjects.begin(), std::next(m_spareObjects.begin(), reused));
        // Serialize does not touch dropTime and pickupTime, so without this reset a reused node
        // would carry the old object's fade into the new one.
        for (WorldObject& object : read)
            object = WorldObject{};
        read.resize(count);
        for (WorldObject& object : read)
            object.Serialize(f);
        if (!f.Ok())
            return false;
        // The objects and the last id reach the map after the whole read has succeeded. They go
        // behind the objects already there, so a load meant to replace the contents needs Clear
        // first.
        m_objects.splice(m_objects.end(), read);
        m_lastObjectID = lastID;
        // Renumbers whatever is in the map, not just the new objects; with 5 of them the next
        // AddObject gives 6.
        if (!keepIds) {
            m_lastObjectID = 0;
            for (WorldObject& object : m_objects)
                object.objectID = ++m_lastObjectID;
        }
    }
    if (!f.Ok())
        return false;
    if (complete != nullptr)
        *complete = true;
    return true;
}

void WorldObjectMap::Clear()
{
    // Every world load clears the map it reads into: the nodes wait aside for the next one's
    // objects, at most one full map of them.
    if (m_spareObjects.size() + m_objects.size() > kObjectRefuseCount)
        m_spareObjects.clear();
    m_spareObjects.splice(m_spareObjects.end(), m_objects);
    m_lastObjectID = 0;
    // The node may live on in the spare list, so the pointer would otherwise name an object the
    // map no longer holds.
    LastAddedWorldObject = nullptr;
}

// Swapping the lists moves no nodes, so LastAddedWorldObject still points into the list it travels
// with. The spare nodes stay with their map.
void WorldObjectMap::SwapContents(WorldObjectMap& other)
{
    m_objects.swap(other.m_objects);
    std::swap(m_lastObjectID, other.m_lastObjectID);
    std::swap(LastAddedWorldObject, other.LastAddedWorldObject);
}

// Does not test kObjectRefuseCount; ApplyObjectChange does that before calling. The returned
// pointer stays good while other objects come and go, since list nodes do not move.
WorldObject* WorldObjectMap::AddObject(uint16_t itemID, float x, float y, uint8_t count, uint8_t flags)
{
    WorldObject& object = m_objects.emplace_back();
    object.itemID = itemID;
    object.x = x;
    object.y = y;
    object.count = count;
    object.flags = flags;
    object.objectID = ++m_lastObjectID;
    object.dropTime = GetWorldTick();
    object.pickupTime = 0;
    return &object;
}

bool WorldObjectMap::RemoveObject(uint32_t objectID)
{
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        if (it->objectID == objectID) {
            if (LastAddedWorldObject == &*it)
                LastAddedWorldObject = nullptr;
            m_objects.erase(it);
            return true;
        }
    }
    return false;
}

WorldObject* WorldObjectMap::FindObject(uint32_t objectID)
{
    for (WorldObject& object : m_objects) {
        if (object.objectID == objectID)
            return &object;
    }
    return nullptr;
}

bool WorldObjectMap::ApplyObjectChange(const ZezuUpdatePacket& record)
{
    // Reset for each record, so that after a modify, a removal or a refused add no earlier object
    // is taken for a new one.
    LastAddedWorldObject = nullptr;
    if (record.netID == kAddObject || record.netID == kModifyObject) {
        if (!IsFinitePosition(record)) {
            LogMessage("Object change with a position that is no number, ignored");
            return false;
        }
    }
    const uint16_t item = static_cast<uint16_t>(record.value);
    if (record.netID == kAddObject) {
        if (m_objects.size() >= kObjectRefuseCount) {
            static ServerLogLimiter limiter("Dropped object refused");
            if (limiter.Allow(uint64_t{0}, GetWorldTick()))
                LogMessage("Dropped object refused: the world holds %u already", kObjectRefuseCount);
            return false;
        }
        LastAddedWorldObject = AddObject(item, record.posX, record.posY, CountByte(record.valueF), record.byte1);
        return true;
    }
    if (record.netID == kModifyObject) {
        WorldObject* object = FindObject(static_cast<uint32_t>(record.targetNetID));
        // An id the map does not hold is passed over and still answered with true. For a known one
        // dropTime is left alone, so the appear animation does not start again.
        if (object != nullptr) {
            object->itemID = item;
            object->count = CountByte(record.valueF);
            object->x = record.posX;
            object->y = record.posY;
            object->flags = record.byte1;
        }
        return true;
    }
    // Any other net id means a removal. Here value is the object id in full, not an item id cut to
    // 16 bits.
    return RemoveObject(static_cast<uint32_t>(record.value));
}

void WorldObjectMap::GetObjectsInRect(CL_Rect<float>* rect, std::vector<WorldObject*>* out)
{
    // x and y are the top left corner of a 16-pixel square, so testing the corner alone needs the
    // wider rectangle: with left at 100, an object at x 90 reaches 106 and is found because left
    // becomes 84. Results are appended to out, which is not cleared.
    rect->left -= 16.0f;
    rect->top -= 16.0f;
    for (WorldObject& object : m_objects) {
        if (rect->Contains(CL_Vec2<float>(object.x, object.y)))
            out->push_back(&object);
    }
}
