// The traffic totals of one HTTP client, to which each request job adds what its request moved since its last
// report. Reported from job steps and read from any thread; shared by the client and its jobs, which may outlive
// it.
#pragma once

#include "corservices/core/http/HttpTrafficStats.h"

#include <corservices/core/locks/CriticalSection.h>
#include <corservices/core/memory/RefCountedObject.h>

namespace corservices {

class HttpTrafficStatistics : public RefCountedObject {
public:
    HttpTrafficStatistics();
    HttpTrafficStatistics(const HttpTrafficStatistics&) = delete;
    HttpTrafficStatistics& operator=(const HttpTrafficStatistics&) = delete;

    void add(const HttpTrafficStats& moved);
    HttpTrafficStats getTotals() const;

private:
    mutable CriticalSection m_lock;
    HttpTrafficStats m_totals;
};

}  // namespace corservices
