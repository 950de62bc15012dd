// A few threads that run the jobs of one batch side by side with the thread that hands them over,
// which waits until the batch is done. Kept for the kit's lifetime, so a frame starts no thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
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
    void Work();
    // Takes job numbers until none are left; returns how many it ran.
    uint32_t TakeJobs();

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    uint64_t m_batch = 0;
    bool m_stopping = false;
    const std::function<void(uint32_t)>* m_job = nullptr;
    uint32_t m_count = 0;
    std::atomic<uint32_t> m_next{0};
    uint32_t m_finished = 0;
    // Workers still in the batch: a batch ends only when every worker has left it, so none is
    // still taking job numbers when the next one starts.
    size_t m_active = 0;
};

}  // namespace platform::render
