// A constant set of item ids (or of the other small numbers the item tests list: item types, NPC
// types, animation frames), written as single values and stepped ranges.
#pragma once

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

    bool Contains(int32_t id) const;

private:
    // Sorted, for a binary search.
    std::vector<int32_t> m_ids;
};
