// The node engine's door to the node pools: taking nodes and giving them back. The pool manager keeps these
// operations out of the host's reach, and this is the one place inside the library that opens them.
#pragma once

#include "corservices/core/json/JsonNodesPoolManager.h"

#include <cstdint>

namespace corservices {

struct JsonNodes {
    static cJSON* take() { return JsonNodesPoolManager::createCJsonNode(); }
    static void giveBack(cJSON* node) { JsonNodesPoolManager::freeCJsonNode(node); }
    static std::uint32_t take(cJSON** nodes, std::uint32_t count)
    {
        return JsonNodesPoolManager::createCJsonNodes(nodes, count);
    }
    static void giveBack(cJSON* const* nodes, std::uint32_t count) { JsonNodesPoolManager::freeCJsonNodes(nodes, count); }
};

}  // namespace corservices
