// A named pool of library threads that each call `work` over and over, with a 1 ms pause before every call, from
// start() until stop(). A subclass calls stop() in its own destructor, while its `work` can still run.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/threads/ObjectThread.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class WorkerThreads : public RootObject {
public:
    enum State : std::int32_t {
        Running = 0,
        Stopping = 1,
        Stopped = 2,
    };

    // `name` is borrowed and names every thread of the pool.
    explicit WorkerThreads(const char* name);
    virtual ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Starts `count` threads with the library instance's threading configuration; refused unless stopped. On a
    // failed launch the threads started so far keep running and the pool stays Running.
    bool start(std::uint32_t count);
    // Waits until every thread has finished its current `work` and ended; refused unless running.
    bool stop();
    bool isRunning() const { return m_eState.load() == Running; }
    bool setFirstThreadAffinity(std::uint32_t mask);
    const char* getName() const { return m_name; }

protected:
    virtual void work() = 0;

private:
    using Thread = ObjectThread<WorkerThreads>;

    void threadLoop(int);

    CriticalSection m_lock;
    std::atomic<State> m_eState;
    const char* m_name;
    Vector<Thread*> m_vecThreads;
};

}  // namespace corservices
