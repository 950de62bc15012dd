// The gate: one hook on the recording host's log, one thread held at a time.
#include "tests/support/client-sdk/LogGate.h"

#include "tests/support/client-sdk/TestHost.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace cstest {

// Stops the first thread that logs a matching line until the test opens the gate or the hold runs
// out. The log hook calls `hold`, which marks the gate reached and waits; `waitUntilReached` and
// `open` work on the same state under its mutex.
struct LogGate::State {
    State(std::string watched, std::chrono::milliseconds hold) : part(std::move(watched)), longestHold(hold) {}

    void hold(const std::string& text)
    {
        if (text.find(part) == std::string::npos)
            return;
        std::unique_lock lock(mutex);
        // `reached` is never reset, so one gate holds one thread, and later matching lines pass.
        if (reached)
            return;
        reached = true;
        changed.notify_all();
        // The wait gives up the mutex, which lets `open()` in; a gate opened beforehand holds
        // nobody.
        changed.wait_for(lock, longestHold, [this] { return open; });
    }

    const std::string part;
    const std::chrono::milliseconds longestHold;
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool open = false;
};

LogGate::LogGate(std::string part, std::chrono::milliseconds longestHold)
    : m_state(std::make_shared<State>(std::move(part), longestHold))
{
    TestHost::instance().setLogHook([state = m_state](const std::string& text) { state->hold(text); });
}

LogGate::~LogGate()
{
    // Opening comes first, so that a thread still held can go on before the hook is removed.
    open();
    TestHost::instance().setLogHook(nullptr);
}

bool LogGate::waitUntilReached(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, timeout, [this] { return m_state->reached; });
}

void LogGate::open()
{
    std::lock_guard lock(m_state->mutex);
    m_state->open = true;
    m_state->changed.notify_all();
}

}  // namespace cstest
