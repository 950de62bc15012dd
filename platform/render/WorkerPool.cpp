// The kit's worker threads.
#include "platform/render/WorkerPool.h"

#include <utility>

namespace platform::render {

WorkerPool::Batch::Batch(std::function<void(uint32_t)> job_, uint32_t count_, uint32_t threads, uint32_t firstSharer)
    : job(std::move(job_)), count(count_), shares(std::make_unique<Share[]>(threads)), shareCount(threads)
{
    const uint32_t sharers = threads - firstSharer;
    for (uint32_t slot = firstSharer; slot < threads; ++slot) {
        const uint32_t place = slot - firstSharer;
        shares[slot].next.store(static_cast<uint32_t>(uint64_t(count) * place / sharers), std::memory_order_relaxed);
        shares[slot].end = static_cast<uint32_t>(uint64_t(count) * (place + 1) / sharers);
    }
}

WorkerPool::WorkerPool(uint32_t threads)
{
    for (uint32_t slot = 1; slot < threads; ++slot)
        m_threads.emplace_back([this, slot] { Work(slot); });
}

WorkerPool::~WorkerPool()
{
    Wait();
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_start.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void WorkerPool::TakeShare(Batch& batch, Share& share)
{
    // Read first, so a share that is used up costs no write to another thread's cache line.
    while (share.next.load(std::memory_order_relaxed) < share.end) {
        const uint32_t i = share.next.fetch_add(1);
        if (i >= share.end)
            break;
        batch.job(i);
        if (batch.done.fetch_add(1) + 1 == batch.count) {
            std::lock_guard lock(m_mutex);
            m_done.notify_all();
        }
    }
}

void WorkerPool::TakeJobs(Batch& batch, uint32_t slot)
{
    TakeShare(batch, batch.shares[slot]);
    for (uint32_t other = 1; other < batch.shareCount; ++other)
        TakeShare(batch, batch.shares[(slot + other) % batch.shareCount]);
}

void WorkerPool::Publish(const std::shared_ptr<Batch>& batch)
{
    {
        std::lock_guard lock(m_mutex);
        m_batch = batch;
        ++m_generation;
    }
    m_start.notify_all();
}

void WorkerPool::Wait()
{
    std::shared_ptr<Batch> batch;
    {
        std::lock_guard lock(m_mutex);
        batch = m_batch;
    }
    if (!batch)
        return;
    TakeJobs(*batch, 0);
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return batch->done.load() == batch->count; });
    if (m_batch == batch)
        m_batch.reset();
}

void WorkerPool::Run(uint32_t count, const std::function<void(uint32_t)>& job)
{
    Wait();
    if (count == 0)
        return;
    auto batch = std::make_shared<Batch>(job, count, Threads(), 0);
    if (!m_threads.empty())
        Publish(batch);
    TakeJobs(*batch, 0);
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return batch->done.load() == count; });
    m_batch.reset();
}

void WorkerPool::Start(uint32_t count, std::function<void(uint32_t)> job)
{
    Wait();
    if (count == 0)
        return;
    if (m_threads.empty()) {
        for (uint32_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    Publish(std::make_shared<Batch>(std::move(job), count, Threads(), 1));
}

void WorkerPool::Work(uint32_t slot)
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
            TakeJobs(*batch, slot);
    }
}

}  // namespace platform::render
