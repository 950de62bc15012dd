// Totals under their own lock.
#include "corservices/core/http/HttpTrafficStatistics.h"

#include "corservices/core/locks/LockLevels.h"

#include <corservices/core/locks/ScopedCS.h>

namespace corservices {

// Sums reported traffic into one total; adding and reading take the same lock, so a reader sees
// both byte counts of a report or neither.
HttpTrafficStatistics::HttpTrafficStatistics() : m_lock("HttpTrafficStatisticFlow", LockLevels::Innermost) {}

void HttpTrafficStatistics::add(const HttpTrafficStats& moved)
{
    ScopedCS hold(m_lock);
    m_totals += moved;
}

HttpTrafficStats HttpTrafficStatistics::getTotals() const
{
    ScopedCS hold(m_lock);
    return m_totals;
}

}  // namespace corservices
