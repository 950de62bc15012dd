// Starting, running and stopping a pool of worker threads.
#include "corservices/core/threads/WorkerThreads.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/Helper.h"
#include <corservices/core/helpers/InstancesManager.h>
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/threads/TimedWait.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

constexpr std::uint64_t kPauseMilliseconds = 1;

// The instance's configuration; the defaults while no instance exists.
ThreadingConfig currentThreadingConfig()
{
    const InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    return instance ? instance->getThreadingConfig() : ThreadingConfig();
}

}  // namespace

WorkerThreads::WorkerThreads(const char* name)
    : m_lock("Local lock for Worker threads", LockLevels::Innermost), m_eState(Stopped), m_name(name)
{
}

WorkerThreads::~WorkerThreads()
{
    CORSERVICES_CHECK(m_eState.load() == Stopped, "The inherited class should have called the stop() method",
                      "m_eState == Stopped");
}

bool WorkerThreads::start(std::uint32_t count)
{
    ScopedCS hold(m_lock);
    if (m_eState.load() != Stopped)
        return false;
    m_eState.store(Running);
    const ThreadingConfig config = currentThreadingConfig();
    for (std::uint32_t i = 0; i < count; ++i) {
        Thread* thread = newObject<Thread>(CORSERVICES_HERE, m_name, config);
        if (!thread || !thread->launch(this, &WorkerThreads::threadLoop, 0)) {
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::Task, "Failed launching WorkerThread " << i);
            deleteObject(thread, CORSERVICES_HERE);
            return false;
        }
        m_vecThreads.push_back(thread);
    }
    return true;
}

bool WorkerThreads::stop()
{
    {
        ScopedCS hold(m_lock);
        if (m_eState.load() != Running)
            return false;
        m_eState.store(Stopping);
    }
    for (Thread*& thread : m_vecThreads) {
        thread->wait(WaitWithoutLimit);
        deleteObject(thread, CORSERVICES_HERE);
    }
    m_vecThreads.clear();
    ScopedCS hold(m_lock);
    m_eState.store(Stopped);
    return true;
}

bool WorkerThreads::setFirstThreadAffinity(std::uint32_t mask)
{
    CORSERVICES_CHECK(!m_vecThreads.empty(), "No thread is started. Did you forget to call start method?",
                      "!m_vecThreads.empty()");
    return !m_vecThreads.empty() && m_vecThreads.front()->setThreadAffinity(mask);
}

void WorkerThreads::threadLoop(int)
{
    while (m_eState.load() == Running) {
        Helper::sleep(kPauseMilliseconds);
        work();
    }
}

}  // namespace corservices
