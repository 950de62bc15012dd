// One block of JSON nodes: a fixed array whose addresses never move, handed out one node at a time. The search for
// a free node resumes where the last one ended. Not locked: JsonNodesPoolManager serialises every call.
#pragma once

#include "corservices/core/json/cJSON.h"

#include <corservices/core/memory/RootObject.h>

#include <cstdint>

namespace corservices {

class JsonNodesPool : public RootObject {
public:
    // A pool of `size` free nodes; hasStorage() tells whether the host gave the memory for them.
    JsonNodesPool(std::uint32_t size, std::uint32_t poolId);
    // Releases the storage without looking into the nodes.
    ~JsonNodesPool();
    JsonNodesPool(const JsonNodesPool&) = delete;
    JsonNodesPool& operator=(const JsonNodesPool&) = delete;

    bool hasStorage() const { return m_nodes != nullptr; }

    // A blank node (all zero but its pool id), or null when the pool has none free.
    cJSON* createCJsonNode();
    // Up to `count` blank nodes into `nodes`, in the order createCJsonNode would give them; returns how many.
    std::uint32_t createCJsonNodes(cJSON** nodes, std::uint32_t count);
    // Marks the node free again; its content is cleared only when it is handed out next. A node of another pool
    // or one already free is refused, so the free count never overstates.
    bool freeCJsonNode(cJSON* node);

    std::uint32_t getNumberOfFreeNodes() const { return m_nbFreeNodes; }
    bool hasFreeNodes() const { return m_nbFreeNodes != 0; }

private:
    std::uint32_t getNextNodeId(std::uint32_t index) const;
    void resetNode(cJSON& node) const;

    cJSON* m_nodes;
    std::uint32_t m_poolSize;
    std::uint32_t m_poolId;
    std::uint32_t m_nbFreeNodes;
    std::uint32_t m_currentNodeId;
};

}  // namespace corservices
