// One block of JSON nodes: a fixed array whose addresses never move, handed out one node at a time. Which nodes are
// free is kept beside the array, one bit a node, so that finding one never reads a node the processor no longer
// holds. The search for a free node resumes where the last one ended. Not locked: JsonNodesPoolManager serialises
// every call.
#pragma once

#include "corservices/core/json/cJSON.h"

#include <corservices/core/memory/RootObject.h>

#include <cstdint>

namespace corservices {

class JsonNodesPool : public RootObject {
public:
    static constexpr std::uint32_t kMaxSize = 256;

    // A pool of `size` free nodes (at most kMaxSize); hasStorage() tells whether the host gave the memory for them.
    JsonNodesPool(std::uint32_t size, std::uint32_t poolId);
    // Releases the storage without looking into the nodes.
    ~JsonNodesPool();
    JsonNodesPool(const JsonNodesPool&) = delete;
    JsonNodesPool& operator=(const JsonNodesPool&) = delete;

    bool hasStorage() const { return m_storage != nullptr; }

    // A blank node (all zero but its pool id), or null when the pool has none free.
    cJSON* createCJsonNode();
    // Up to `count` blank nodes into `nodes`, in the order createCJsonNode would give them; returns how many.
    std::uint32_t createCJsonNodes(cJSON** nodes, std::uint32_t count);
    // Counts the node free again; its content is cleared only when it is handed out next. A node of another pool
    // or one already free is refused, so the free count never overstates.
    bool freeCJsonNode(cJSON* node);
    // The same for several nodes; returns how many were counted free.
    std::uint32_t freeCJsonNodes(cJSON* const* nodes, std::uint32_t count);

    std::uint32_t getNumberOfFreeNodes() const { return m_nbFreeNodes; }
    bool hasFreeNodes() const { return m_nbFreeNodes != 0; }
    // No node of the pool is in use.
    bool isWhollyFree() const { return m_nbFreeNodes == m_poolSize; }
    std::uint32_t getSize() const { return m_poolSize; }

private:
    static constexpr std::uint32_t kWordBits = 64;
    static constexpr std::uint32_t kWords = kMaxSize / kWordBits;

    // The first free node at or after `index`, wrapping to the front; the pool has one.
    std::uint32_t findFreeNode(std::uint32_t index) const;

    // The host's block, with room to start the nodes on a cache line whatever alignment the host gave.
    unsigned char* m_storage;
    cJSON* m_nodes;
    // Bit i of word i / 64 is set while node i is free.
    std::uint64_t m_freeNodes[kWords] = {};
    // What every node is when it is handed out: all zero but the pool id.
    cJSON m_blankNode{};
    std::uint32_t m_poolSize;
    std::uint32_t m_nbFreeNodes;
    std::uint32_t m_currentNodeId;
};

}  // namespace corservices
