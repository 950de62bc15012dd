// POSIX threads for the library's thread objects. Priorities become nice values relative to the value the new
// thread inherits; affinity masks become processor sets of the first 32 processors.
#include "corservices/core/threads/ObjectThreadRootPlatform.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/errors/SystemChecker.h"
#include "corservices/core/locks/CurrentThreadId.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/threads/TimedWait.h"
#include "corservices/core/threads/ObjectThreadRoot.h"
#include "corservices/core/threads/RunningThreadCount.h"

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/resource.h>

namespace corservices {

namespace {

// Creates, names, tunes and joins one POSIX thread at a time. m_valid means that m_thread holds a
// handle not yet joined: launch sets it, a successful wait clears it, and the destructor detaches
// what is left. The new thread enters at threadProcedure and runs the root's body, which waits for
// the launch to hand over before it applies affinity and priority to itself.
constexpr std::uint32_t kAffinityBits = 32;

// The nice offset of each configured priority, by value: below normal, normal, above normal.
constexpr int kNiceOffsets[] = {5, 0, -5};

void* threadProcedure(void* param)
{
    CORSERVICES_CHECK(param != nullptr, "Thread expects a param valid pointer value", "param != 0");
    if (param)
        static_cast<ObjectThreadRoot*>(param)->runThreadBody();
    // Nobody reads this result: every join here passes null for it.
    return nullptr;
}

// Folds a processor set into the mask form that setAffinity takes, for its log line: processors 0
// and 2 give 1 + 4 = 5. Processors from 32 up are left out.
std::uint32_t maskOf(const cpu_set_t& set)
{
    std::uint32_t mask = 0;
    for (std::uint32_t cpu = 0; cpu < kAffinityBits; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            mask |= 1u << cpu;
    }
    return mask;
}

}  // namespace

ObjectThreadRootPlatform::ObjectThreadRootPlatform(const ThreadingConfig& config)
    : m_config(config), m_threadId(0), m_thread(), m_valid(false)
{
}

ObjectThreadRootPlatform::~ObjectThreadRootPlatform()
{
    if (m_valid.load())
        pthread_detach(m_thread);
}

bool ObjectThreadRootPlatform::launch(const char* name, ObjectThreadRoot& root)
{
    // A finished earlier run is still attached: join it, or its stack would never be given back.
    if (m_valid.exchange(false))
        pthread_join(m_thread, nullptr);
    // Counted before the thread exists, because its body counts itself out when it ends; a refused
    // start is taken back below.
    addRunningThread();
    pthread_t thread;
    if (pthread_create(&thread, nullptr, threadProcedure, &root) != 0) {
        removeRunningThread();
        return false;
    }
    m_thread = thread;
    // Set only after the handle is stored, since whoever sees true may use m_thread at once.
    // setThreadName below needs it set too.
    m_valid.store(true);
    setThreadName(name);
    return true;
}

void ObjectThreadRootPlatform::setThreadName(const char* name)
{
    if (!name || !m_valid.load())
        return;
    // Zero-filled and one longer than the copy, so the name stays terminated even when strncpy
    // cuts it at 15 characters.
    char shortName[kMaximumNameLength + 1] = {};
    std::strncpy(shortName, name, kMaximumNameLength);
    pthread_setname_np(m_thread, shortName);
}

bool ObjectThreadRootPlatform::setAffinity(std::uint32_t mask)
{
    if (!m_valid.load()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Task, "Invalid thread handle to set affinity.");
        return false;
    }
    cpu_set_t previous;
    CPU_ZERO(&previous);
    // Read only for the log line at the end; if this fails, the previous mask shows as 0 and the
    // change still goes ahead.
    if (pthread_getaffinity_np(m_thread, sizeof(previous), &previous) != 0)
        CPU_ZERO(&previous);
    cpu_set_t wanted;
    CPU_ZERO(&wanted);
    // A mask of 5 allows processors 0 and 2. A mask of 0 leaves the set empty, which the system
    // refuses.
    for (std::uint32_t cpu = 0; cpu < kAffinityBits; ++cpu) {
        if (mask & (1u << cpu))
            CPU_SET(cpu, &wanted);
    }
    const int error = pthread_setaffinity_np(m_thread, sizeof(wanted), &wanted);
    if (error != 0) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Task,
                        "Setting thread affinity failed for thread " << hex << noshowbase << getThreadId()
                                                                     << " using mask " << mask << ", error: "
                                                                     << error);
        return false;
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Task,
                    "Thread " << hex << noshowbase << getThreadId() << " is using affinity mask " << mask
                              << ", previous was " << maskOf(previous));
    return true;
}

void ObjectThreadRootPlatform::setPriority()
{
    if (m_config.m_priority > CS_PRIORITY_HIGH) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Task,
                        "Current priority = " << m_config.m_priority << " CS_PRIORITY_HIGH = " << CS_PRIORITY_HIGH);
        SystemChecker::assessExpression(
            "m_config.m_priority <= (CS_PRIORITY_HIGH > CS_PRIORITY_LOW ? CS_PRIORITY_HIGH : CS_PRIORITY_LOW)",
            CORSERVICES_HERE);
    }
    if (!m_valid.load()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Task, "Invalid thread handle to set priority.");
        return;
    }
    // The priority is the index into the table, so a value above the highest gets offset 0 instead
    // of reading past its end.
    const int offset = m_config.m_priority <= CS_PRIORITY_HIGH ? kNiceOffsets[m_config.m_priority] : 0;
    // On Linux a nice value belongs to a single thread, so passing the thread's id leaves the rest
    // of the process as it was.
    const id_t thread = static_cast<id_t>(getCurrentThreadId());
    // -1 is a valid nice value as well as the error result of getpriority, so only errno, cleared
    // beforehand, tells them apart.
    errno = 0;
    const int inherited = getpriority(PRIO_PROCESS, thread);
    const bool read = errno == 0;
    if (read && setpriority(PRIO_PROCESS, thread, inherited + offset) == 0)
        return;
    // Raising a priority takes a privilege an ordinary process lacks: the thread keeps the normal one, which is
    // no fault of the host's.
    if (read && offset < 0 && (errno == EACCES || errno == EPERM)) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Task,
                        "Thread " << hex << noshowbase << getThreadId()
                                  << " runs at normal priority: the process may not raise a thread's priority.");
        return;
    }
    CORSERVICES_CHECK(false, "Unexpected result", "SetThreadPriority(m_handle->m_thread, realPriority) != 0");
}

// Joins without limit, at once or up to a deadline. Any join error counts as not ended and gives
// false, with the handle kept for another try.
bool ObjectThreadRootPlatform::wait(std::uint64_t milliseconds)
{
    if (!m_valid.load())
        return true;
    int result;
    if (milliseconds >= WaitWithoutLimit) {
        result = pthread_join(m_thread, nullptr);
    } else if (milliseconds == 0) {
        result = pthread_tryjoin_np(m_thread, nullptr);
    } else {
        // The timed join measures its deadline on the realtime clock, so a monotonic time would
        // not fit here.
        const timespec deadline = clockDeadlineAfter(CLOCK_REALTIME, milliseconds);
        result = pthread_timedjoin_np(m_thread, nullptr, &deadline);
    }
    if (result != 0)
        return false;
    // The handle is used up by the join: later waits return true at once, and neither launch nor
    // the destructor touches it again.
    m_valid.store(false);
    return true;
}

}  // namespace corservices
