// All networked objects of the world by net id, as far as the game session reaches them: lookup,
// walking the live objects, the per-frame update and removing everything. The networked avatars'
// issue builds the rest; here every object is an avatar.
#pragma once

#include "source/avatar/NetAvatar.h"

#include <memory>
#include <vector>

class NetObjectManager {
public:
    NetAvatar* GetObjectByNetID(int32_t netID)
    {
        for (const std::unique_ptr<NetAvatar>& object : m_objects) {
            if (object->m_netID == netID)
                return object.get();
        }
        return nullptr;
    }
    // Takes ownership.
    NetAvatar* AddObject(std::unique_ptr<NetAvatar> object)
    {
        m_objects.push_back(std::move(object));
        return m_objects.back().get();
    }
    const std::vector<std::unique_ptr<NetAvatar>>& GetObjects() const { return m_objects; }
    void Update() {}
    void RemoveAll() { m_objects.clear(); }

private:
    std::vector<std::unique_ptr<NetAvatar>> m_objects;
};
