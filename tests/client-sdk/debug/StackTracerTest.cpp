// The stack tracer: its one instance, location and symbol texts of addresses in loaded modules and outside them,
// the host's address list, and the crash report's heading and frames at the levels that let them through.
#include <corservices/core/debug/StackTracer.h>

#include "corservices/core/debug/StackSymbols.h"
#include "corservices/core/log/EventLog.h"

#include <corservices/core/types/String.h>
#include <corservices/core/types/StringStream.h>

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <ucontext.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::TestHost;
using cstest::text;

// The address of an exported symbol of a library the test process has loaded.
std::uint64_t symbolAddress(const char* library, const char* symbol)
{
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr) << library;
    if (handle == nullptr)
        return 0;
    void* address = dlsym(handle, symbol);
    dlclose(handle);
    EXPECT_NE(address, nullptr) << symbol;
    return reinterpret_cast<std::uint64_t>(address);
}

std::string hex8(std::uint64_t address)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned int>(address));
    return buffer;
}

TEST(StackTracer, OneInstanceIsBuiltWithTheLibraryAndASecondFailsTheCheckAndTakesOver)
{
    StackTracer* const loaded = StackTracer::getInstance();
    ASSERT_NE(loaded, nullptr);
    {
        StackTracer second;
        const auto checks = TestHost::instance().takeSystemChecks();
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].expression, "s_instance == NULL");
        EXPECT_EQ(StackTracer::getInstance(), &second);
    }
    EXPECT_EQ(StackTracer::getInstance(), nullptr);
    StackTracer::s_instance = loaded;
}

TEST(StackTracer, AddressesAreNamedByModuleAndSymbolOrByTheAddressAlone)
{
    const std::uint64_t qsortAddress = symbolAddress("libc.so.6", "qsort");
    const std::uint64_t terminateAddress = symbolAddress("libstdc++.so.6", "_ZSt9terminatev");
    struct Case {
        std::uint64_t address;
        std::string location;
        std::string symbol;
    };
    const Case cases[] = {
        {qsortAddress, "libc.so.6!" + hex8(qsortAddress), "qsort"},
        {qsortAddress + 1, "libc.so.6!" + hex8(qsortAddress + 1), "qsort"},
        {terminateAddress, "libstdc++.so.6!" + hex8(terminateAddress), "std::terminate()"},
        {0x10, "0x00000010", "?"},
        {0x123456789ABCull, "0x56789ABC", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(text(StackSymbols::getLocationText(c.address)), c.location);
        EXPECT_EQ(text(StackSymbols::getSymbolName(c.address)), c.symbol);
    }
}

TEST(StackTracer, StackInfoWritesOneLinePerAddress)
{
    unsigned int addresses[] = {0x10, 0xDEADBEEF};
    struct Case {
        unsigned int* addresses;
        unsigned int count;
        std::string expected;
    };
    const Case cases[] = {
        {addresses, 0, ""},
        {addresses, 2, "  at 0x00000010\n  at 0xDEADBEEF\n"},
        {nullptr, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        StringStream out;
        StackTracer::getInstance()->getStackInfo(out, c.addresses, c.count, String("  at "));
        EXPECT_EQ(text(out.getContent()), c.expected);
    }
}

std::vector<std::string> reportLines()
{
    std::vector<std::string> lines;
    for (const auto& line : TestHost::instance().takeLogLines())
        lines.push_back(line.text);
    return lines;
}

TEST(StackTracer, TheCrashReportLogsAHeadingAndOneLinePerFrameLedByTheContextsProgramCounter)
{
    cstest::LibraryInstance instance;
    ucontext_t context;
    ASSERT_EQ(getcontext(&context), 0);
    const std::uint64_t programCounter = StackSymbols::getProgramCounter(&context);
    ASSERT_NE(programCounter, 0u);
    TestHost::instance().takeLogLines();

    StackTracer::getInstance()->traceException("main", &context);
    const auto lines = reportLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("[CorServices - Always| Core]: Call Stack for crash in thread main"),
              std::string::npos)
        << lines[0];
    const std::string firstFrame = "[CorServices - Error| Core]: " +
                                   text(StackSymbols::getLocationText(programCounter)) + ": " +
                                   text(StackSymbols::getSymbolName(programCounter));
    EXPECT_NE(lines[1].find(firstFrame), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("client_sdk_debug_tests!0x"), std::string::npos) << lines[1];
    for (std::size_t i = 2; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find("[CorServices - Error| Core]: "), std::string::npos) << lines[i];

    // Without a context the report starts at the caller.
    StackTracer::getInstance()->traceException("worker:1", nullptr);
    const auto fromCaller = reportLines();
    ASSERT_GE(fromCaller.size(), 2u);
    EXPECT_NE(fromCaller[0].find("Call Stack for crash in thread worker:1"), std::string::npos);
    EXPECT_NE(fromCaller[1].find("client_sdk_debug_tests!0x"), std::string::npos) << fromCaller[1];
}

std::uint64_t s_signalProgramCounter = 0;

void traceFromSignalHandler(int, siginfo_t*, void* context)
{
    s_signalProgramCounter = StackSymbols::getProgramCounter(context);
    StackTracer::getInstance()->traceException("signalled", context);
}

TEST(StackTracer, AReportFromASignalHandlerStartsAtTheInterruptedCode)
{
    cstest::LibraryInstance instance;
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_sigaction = &traceFromSignalHandler;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    TestHost::instance().takeLogLines();
    raise(SIGUSR1);
    sigaction(SIGUSR1, &previous, nullptr);

    const auto lines = reportLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Call Stack for crash in thread signalled"), std::string::npos);
    // The signal was raised inside the C library, so that is where the interrupted code is.
    const std::string location = text(StackSymbols::getLocationText(s_signalProgramCounter));
    EXPECT_EQ(location.rfind("libc.so.6!", 0), 0u) << location;
    EXPECT_NE(lines[1].find("]: " + location + ": "), std::string::npos) << lines[1];
}

TEST(StackTracer, AFilterAtAlwaysShowsOnlyTheHeading)
{
    cstest::LibraryInstance instance;
    instance.eventLog().setLogLevel(LogLevel::Always);
    TestHost::instance().takeLogLines();
    StackTracer::getInstance()->traceException("main", nullptr);
    const auto lines = reportLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Call Stack for crash in thread main"), std::string::npos);
}

}  // namespace
}  // namespace corservices
