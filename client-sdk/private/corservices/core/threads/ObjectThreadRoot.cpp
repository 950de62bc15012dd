// Launch hand-over and the start of every library thread.
#include "corservices/core/threads/ObjectThreadRoot.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/SpinTest.h"
#include "corservices/core/locks/CurrentThreadId.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/threads/RunningThreadCount.h"

namespace corservices {

namespace {

constexpr std::uint64_t kHandOverSleepMilliseconds = 10;
constexpr std::uint64_t kHandOverTimeoutMilliseconds = 30000;

}  // namespace

ObjectThreadRoot::ObjectThreadRoot(const char* name, const ThreadingConfig& config)
    : m_name(name), m_platform(config), m_launched(false), m_syncThread(false), m_finished(false)
{
}

ObjectThreadRoot::~ObjectThreadRoot()
{
    CORSERVICES_CHECK(!m_launched.load() || m_finished.load(),
                      "Make sure to delete the thread once finished if it was launched.",
                      "!m_launched || m_finished");
}

bool ObjectThreadRoot::launchThread()
{
    if (isValid() && !m_finished.load())
        return false;
    CORSERVICES_CHECK(!m_launched.load() || m_finished.load(), "Test", "!m_launched || m_finished");
    m_syncThread.store(false);
    m_finished.store(false);
    m_launched.store(m_platform.launch(m_name, *this));
    m_syncThread.store(true);
    return m_launched.load();
}

void ObjectThreadRoot::runThreadBody()
{
    // The id is known before anything logs, so every line of the start names the thread.
    m_platform.setThreadId(getCurrentThreadId());
    SpinTest handOver(kHandOverSleepMilliseconds, kHandOverTimeoutMilliseconds, SpinTest::ReportAndContinue);
    while (!m_syncThread.load())
        handOver.spin("!m_syncThread", CORSERVICES_HERE);
    const std::uint32_t affinity = m_platform.getConfig().m_affinity;
    if (affinity != ThreadingConfig::DEFAULT_AFFINITY) {
        CORSERVICES_CHECK(setThreadAffinity(affinity), "Unexpected result",
                          "setThreadAffinity(m_platform.m_config.m_affinity)");
    }
    m_platform.setPriority();
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Task,
                    "Thread " << m_name << " created with ID " << hex << getCurrentThreadId());
    m_finished.store(false);
    run();
    // Nothing of this object is touched after this store: its owner may delete it as soon as it sees it.
    m_finished.store(true);
    removeRunningThread();
}

}  // namespace corservices
