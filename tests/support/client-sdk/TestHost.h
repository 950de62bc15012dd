// The recording host of the services library's tests: both host tables (log and memory), installed through
// initializeQel before any test runs. It serves real blocks, records every call with its arguments, keeps the
// blocks alive by kind, and can refuse allocations on request. Between tests it checks that every block a test
// allocated went back with the matching kind, and that no failed check went unnoticed.
#pragma once

#include <corservices/core/host/QelLogDllInterface.h>
#include <corservices/core/host/QelMemDllInterface.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace cstest {

struct HostAllocation {
    std::uint32_t size;
    std::uint32_t alignment;
    std::uint32_t reserved;
    std::uint32_t category;
    std::uint32_t kind;
    std::string typeTag;
    std::string file;
    std::uint32_t line;
    std::uint64_t reserved2;
    void* block;
};

struct HostRelease {
    void* block;
    std::uint32_t kind;
    std::string file;
    std::uint32_t line;
};

struct HostLogLine {
    std::uint32_t category;
    std::uint32_t severity;
    std::string text;
    std::string file;
    std::uint32_t line;
};

struct HostAssert {
    std::uint32_t category;
    std::string expression;
    std::string message;
    std::string file;
    std::uint32_t line;
    std::uint32_t mode;
    std::uint64_t reserved;
};

struct SystemCheck {
    std::string expression;
    std::string file;
    unsigned int line;
};

class TestHost {
public:
    static TestHost& instance();

    // Installs the recording tables through initializeQel and registers the recording system-check callback.
    void install();
    const qel_log_dll_interface& logTable() const { return m_logTable; }
    const qel_mem_dll_interface& memTable() const { return m_memTable; }

    // What the library asked of the host since the current test began.
    std::vector<HostAllocation> allocations() const;
    std::vector<HostRelease> releases() const;
    // Blocks the current test allocated with `kind` (1-3) and has not released yet.
    std::size_t liveBlocks(std::uint32_t kind) const;

    // Each take returns what was recorded since the last take and forgets it.
    std::vector<HostLogLine> takeLogLines();
    std::vector<HostAssert> takeHostAsserts();
    std::vector<SystemCheck> takeSystemChecks();
    // The init and uninit slots in call order, as "log init 400", "mem init 500", "mem uninit", "log uninit".
    std::vector<std::string> takeLifecycleCalls();

    // Called with the text of every line the library logs, on the logging thread, after the line is recorded and
    // outside the host's lock; none until set, and none again at the next test.
    void setLogHook(std::function<void(const std::string&)> hook);

    // What the assert slot answers (false, "handled by the host", until changed; reset for every test).
    void setAssertVerdict(bool goOnToSystemCheck);
    // Serves `count` more allocations of the calling thread, then refuses its later ones until
    // acceptAllAllocations. Other threads are always served, so a library thread that allocates meanwhile
    // neither shifts the count nor meets a refusal meant for the test's own call.
    void refuseAllocationsAfter(std::size_t count);
    void acceptAllAllocations();

    // Brackets of one test. endTest lists what the test left wrong: blocks still live, releases of unknown blocks
    // or with a kind that does not match the allocation, failed checks nobody took.
    void beginTest();
    std::vector<std::string> endTest();

private:
    struct LiveBlock {
        std::uint32_t kind;
        std::uint32_t size;
        std::string file;
        std::uint32_t line;
        std::uint64_t test;
    };

    TestHost();
    void recordLifecycleCall(const std::string& call);

    static void logInit(std::uint32_t value);
    static void logUninit();
    static void logOutput(std::uint32_t category, std::uint32_t severity, const char* text, const char* file,
                          std::uint32_t line);
    static bool logAssert(std::uint32_t category, const char* expression, const char* message, const char* file,
                          std::uint32_t line, std::uint32_t mode, std::uint64_t reserved);
    static void memInit(std::uint32_t value);
    static void memUninit();
    static void* memAlloc(std::uint32_t size, std::uint32_t alignment, std::uint32_t reserved,
                          std::uint32_t category, std::uint32_t kind, const char* typeTag, const char* file,
                          std::uint32_t line, std::uint64_t reserved2);
    static void memFree(void* block, std::uint32_t kind, const char* file, std::uint32_t line);
    static void systemCheck(const char* expression, const char* file, unsigned int line);

    qel_log_dll_interface m_logTable{};
    qel_mem_dll_interface m_memTable{};

    mutable std::mutex m_mutex;
    std::uint64_t m_test = 0;
    std::unordered_map<void*, LiveBlock> m_live;
    std::vector<HostAllocation> m_allocations;
    std::vector<HostRelease> m_releases;
    std::vector<HostLogLine> m_logLines;
    std::vector<HostAssert> m_hostAsserts;
    std::vector<SystemCheck> m_systemChecks;
    std::vector<std::string> m_lifecycle;
    std::vector<std::string> m_problems;
    std::function<void(const std::string&)> m_logHook;
    bool m_assertVerdict = false;
    bool m_refusing = false;
    std::size_t m_servedBeforeRefusal = 0;
    std::thread::id m_refusingThread;
};

}  // namespace cstest
