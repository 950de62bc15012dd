// The process-wide store of JSON nodes: pools of 200 nodes, made on demand and handed out and taken back under one
// lock ("jsonItemsManager") so that trees may be built and deleted on any thread. A reserve of free nodes stays,
// so that a document finds the nodes of the documents before it ready; a pool that becomes wholly free beyond the
// reserve goes back to the host, so that one large document does not leave its memory with the process. The
// host's setupCJSON (core/host/Lifetime.h) initializes them; the library's shutdown calls uninitialize, after
// which no JSON value may be used.
#pragma once

#include <corservices/core/containers/Vector.h>

#include <cstdint>

namespace corservices {

struct cJSON;
struct JsonNodes;

class JsonNodesPoolManager {
public:
    // The free nodes kept for the documents to come (sixteen pools): a pool that becomes wholly free beyond them
    // goes back to the host.
    static constexpr std::uint32_t kReservedFreeNodes = 16 * 200;

    // The lock, the lock checker's per-thread state (when missing) and the first pool; nothing when already done.
    static void initialize();
    // Releases every pool: every node still in use becomes invalid. Nothing before initialize.
    static void uninitialize();

    static std::uint32_t getTotalNumberOfFreeNodes();
    static std::uint32_t getDefaultPoolSize();
    // The pools held now.
    static std::uint32_t getNumberOfPools();
    // One free count per pool held, in pool id order.
    static Vector<std::uint32_t> getNumberOfFreeNodesPerPool();

    JsonNodesPoolManager& operator=(const JsonNodesPoolManager&) { return *this; }
    JsonNodesPoolManager& operator=(JsonNodesPoolManager&&) { return *this; }

private:
    // The library's node engine (JsonNodes.h) is the only user of the node operations.
    friend struct JsonNodes;

    // A blank node, or null when none can be had (before initialize, or when the host has no memory for a pool).
    static cJSON* createCJsonNode();
    // Gives a node back to the pool named by its pool id. Nodes of no pool and nodes already free are ignored.
    static void freeCJsonNode(cJSON* node);
    // The same for several nodes under one taking of the lock, for the parser and the deletion of whole trees.
    // Only the first node taken may make a new pool; the others come from nodes already free. Returns how many
    // nodes were taken.
    static std::uint32_t createCJsonNodes(cJSON** nodes, std::uint32_t count);
    static void freeCJsonNodes(cJSON* const* nodes, std::uint32_t count);
};

}  // namespace corservices
