// Constant item id sets; see ItemIdSet.h.
#include "items/ItemIdSet.h"

#include <algorithm>

ItemIdSet::ItemIdSet(std::initializer_list<IdRange> ranges)
{
    bool any = false;
    for (const IdRange& range : ranges) {
        // A reversed range holds no ids and must not widen the bounds.
        if (range.first > range.last)
            continue;
        m_first = any ? std::min(m_first, range.first) : range.first;
        m_last = any ? std::max(m_last, range.last) : range.last;
        any = true;
    }
    if (!any)
        return;
    // Computed in 64 bits, as the width of a range can exceed 32 bits.
    m_members.assign(static_cast<size_t>(int64_t{m_last} - m_first + 1), false);
    for (const IdRange& range : ranges) {
        // The 64-bit counter can step past the largest 32-bit id and end the loop.
        for (int64_t id = range.first; id <= range.last; id += range.step)
            m_members[static_cast<size_t>(id - m_first)] = true;
    }
}
