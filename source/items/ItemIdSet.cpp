// Constant item id sets; see ItemIdSet.h.
#include "items/ItemIdSet.h"

#include <algorithm>

ItemIdSet::ItemIdSet(std::initializer_list<IdRange> ranges)
{
    for (const IdRange& range : ranges) {
        for (int32_t id = range.first; id <= range.last; id += range.step)
            m_ids.push_back(id);
    }
    std::sort(m_ids.begin(), m_ids.end());
}

bool ItemIdSet::Contains(int32_t id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }
