// The latch on the scheduler's cancel watch.
#include "tests/support/client-sdk/CancelLatch.h"

#include "corservices/core/tasks/Scheduler.h"

#include <utility>

namespace cstest {

CancelLatch::CancelLatch(corservices::Scheduler& scheduler, std::string description)
    : m_scheduler(scheduler), m_description(std::move(description))
{
    m_scheduler.setCancelWatch(this);
}

CancelLatch::~CancelLatch()
{
    // Released first: the removal waits for the held thread, and for any other cancel inside the watch.
    m_gate.release();
    m_scheduler.setCancelWatch(nullptr);
}

void CancelLatch::betweenJobAndCallEnd(const char* description)
{
    if (description && m_description == description)
        m_gate.arrive();
}

}  // namespace cstest
