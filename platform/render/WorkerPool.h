// A few threads that run the jobs of one batch: side by side with the thread that hands them over,
// which waits until the batch is done, or on their own while that thread goes on with other work.
// Kept for the kit's lifetime, so a frame starts no thread. Batches are handed over and finished
// without locks; a thread with no batch watches for the next one for a moment before it sleeps, as
// waking a sleeping thread costs about as much as drawing a small frame.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace platform::render {

class WorkerPool {
public:
    // The most jobs one batch may have.
    static constexpr uint32_t kMaxJobs = 0xFFFF;
    // How long a thread watches for the next batch, or the caller for the last jobs of one, before
    // it sleeps: frames that follow each other faster are handed over without a wake-up. A thread
    // that found the last kLateBatchesBeforeSleeping batches each later than this sleeps at once
    // the next time: a steady slower frame rate is not watched for, while a frame held up now and
    // then (a processor taken away for a while) does not turn the watch off.
    static constexpr std::chrono::microseconds kWatchTime{1000};
    static constexpr uint32_t kLateBatchesBeforeSleeping = 3;

    // `threads` counts the calling thread: a pool of 1 runs everything on the caller. `watchTime`
    // replaces kWatchTime (0: threads sleep as soon as they are idle).
    explicit WorkerPool(uint32_t threads, std::chrono::microseconds watchTime = kWatchTime);
    // Waits for a batch that was started.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    uint32_t Threads() const { return static_cast<uint32_t>(m_threads.size()) + 1; }

    // Calls job(i) once for each i in 0 .. count - 1 (count at most kMaxJobs) on the pool's
    // threads and the caller's; returns when every call has returned. The numbers are split into
    // one run of consecutive numbers per thread, the caller's first, the same split for the same
    // count every time, so a thread works on the same jobs (the same memory) batch after batch. A
    // thread that is done with its own takes what is left of the others', so a late or busy
    // thread holds no one up. A batch that was started is finished first.
    void Run(uint32_t count, const std::function<void(uint32_t)>& job);
    // As Run, but the numbers are split among the pool's own threads alone and the call returns
    // at once (a pool of 1 runs the jobs before it returns); Wait returns when they are done. A
    // batch that was started is finished first.
    void Start(uint32_t count, std::function<void(uint32_t)> job);
    // Returns when the started batch is done, taking on what is left of its jobs meanwhile.
    void Wait();

private:
    // One thread's share of a batch in one word, on a cache line of its own: the batch's number
    // (bits 32-63), the next job not taken (16-31) and the end of the share (0-15). A thread still
    // at an earlier batch sees another number and takes nothing, so it never runs a job of this
    // one with the earlier one's job or counts.
    struct alignas(64) Share {
        std::atomic<uint64_t> word{0};
    };

    // Hands the batch in m_job and m_count to the threads, the shares from `firstSharer` on.
    void Publish(uint32_t firstSharer);
    void Work(uint32_t slot);
    // Runs the jobs of batch `batch` left in every share, from `slot`'s on.
    void TakeJobs(uint32_t batch, uint32_t slot);
    void TakeShare(uint32_t batch, Share& share);
    // Returns the number of a batch after `seen` (or of the stop), watched for unless the
    // thread's last `lateBatches` came later than the watch time in a row; counts this one in.
    uint32_t AwaitBatch(uint32_t seen, uint32_t& lateBatches);
    // Whether `ready` returned true within the watch time.
    template <class Ready>
    bool WatchFor(Ready ready) const;

    const std::chrono::microseconds m_watchTime;
    std::vector<std::thread> m_threads;
    std::unique_ptr<Share[]> m_shares;
    // The batch under way, written only while no thread runs a job: its jobs (Run's, or Start's
    // kept in m_startedJob), how many there are, and whether the caller has yet to wait for it.
    const std::function<void(uint32_t)>* m_job = nullptr;
    std::function<void(uint32_t)> m_startedJob;
    uint32_t m_count = 0;
    bool m_started = false;
    // The number of the last batch handed over, which the threads watch and sleep on.
    alignas(64) std::atomic<uint32_t> m_batch{0};
    std::atomic<bool> m_stopping{false};
    // Jobs of the batch under way that have returned; the waiting caller sleeps on it.
    alignas(64) std::atomic<uint32_t> m_done{0};
};

}  // namespace platform::render
