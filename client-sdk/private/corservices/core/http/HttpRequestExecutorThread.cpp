// The executor's loop. Its wait ends on network activity, on libcurl's own timers and on every wake-up, so the
// period only bounds how late a stop request is seen if a wake-up were lost.
#include "corservices/core/http/HttpRequestExecutorThread.h"

#include "corservices/core/http/HttpEngine.h"
#include "corservices/core/threads/BrokenPipeSignal.h"

namespace corservices {

namespace {

constexpr std::uint64_t kDefaultPassMilliseconds = 1000;
constexpr std::uint64_t kStartTimeoutMilliseconds = 30000;

std::atomic<std::uint64_t> s_longestPassMilliseconds{kDefaultPassMilliseconds};

}  // namespace

HttpRequestExecutorThread::HttpRequestExecutorThread(HttpEngine& engine, const ThreadingConfig& config)
    : m_engine(engine), m_thread("HttpExecutorThread", config), m_started("HttpExecutorThreadStarted"), m_stopRequested(false)
{
}

HttpRequestExecutorThread::~HttpRequestExecutorThread()
{
    stop();
}

bool HttpRequestExecutorThread::start()
{
    m_stopRequested.store(false);
    return m_thread.launch(this, &HttpRequestExecutorThread::run, 0) && m_started.wait(kStartTimeoutMilliseconds);
}

void HttpRequestExecutorThread::stop()
{
    if (!m_thread.isValid())
        return;
    m_stopRequested.store(true);
    m_engine.wakeUpTransfers();
    m_thread.wait(ThreadEvent::kWaitInfinite);
}

void HttpRequestExecutorThread::run(int)
{
    // Every socket of the transfers is written on this thread. libcurl avoids SIGPIPE where the system lets it,
    // but not in every case.
    blockBrokenPipeSignal();
    m_started.set();
    while (!m_stopRequested.load())
        m_engine.runTransfers(s_longestPassMilliseconds.load());
}

std::uint64_t HttpRequestExecutorThread::getLongestPassMilliseconds()
{
    return s_longestPassMilliseconds.load();
}

void HttpRequestExecutorThread::setLongestPassMilliseconds(std::uint64_t milliseconds)
{
    s_longestPassMilliseconds.store(milliseconds);
}

}  // namespace corservices
