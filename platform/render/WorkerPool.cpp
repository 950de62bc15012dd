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

void WorkerPool::TakeJobs(Batch& batch)
{
    for (uint32_t i = batch.next.fetch_add(1); i < batch.count; i = batch.next.fetch_add(1)) {
        (*batch.job)(i);
        if (batch.done.fetch_add(1) + 1 == batch.count) {
            std::lock_guard lock(m_mutex);
            m_done.notify_all();
        }
    }
}

void WorkerPool::Run(uint32_t count, const std::function<void(uint32_t)>& job)
{
    if (count == 0)
        return;
    auto batch = std::make_shared<Batch>();
    batch->job = &job;
    batch->count = count;
    if (!m_threads.empty()) {
        {
            std::lock_guard lock(m_mutex);
            m_batch = batch;
            ++m_generation;
        }
        m_start.notify_all();
    }
    TakeJobs(*batch);
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return batch->done.load() == count; });
    m_batch.reset();
}

void WorkerPool::Work()
{
    uint64_t seen = 0;
    for (;;) {
        std::shared_ptr<Batch> batch;
        {
            std::unique_lock lock(m_mutex);
            m_start.wait(lock, [&] { return m_stopping || m_generation != seen; });
            if (m_stopping)
                return;
            seen = m_generation;
            batch = m_batch;
        }
        if (batch)
            TakeJobs(*batch);
    }
}

}  // namespace platform::render
