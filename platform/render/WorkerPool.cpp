// The kit's worker threads.
#include "platform/render/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace platform::render {

namespace {

// Runs numbered jobs on a fixed set of threads without a mutex. Publish resets the finished count,
// stores a run of job numbers per thread and then raises the batch number; Work sees the new
// number and goes through the shares, while Wait has the caller take jobs too before it waits for
// the finished count. Run, Start and Wait must not be called from two threads at once, as
// m_started, m_job and m_count are plain fields.
void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

constexpr uint64_t ShareWord(uint32_t batch, uint32_t next, uint32_t end)
{
    return uint64_t(batch) << 32 | uint64_t(next) << 16 | end;
}

}  // namespace

// The thread gives way to others now and then, so a busy machine loses little to the watch.
template <class Ready>
bool WorkerPool::WatchFor(Ready ready) const
{
    // Even a watch time of 0 tries `ready` 32 times before the clock is first compared.
    const auto deadline = std::chrono::steady_clock::now() + m_watchTime;
    for (;;) {
        for (int i = 0; i < 32; ++i) {
            if (ready())
                return true;
            Pause();
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return ready();
        std::this_thread::yield();
    }
}

WorkerPool::WorkerPool(uint32_t threads, std::chrono::microseconds watchTime)
    : m_watchTime(watchTime), m_shares(std::make_unique<Share[]>(std::max(threads, 1u)))
{
    // Slot 0 is the caller's, so a count of 0 or 1 starts no thread. A new thread does not read
    // m_threads until a batch is published, so the vector may still grow here.
    for (uint32_t slot = 1; slot < threads; ++slot)
        m_threads.emplace_back([this, slot] { Work(slot); });
}

WorkerPool::~WorkerPool()
{
    Wait();
    // Set before the batch number is raised with release, so a thread that sees the new number
    // also sees the stop.
    m_stopping.store(true, std::memory_order_relaxed);
    m_batch.fetch_add(1, std::memory_order_release);
    m_batch.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void WorkerPool::TakeShare(uint32_t batch, Share& share)
{
    // Read first, so a share that is used up costs no write to another thread's cache line.
    uint64_t word = share.word.load(std::memory_order_acquire);
    for (;;) {
        const uint32_t next = static_cast<uint32_t>(word >> 16) & 0xFFFF;
        if (static_cast<uint32_t>(word >> 32) != batch || next >= (word & 0xFFFF))
            return;
        // Adds 1 to the next job's number. As that was below an end of at most 0xFFFF, it cannot
        // carry into the batch number. A failed exchange reloads `word`, and both tests are made
        // again.
        if (!share.word.compare_exchange_weak(word, word + (uint64_t(1) << 16), std::memory_order_acquire))
            continue;
        // The batch cannot end, nor another begin, before this job is counted.
        const uint32_t count = m_count;
        (*m_job)(next);
        // Only the last job to finish wakes the caller. The copy of the count is used because
        // m_count may belong to another batch once this job is counted.
        if (m_done.fetch_add(1, std::memory_order_acq_rel) + 1 == count)
            m_done.notify_all();
        word = share.word.load(std::memory_order_acquire);
    }
}

void WorkerPool::TakeJobs(uint32_t batch, uint32_t slot)
{
    const uint32_t shares = Threads();
    for (uint32_t other = 0; other < shares; ++other)
        TakeShare(batch, m_shares[(slot + other) % shares]);
}

void WorkerPool::Publish(uint32_t firstSharer)
{
    m_done.store(0, std::memory_order_relaxed);
    const uint32_t batch = m_batch.load(std::memory_order_relaxed) + 1;
    const uint32_t shares = Threads();
    const uint32_t sharers = shares - firstSharer;
    for (uint32_t slot = 0; slot < shares; ++slot) {
        uint32_t next = 0;
        uint32_t end = 0;
        if (slot >= firstSharer) {
            const uint32_t place = slot - firstSharer;
            // With 23 jobs and 4 sharers the runs are 0-4, 5-10, 11-16 and 17-22; each run's end
            // is the next one's start, so no job is lost or doubled. With fewer jobs than sharers
            // some runs are empty.
            next = static_cast<uint32_t>(uint64_t(m_count) * place / sharers);
            end = static_cast<uint32_t>(uint64_t(m_count) * (place + 1) / sharers);
        }
        m_shares[slot].word.store(ShareWord(batch, next, end), std::memory_order_release);
    }
    m_started = true;
    m_batch.store(batch, std::memory_order_release);
    // One sleeper is woken here; it wakes the others, so that the caller goes back to its own
    // work at once.
    m_batch.notify_one();
}

void WorkerPool::Wait()
{
    if (!m_started)
        return;
    m_started = false;
    TakeJobs(m_batch.load(std::memory_order_relaxed), 0);
    const auto done = [&] { return m_done.load(std::memory_order_acquire) == m_count; };
    if (WatchFor(done))
        return;
    // If the last job is counted between the load and the wait, the value no longer equals `seen`
    // and the wait returns at once.
    for (uint32_t seen = m_done.load(std::memory_order_acquire); seen != m_count;
         seen = m_done.load(std::memory_order_acquire))
        m_done.wait(seen, std::memory_order_acquire);
}

void WorkerPool::Run(uint32_t count, const std::function<void(uint32_t)>& job)
{
    Wait();
    if (count == 0)
        return;
    if (m_threads.empty()) {
        for (uint32_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    m_job = &job;
    m_count = count;
    Publish(0);
    Wait();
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
    // Replaced only after the Wait above, as threads call the earlier function through m_job until
    // its batch is done.
    m_startedJob = std::move(job);
    m_job = &m_startedJob;
    m_count = count;
    Publish(1);
}

uint32_t WorkerPool::AwaitBatch(uint32_t seen, uint32_t& lateBatches)
{
    uint32_t batch = seen;
    const auto arrived = [&] {
        batch = m_batch.load(std::memory_order_acquire);
        return batch != seen;
    };
    const auto start = std::chrono::steady_clock::now();
    if (!(lateBatches < kLateBatchesBeforeSleeping && WatchFor(arrived))) {
        while (!arrived())
            m_batch.wait(seen, std::memory_order_acquire);
        // Passes the wake-up on (see Publish); nothing is done when no one sleeps.
        m_batch.notify_all();
    }
    // The time is taken whether the thread watched or slept, so one batch that comes soon enough
    // sets the count to 0 and the thread watches again.
    lateBatches =
        std::chrono::steady_clock::now() - start <= m_watchTime ? 0 : std::min(lateBatches + 1, kLateBatchesBeforeSleeping);
    return batch;
}

void WorkerPool::Work(uint32_t slot)
{
    // Equals m_batch's first value, so a batch published before this thread got going is still
    // noticed.
    uint32_t seen = 0;
    uint32_t lateBatches = 0;
    for (;;) {
        seen = AwaitBatch(seen, lateBatches);
        if (m_stopping.load(std::memory_order_relaxed))
            return;
        TakeJobs(seen, slot);
    }
}

}  // namespace platform::render
