// Handing out and taking back the nodes of one pool.
#include "corservices/core/json/JsonNodesPool.h"

#include <corservices/core/memory/Allocation.h>

#include <bit>
#include <cstring>
#include <functional>
#include <new>

namespace corservices {

namespace {

constexpr std::uintptr_t kCacheLine = 64;

unsigned char* allocateStorage(std::uint32_t size)
{
    if (size > JsonNodesPool::kMaxSize)
        return nullptr;
    return allocateArray<unsigned char>(std::uint64_t(size) * sizeof(cJSON) + kCacheLine - 1, DefaultAlignment,
                                        LibraryCategory, CORSERVICES_HERE);
}

cJSON* firstNode(unsigned char* storage)
{
    if (!storage)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(storage);
    return reinterpret_cast<cJSON*>(storage + ((kCacheLine - address % kCacheLine) % kCacheLine));
}

}  // namespace

JsonNodesPool::JsonNodesPool(std::uint32_t size, std::uint32_t poolId)
    : m_storage(allocateStorage(size)),
      m_nodes(firstNode(m_storage)),
      m_poolSize(m_storage ? size : 0),
      m_nbFreeNodes(m_poolSize),
      m_currentNodeId(0)
{
    m_blankNode.poolId = poolId;
    for (std::uint32_t i = 0; i < m_poolSize; ++i) {
        new (&m_nodes[i]) cJSON(m_blankNode);
        m_freeNodes[i / kWordBits] |= std::uint64_t(1) << (i % kWordBits);
    }
}

JsonNodesPool::~JsonNodesPool()
{
    deleteArray(m_storage, CORSERVICES_HERE);
}

cJSON* JsonNodesPool::createCJsonNode()
{
    cJSON* node = nullptr;
    createCJsonNodes(&node, 1);
    return node;
}

std::uint32_t JsonNodesPool::createCJsonNodes(cJSON** nodes, std::uint32_t count)
{
    // Kept in locals: the stores into the nodes could otherwise be taken to change the pool's own fields.
    cJSON* const storage = m_nodes;
    const cJSON blank = m_blankNode;
    std::uint32_t taken = 0;
    while (taken < count && m_nbFreeNodes != 0) {
        // The free nodes of one word from the first one found on are the next ones in order.
        const std::uint32_t first = findFreeNode(m_currentNodeId);
        cJSON* const wordNodes = storage + (first - first % kWordBits);
        std::uint64_t run = m_freeNodes[first / kWordBits] & (~std::uint64_t(0) << (first % kWordBits));
        std::uint64_t takenBits = 0;
        std::uint32_t last = 0;
        const std::uint32_t before = taken;
        do {
            last = static_cast<std::uint32_t>(std::countr_zero(run));
            run &= run - 1;
            takenBits |= std::uint64_t(1) << last;
            wordNodes[last] = blank;
            nodes[taken++] = wordNodes + last;
        } while (run != 0 && taken < count);
        m_freeNodes[first / kWordBits] &= ~takenBits;
        m_currentNodeId = first - first % kWordBits + last;
        m_nbFreeNodes -= taken - before;
    }
    return taken;
}

bool JsonNodesPool::freeCJsonNode(cJSON* node)
{
    return freeCJsonNodes(&node, 1) == 1;
}

std::uint32_t JsonNodesPool::freeCJsonNodes(cJSON* const* nodes, std::uint32_t count)
{
    // The word of free marks being changed stays in a register while the nodes fall in it, as they mostly do: a
    // store and a load of it per node would make every node wait for the one before.
    const std::less<const cJSON*> before;
    std::uint32_t freed = 0;
    std::uint32_t wordIndex = kWords;
    std::uint64_t word = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        cJSON* node = nodes[i];
        if (before(node, m_nodes) || !before(node, m_nodes + m_poolSize))
            continue;
        const auto index = static_cast<std::uint32_t>(node - m_nodes);
        if (index / kWordBits != wordIndex) {
            if (wordIndex < kWords)
                m_freeNodes[wordIndex] = word;
            wordIndex = index / kWordBits;
            word = m_freeNodes[wordIndex];
        }
        const std::uint64_t bit = std::uint64_t(1) << (index % kWordBits);
        if (word & bit)
            continue;
        word |= bit;
        ++freed;
    }
    if (wordIndex < kWords)
        m_freeNodes[wordIndex] = word;
    m_nbFreeNodes += freed;
    return freed;
}

std::uint32_t JsonNodesPool::findFreeNode(std::uint32_t index) const
{
    // The start's own word is looked at twice: first from the start on, last (after the wrap) before it.
    std::uint32_t word = index / kWordBits;
    std::uint64_t candidates = m_freeNodes[word] & (~std::uint64_t(0) << (index % kWordBits));
    for (std::uint32_t step = 0; candidates == 0 && step < kWords; ++step) {
        word = word + 1 < kWords ? word + 1 : 0;
        candidates = m_freeNodes[word];
    }
    return word * kWordBits + static_cast<std::uint32_t>(std::countr_zero(candidates));
}

}  // namespace corservices
