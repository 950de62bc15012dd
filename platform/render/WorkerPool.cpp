// The kit's worker threads.
#include "platform/render/WorkerPool.h"

namespace platform::render {

WorkerPool::WorkerPool(uint32_t threads)
{
    for (uint32_t i = 1; i < threads; ++i)
        m_threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_start.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

uint32_t WorkerPool::TakeJobs()
{
    uint32_t ran = 0;
    for (uint32_t i = m_next.fetch_add(1); i < m_count; i = m_next.fetch_add(1)) {
        (*m_job)(i);
        ++ran;
    }
    return ran;
}

void WorkerPool::Run(uint32_t count, const std::function<void(uint32_t)>& job)
{
    if (count == 0)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_job = &job;
        m_count = count;
        m_next = 0;
        m_finished = 0;
        m_active = m_threads.size();
        ++m_batch;
    }
    m_start.notify_all();
    const uint32_t ran = TakeJobs();
    std::unique_lock lock(m_mutex);
    m_finished += ran;
    m_done.wait(lock, [&] { return m_finished == m_count && m_active == 0; });
    m_job = nullptr;
}

void WorkerPool::Work()
{
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_start.wait(lock, [&] { return m_stopping || m_batch != seen; });
            if (m_stopping)
                return;
            seen = m_batch;
        }
        const uint32_t ran = TakeJobs();
        std::lock_guard lock(m_mutex);
        m_finished += ran;
        if (--m_active == 0)
            m_done.notify_all();
    }
}

}  // namespace platform::render
