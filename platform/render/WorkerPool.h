// A few threads that run the jobs of one batch: side by side with the thread that hands them over,
// which waits until the batch is done, or on their own while that thread goes on with other work.
// Kept for the kit's lifetime, so a frame starts no thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::render {

class WorkerPool {
public:
    // `threads` counts the calling thread: a pool of 1 runs everything on the caller.
    explicit WorkerPool(uint32_t threads);
    // Waits for a batch that was started.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    uint32_t Threads() const { return static_cast<uint32_t>(m_threads.size()) + 1; }

    // Calls job(i) once for each i in 0 .. count - 1 on the pool's threads and the caller's;
    // returns when every call has returned. The numbers are split into one run of consecutive
    // numbers per thread, the caller's first, the same split for the same count every time, so
    // a thread works on the same jobs (the same memory) batch after batch. A thread that is done
    // with its own takes what is left of the others', so a late or busy thread holds no one up.
    // A batch that was started is finished first.
    void Run(uint32_t count, const std::function<void(uint32_t)>& job);
    // As Run, but the numbers are split among the pool's own threads alone and the call returns
    // at once (a pool of 1 runs the jobs before it returns); Wait returns when they are done. A
    // batch that was started is finished first.
    void Start(uint32_t count, std::function<void(uint32_t)> job);
    // Returns when the started batch is done, taking on what is left of its jobs meanwhile.
    void Wait();

private:
    // The numbers of one thread's share not yet taken, on a cache line of its own.
    struct alignas(64) Share {
        std::atomic<uint32_t> next{0};
        uint32_t end = 0;
    };
    // One batch's jobs. A worker that wakes late keeps the batch it found alive and finds no job
    // number left in it, so it never touches the next batch's counts; nor does the caller wait
    // for workers that did not get to run.
    struct Batch {
        // Threads from `firstSharer` on share the numbers; those before it start with none.
        Batch(std::function<void(uint32_t)> job, uint32_t count, uint32_t threads, uint32_t firstSharer);

        std::function<void(uint32_t)> job;
        uint32_t count;
        std::unique_ptr<Share[]> shares;
        uint32_t shareCount;
        std::atomic<uint32_t> done{0};
    };

    // Hands `batch` to the workers.
    void Publish(const std::shared_ptr<Batch>& batch);
    void Work(uint32_t slot);
    void TakeJobs(Batch& batch, uint32_t slot);
    // Runs the jobs left in `share`.
    void TakeShare(Batch& batch, Share& share);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    uint64_t m_generation = 0;
    bool m_stopping = false;
    std::shared_ptr<Batch> m_batch;
};

}  // namespace platform::render
