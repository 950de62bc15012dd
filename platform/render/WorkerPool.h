// A few threads that run the jobs of one batch side by side with the thread that hands them over,
// which waits until the batch is done. Kept for the kit's lifetime, so a frame starts no thread.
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
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Calls job(i) once for each i in 0 .. count - 1, in no set order, on the pool's threads and
    // the caller's; returns when every call has returned.
    void Run(uint32_t count, const std::function<void(uint32_t)>& job);

private:
    // One Run's jobs. A worker that wakes late keeps the batch it found alive and finds no job
    // number left in it, so it never touches the next batch's counts; nor does the caller wait
    // for workers that did not get to run.
    struct Batch {
        const std::function<void(uint32_t)>* job = nullptr;
        uint32_t count = 0;
        std::atomic<uint32_t> next{0};
        std::atomic<uint32_t> done{0};
    };

    void Work();
    void TakeJobs(Batch& batch);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    uint64_t m_generation = 0;
    bool m_stopping = false;
    std::shared_ptr<Batch> m_batch;
};

}  // namespace platform::render
