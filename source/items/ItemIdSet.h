// A constant set of item ids (or of the other small numbers the item tests list: item types, NPC
// types, animation frames), written as single values and stepped ranges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Ids `first` to `last` (both included) in steps of `step`; a single id converts to a range of one.
struct IdRange {
    constexpr IdRange(int32_t id) : first(id), last(id), step(1) {}  // implicit: a plain id in a list is itself
    constexpr IdRange(int32_t from, int32_t to, int32_t every) : first(from), last(to), step(every) {}

    int32_t first;
    int32_t last;
    int32_t step;
};

// Every id from `from` to `to`.
constexpr IdRange IdSpan(int32_t from, int32_t to) { return IdRange(from, to, 1); }

class ItemIdSet {
public:
    ItemIdSet(std::initializer_list<IdRange> ranges);

    // Asked for every tile of a world as it loads: a bound test and one bit.
    bool Contains(int32_t id) const
    {
        return id >= m_first && id <= m_last && m_members[static_cast<size_t>(id - m_first)];
    }

private:
    // One bit per id from m_first to m_last; an empty set has m_first above m_last.
    int32_t m_first = 0;
    int32_t m_last = -1;
    std::vector<bool> m_members;
};
