// The recording host: real blocks from malloc, every call written down under one lock (the library calls the
// host from any thread).
#include "tests/support/client-sdk/TestHost.h"

#include "corservices/core/errors/SystemChecker.h"

#include <corservices/core/host/Lifetime.h>
#include <corservices/core/memory/AllocationKind.h>

#include <cstdlib>
#include <sstream>
#include <utility>

namespace cstest {

namespace {

std::string textOf(const char* text)
{
    return text ? std::string(text) : std::string("(null)");
}

template <class T>
std::vector<T> takeAll(std::vector<T>& records)
{
    std::vector<T> taken;
    taken.swap(records);
    return taken;
}

}  // namespace

TestHost& TestHost::instance()
{
    static TestHost host;
    return host;
}

TestHost::TestHost()
{
    m_logTable.pQelLogLibInit = &TestHost::logInit;
    m_logTable.pQelLogLibUninit = &TestHost::logUninit;
    m_logTable.pQelLogOutput = &TestHost::logOutput;
    m_logTable.pQelLogAssert = &TestHost::logAssert;
    m_memTable.pQelMemLibInit = &TestHost::memInit;
    m_memTable.pQelMemLibUninit = &TestHost::memUninit;
    m_memTable.pQelMemAlloc = &TestHost::memAlloc;
    m_memTable.pQelMemFree = &TestHost::memFree;
}

void TestHost::install()
{
    corservices::initializeQel(&m_logTable, &m_memTable);
    corservices::SystemChecker::RegisterSystemCheckCallBack(&TestHost::systemCheck);
}

std::vector<HostAllocation> TestHost::allocations() const
{
    std::lock_guard lock(m_mutex);
    return m_allocations;
}

std::vector<HostRelease> TestHost::releases() const
{
    std::lock_guard lock(m_mutex);
    return m_releases;
}

std::size_t TestHost::liveBlocks(std::uint32_t kind) const
{
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    for (const auto& [block, live] : m_live) {
        if (live.test == m_test && live.kind == kind)
            ++count;
    }
    return count;
}

std::vector<HostLogLine> TestHost::takeLogLines()
{
    std::lock_guard lock(m_mutex);
    return takeAll(m_logLines);
}

std::vector<HostAssert> TestHost::takeHostAsserts()
{
    std::lock_guard lock(m_mutex);
    return takeAll(m_hostAsserts);
}

std::vector<SystemCheck> TestHost::takeSystemChecks()
{
    std::lock_guard lock(m_mutex);
    return takeAll(m_systemChecks);
}

std::vector<std::string> TestHost::takeLifecycleCalls()
{
    std::lock_guard lock(m_mutex);
    return takeAll(m_lifecycle);
}

void TestHost::setAssertVerdict(bool goOnToSystemCheck)
{
    std::lock_guard lock(m_mutex);
    m_assertVerdict = goOnToSystemCheck;
}

void TestHost::refuseAllocationsAfter(std::size_t count)
{
    std::lock_guard lock(m_mutex);
    m_refusing = true;
    m_servedBeforeRefusal = count;
    m_refusingThread = std::this_thread::get_id();
}

void TestHost::acceptAllAllocations()
{
    std::lock_guard lock(m_mutex);
    m_refusing = false;
}

void TestHost::beginTest()
{
    std::lock_guard lock(m_mutex);
    ++m_test;
    m_allocations.clear();
    m_releases.clear();
    m_logLines.clear();
    m_hostAsserts.clear();
    m_systemChecks.clear();
    m_lifecycle.clear();
    m_problems.clear();
    m_logHook = nullptr;
    m_assertVerdict = false;
    m_refusing = false;
}

std::vector<std::string> TestHost::endTest()
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> problems = takeAll(m_problems);
    for (auto& [block, live] : m_live) {
        if (live.test != m_test)
            continue;
        std::ostringstream text;
        text << "block of kind " << live.kind << " (" << live.size << " bytes) allocated at " << live.file << ":"
             << live.line << " was never released";
        problems.push_back(text.str());
        // Reported once: a later test is not blamed for it.
        live.test = 0;
    }
    for (const SystemCheck& check : m_systemChecks) {
        problems.push_back("failed check nobody took: \"" + check.expression + "\" at " + check.file + ":" +
                           std::to_string(check.line));
    }
    for (const HostAssert& report : m_hostAsserts) {
        problems.push_back("host assert nobody took: \"" + report.expression + "\" (" + report.message + ") at " +
                           report.file + ":" + std::to_string(report.line));
    }
    m_systemChecks.clear();
    m_hostAsserts.clear();
    m_refusing = false;
    return problems;
}

void TestHost::recordLifecycleCall(const std::string& call)
{
    std::lock_guard lock(m_mutex);
    m_lifecycle.push_back(call);
}

void TestHost::logInit(std::uint32_t value)
{
    instance().recordLifecycleCall("log init " + std::to_string(value));
}

void TestHost::logUninit()
{
    instance().recordLifecycleCall("log uninit");
}

void TestHost::logOutput(std::uint32_t category, std::uint32_t severity, const char* text, const char* file,
                         std::uint32_t line)
{
    TestHost& host = instance();
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(host.m_mutex);
        host.m_logLines.push_back({category, severity, textOf(text), textOf(file), line});
        hook = host.m_logHook;
    }
    if (hook)
        hook(textOf(text));
}

void TestHost::setLogHook(std::function<void(const std::string&)> hook)
{
    std::lock_guard lock(m_mutex);
    m_logHook = std::move(hook);
}

bool TestHost::logAssert(std::uint32_t category, const char* expression, const char* message, const char* file,
                         std::uint32_t line, std::uint32_t mode, std::uint64_t reserved)
{
    TestHost& host = instance();
    std::lock_guard lock(host.m_mutex);
    host.m_hostAsserts.push_back(
        {category, textOf(expression), textOf(message), textOf(file), line, mode, reserved});
    return host.m_assertVerdict;
}

void TestHost::memInit(std::uint32_t value)
{
    instance().recordLifecycleCall("mem init " + std::to_string(value));
}

void TestHost::memUninit()
{
    instance().recordLifecycleCall("mem uninit");
}

void* TestHost::memAlloc(std::uint32_t size, std::uint32_t alignment, std::uint32_t reserved,
                         std::uint32_t category, std::uint32_t kind, const char* typeTag, const char* file,
                         std::uint32_t line, std::uint64_t reserved2)
{
    TestHost& host = instance();
    std::lock_guard lock(host.m_mutex);
    void* block = nullptr;
    const bool refusing = host.m_refusing && host.m_refusingThread == std::this_thread::get_id();
    if (!refusing || host.m_servedBeforeRefusal > 0) {
        if (refusing)
            --host.m_servedBeforeRefusal;
        // A zero-byte request still gets a block of its own, so every served request has one to give back.
        block = std::malloc(size == 0 ? 1 : size);
        host.m_live[block] = {kind, size, textOf(file), line, host.m_test};
    }
    host.m_allocations.push_back(
        {size, alignment, reserved, category, kind, textOf(typeTag), textOf(file), line, reserved2, block});
    return block;
}

void TestHost::memFree(void* block, std::uint32_t kind, const char* file, std::uint32_t line)
{
    TestHost& host = instance();
    std::lock_guard lock(host.m_mutex);
    host.m_releases.push_back({block, kind, textOf(file), line});
    if (!block)
        return;
    auto live = host.m_live.find(block);
    if (live == host.m_live.end()) {
        host.m_problems.push_back("release of a block the host never served (kind " + std::to_string(kind) +
                                  ") at " + textOf(file) + ":" + std::to_string(line));
        return;
    }
    if (kind != live->second.kind + 3) {
        host.m_problems.push_back("block of kind " + std::to_string(live->second.kind) + " from " +
                                  live->second.file + ":" + std::to_string(live->second.line) +
                                  " released with kind " + std::to_string(kind) + " at " + textOf(file) + ":" +
                                  std::to_string(line));
    }
    host.m_live.erase(live);
    std::free(block);
}

void TestHost::systemCheck(const char* expression, const char* file, unsigned int line)
{
    TestHost& host = instance();
    std::lock_guard lock(host.m_mutex);
    host.m_systemChecks.push_back({textOf(expression), textOf(file), line});
}

}  // namespace cstest
