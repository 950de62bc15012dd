// The networked object registry.
#include "avatar/NetObjectManager.h"

#include "avatar/NetAvatar.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/Matrix4.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/util/RandomUtils.h"
#include "world/Tile.h"

#include <algorithm>

NetObjectManager::NetObjectManager() { LogMessage("Initialized netobject manager"); }

NetObjectManager::~NetObjectManager() = default;

void NetObjectManager::Add(std::unique_ptr<NetBase> object)
{
    // The raw pointer is indexed before the move below empties `object`. The net id must be final
    // by now and stay unchanged, because Sweep uses it to find this entry again; a stale entry
    // would point at a deleted object.
    m_byNetID[object->m_netID] = object.get();
    m_objects.push_back(std::move(object));
}

NetAvatar* NetObjectManager::GetObjectByNetID(int32_t netID) const
{
    const auto found = m_byNetID.find(netID);
    return found != m_byNetID.end() ? dynamic_cast<NetAvatar*>(found->second) : nullptr;
}

NetAvatar* NetObjectManager::FindNamedObject(int32_t netID) const
{
    NetAvatar* found = GetObjectByNetID(netID);
    if (!found) {
        static ServerLogLimiter limiter("Unknown net object");
        // Going through uint32_t first stops sign extension: net id -1 becomes the key 4294967295,
        // not a 64-bit value of all ones.
        if (limiter.Allow(static_cast<uint64_t>(static_cast<uint32_t>(netID)), GetTick(TIMER_SYSTEM)))
            LogMessage("Unable to find netObj %d", netID);
    }
    return found;
}

// The cursor is left on the index of the returned object, and GetNextObject steps past it before
// looking. A walk therefore has to begin here. If every object is marked, the cursor ends at the
// list's size and the result is null.
NetBase* NetObjectManager::GetFirstObject(size_t* cursor) const
{
    *cursor = 0;
    for (; *cursor < m_objects.size(); ++*cursor) {
        if (!m_objects[*cursor]->m_bMarkedForRemoval)
            return m_objects[*cursor].get();
    }
    return nullptr;
}

// At the end the cursor is parked on the list's size, so calling again keeps returning null while
// nothing is added, and the index does not creep upward.
NetBase* NetObjectManager::GetNextObject(size_t* cursor) const
{
    while (++*cursor < m_objects.size()) {
        if (!m_objects[*cursor]->m_bMarkedForRemoval)
            return m_objects[*cursor].get();
    }
    *cursor = m_objects.size();
    return nullptr;
}

NetBase* NetObjectManager::FindObjectAtPoint(CL_Vec2<float> point) const
{
    for (const std::unique_ptr<NetBase>& object : m_objects) {
        if (!object->m_bMarkedForRemoval && object->GetRect().Contains(point))
            return object.get();
    }
    return nullptr;
}

NetBase* NetObjectManager::FindAvatarOverlappingTile(const Tile* tile, const NetBase* except) const
{
    if (!tile)
        return nullptr;
    for (const std::unique_ptr<NetBase>& object : m_objects) {
        if (object.get() != except && tile->OverlapsRect(object->GetRect()))
            return object.get();
    }
    return nullptr;
}

NetAvatar* NetObjectManager::FindVisibleAvatarOverlappingTile(const Tile* tile, const NetBase* except) const
{
    if (!tile)
        return nullptr;
    for (const std::unique_ptr<NetBase>& object : m_objects) {
        auto* avatar = dynamic_cast<NetAvatar*>(object.get());
        if (avatar && avatar != except && avatar->m_renderData.m_billboardVisible != 0 &&
            tile->OverlapsRect(avatar->GetRect()))
            return avatar;
    }
    return nullptr;
}

NetAvatar* NetObjectManager::FindAvatarNearLabelIcon(CL_Vec2<float> point) const
{
    for (const std::unique_ptr<NetBase>& object : m_objects) {
        auto* avatar = dynamic_cast<NetAvatar*>(object.get());
        if (avatar && !avatar->m_bMarkedForRemoval && avatar->IsNearLabelIcon(point))
            return avatar;
    }
    return nullptr;
}

NetBase* NetObjectManager::GetRandomObject() const
{
    if (m_objects.empty())
        return nullptr;
    return m_objects[static_cast<size_t>(RandomInt(static_cast<int32_t>(m_objects.size())))].get();
}

size_t NetObjectManager::CountLiveAvatars() const
{
    return static_cast<size_t>(std::count_if(m_objects.begin(), m_objects.end(), [](const std::unique_ptr<NetBase>& object) {
        return !object->m_bMarkedForRemoval && dynamic_cast<const NetAvatar*>(object.get()) != nullptr;
    }));
}

// During a pass the reference points into a map node and stays valid, with later queries adding
// nodes beside it, until the pass ends. Outside a pass it names one shared buffer that the next
// call refills, so copy the list to hold two at once. A list kept for the pass is a snapshot: an
// avatar that changes clothes or is marked later in the pass stays in it, still alive because
// Sweep has not run.
const std::vector<const NetAvatar*>& NetObjectManager::GetWearers(int32_t slot, uint16_t item) const
{
    const auto key = std::make_pair(slot, item);
    if (m_inUpdatePass) {
        const auto found = m_wearers.find(key);
        if (found != m_wearers.end())
            return found->second;
    }
    std::vector<const NetAvatar*> wearers;
    // A slot out of range yields an empty list instead of reading past the clothing array.
    if (slot >= 0 && slot < static_cast<int32_t>(kClothingSlots)) {
        for (const std::unique_ptr<NetBase>& object : m_objects) {
            const auto* avatar = dynamic_cast<const NetAvatar*>(object.get());
            if (avatar && !avatar->m_bMarkedForRemoval && avatar->GetClothing(true)[slot] == item)
                wearers.push_back(avatar);
        }
    }
    // The whole list is charged for each list made, and nothing for a kept one. With 30 objects,
    // three queries for the same slot and item cost 30 visits inside a pass and 90 outside.
    m_wearerVisits += m_objects.size();
    if (!m_inUpdatePass) {
        m_freshWearers = std::move(wearers);
        return m_freshWearers;
    }
    return m_wearers[key] = std::move(wearers);
}

const WearerCells& NetObjectManager::GetWearerCells(int32_t slot, uint16_t item, std::optional<uint8_t> state,
                                                   float radius) const
{
    // All four values must match for cells to be shared. The radius is compared exactly, and no
    // state is a different key from state 0, so callers should pass the same constants to profit
    // from the kept cells.
    const WearerCellsKey key{slot, item, state, radius};
    if (m_inUpdatePass) {
        const auto found = m_wearerCells.find(key);
        if (found != m_wearerCells.end())
            return found->second;
    }
    // Outside a pass this also refills the shared buffer, replacing the contents of a list that an
    // earlier GetWearers call returned.
    WearerCells cells(GetWearers(slot, item), state, radius);
    m_wearerVisits += cells.GetFillCost();
    if (!m_inUpdatePass) {
        m_freshWearerCells = std::move(cells);
        return m_freshWearerCells;
    }
    return m_wearerCells[key] = std::move(cells);
}

// Each pass re-reads the count, so an object added by a pass is reached by it.
void NetObjectManager::RenderBackPass()
{
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (!m_objects[i]->m_bMarkedForRemoval)
            m_objects[i]->RenderBack();
    }
}

void NetObjectManager::RenderPass()
{
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i]->m_bMarkedForRemoval)
            continue;
        m_objects[i]->Render();
        // An avatar's colour effects must not tint what is drawn after it.
        Matrix4 identity;
        identity.SetIdentity();
        SetColorMatrixHSL(identity);
    }
}

void NetObjectManager::RenderLabelPass()
{
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (!m_objects[i]->m_bMarkedForRemoval)
            m_objects[i]->RenderLabel();
    }
}

void NetObjectManager::UpdatePass()
{
    m_inUpdatePass = true;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (!m_objects[i]->m_bMarkedForRemoval)
            m_objects[i]->Update();
    }
    // The order matters. With the flag off, a query made by a dying object's destructor builds a
    // fresh list, and the kept lists are emptied before Sweep deletes avatars they point to.
    m_inUpdatePass = false;
    m_wearers.clear();
    m_wearerCells.clear();
    Sweep();
}

void NetObjectManager::Sweep()
{
    // Objects leave the list first and die after, so an object's destructor never sees a
    // half-swept registry.
    std::vector<std::unique_ptr<NetBase>> removed;
    for (std::unique_ptr<NetBase>& object : m_objects) {
        if (!object->m_bMarkedForRemoval)
            continue;
        // The entry is looked up by id but erased only if it holds this very object.
        const auto entry = m_byNetID.find(object->m_netID);
        // With two objects of one net id the lookup may name the newer, live one: it stays.
        if (entry != m_byNetID.end() && entry->second == object.get())
            m_byNetID.erase(entry);
        removed.push_back(std::move(object));
    }
    if (removed.empty())
        return;
    // The moves above left null slots; erasing them keeps the survivors in order. A, B, C with B
    // marked becomes A, null, C, then A, C, and B is destroyed when `removed` goes out of scope at
    // the return.
    std::erase(m_objects, nullptr);
}

void NetObjectManager::Clear()
{
    // Everything holding raw pointers is emptied before the objects die. The visit count is kept,
    // as it runs since construction.
    m_wearers.clear();
    m_freshWearers.clear();
    m_wearerCells.clear();
    m_freshWearerCells = WearerCells();
    m_byNetID.clear();
    // The objects are moved into a local and destroyed at the end of the function, so a destructor
    // that asks the registry finds it empty.
    std::vector<std::unique_ptr<NetBase>> objects = std::move(m_objects);
    m_objects.clear();
}
