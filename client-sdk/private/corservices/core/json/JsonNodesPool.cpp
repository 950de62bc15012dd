// Handing out and taking back the nodes of one pool.
#include "corservices/core/json/JsonNodesPool.h"

#include <corservices/core/memory/Allocation.h>

#include <cstring>
#include <functional>

namespace corservices {

JsonNodesPool::JsonNodesPool(std::uint32_t size, std::uint32_t poolId)
    : m_nodes(allocateArray<cJSON>(size, DefaultAlignment, LibraryCategory, CORSERVICES_HERE)),
      m_poolSize(m_nodes ? size : 0),
      m_poolId(poolId),
      m_nbFreeNodes(m_poolSize),
      m_currentNodeId(0)
{
    for (std::uint32_t i = 0; i < m_poolSize; ++i) {
        resetNode(m_nodes[i]);
        m_nodes[i].isFree = 1;
    }
}

JsonNodesPool::~JsonNodesPool()
{
    deleteArray(m_nodes, CORSERVICES_HERE);
}

cJSON* JsonNodesPool::createCJsonNode()
{
    if (m_nbFreeNodes == 0)
        return nullptr;
    const std::uint32_t start = m_currentNodeId;
    while (!m_nodes[m_currentNodeId].isFree) {
        m_currentNodeId = getNextNodeId(m_currentNodeId);
        if (m_currentNodeId == start)
            return nullptr;
    }
    cJSON& node = m_nodes[m_currentNodeId];
    resetNode(node);
    --m_nbFreeNodes;
    return &node;
}

std::uint32_t JsonNodesPool::createCJsonNodes(cJSON** nodes, std::uint32_t count)
{
    std::uint32_t taken = 0;
    while (taken < count) {
        cJSON* node = createCJsonNode();
        if (!node)
            break;
        nodes[taken++] = node;
    }
    return taken;
}

bool JsonNodesPool::freeCJsonNode(cJSON* node)
{
    const std::less<const cJSON*> before;
    if (before(node, m_nodes) || !before(node, m_nodes + m_poolSize) || node->isFree)
        return false;
    node->isFree = 1;
    ++m_nbFreeNodes;
    return true;
}

std::uint32_t JsonNodesPool::getNextNodeId(std::uint32_t index) const
{
    return index + 1 < m_poolSize ? index + 1 : 0;
}

// Field by field: a block fill of the whole record compiles to a slow string instruction here.
void JsonNodesPool::resetNode(cJSON& node) const
{
    node.next = nullptr;
    node.prev = nullptr;
    node.child = nullptr;
    node.valuestring = nullptr;
    node.longKey = nullptr;
    node.valuedouble = 0;
    node.type = 0;
    node.valueint = 0;
    node.poolId = m_poolId;
    node.isFree = 0;
    std::memset(node.shortKey, 0, sizeof(node.shortKey));
}

}  // namespace corservices
