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
    m_scheduler.setCancelWatch(nullptr);
    release();
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, kWaitDeadline, [this] { return !m_inside; });
}

bool CancelLatch::waitUntilHeld(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_held; });
}

void CancelLatch::release()
{
    std::lock_guard lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
}

void CancelLatch::betweenJobAndCallEnd(const char* description)
{
    if (!description || m_description != description)
        return;
    std::unique_lock lock(m_mutex);
    if (m_held)
        return;
    m_held = true;
    m_inside = true;
    m_changed.notify_all();
    m_changed.wait_for(lock, 2 * kWaitDeadline, [this] { return m_released; });
    m_inside = false;
    m_changed.notify_all();
}

}  // namespace cstest
