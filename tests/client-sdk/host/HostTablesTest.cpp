// Installing the host's tables: what initializeQel copies and calls, what it refuses, and what the forwarders do
// with slots the host left empty.
#include "corservices/core/host/QelLogSlots.h"

#include <corservices/core/host/Lifetime.h>
#include <corservices/core/memory/Allocation.h>

#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using cstest::TestHost;

// A second host, to tell which table the library calls.
struct OtherHost {
    static inline std::vector<std::string> calls;

    static void logInit(std::uint32_t value) { calls.push_back("log init " + std::to_string(value)); }
    static void memInit(std::uint32_t value) { calls.push_back("mem init " + std::to_string(value)); }
    // Returns null for every size, so a caller that gets null while this host is installed knows
    // who answered; the recorded size tells which request it was.
    static void* memAlloc(std::uint32_t size, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                          const char*, const char*, std::uint32_t, std::uint64_t)
    {
        calls.push_back("alloc " + std::to_string(size));
        return nullptr;
    }

    // Every slot but the init one stays null, which is also what the test of empty slots relies
    // on.
    static qel_log_dll_interface logTable()
    {
        qel_log_dll_interface table{};
        table.pQelLogLibInit = &logInit;
        return table;
    }
    static qel_mem_dll_interface memTable()
    {
        qel_mem_dll_interface table{};
        table.pQelMemLibInit = &memInit;
        table.pQelMemAlloc = &memAlloc;
        return table;
    }
};

class HostTables : public ::testing::Test {
protected:
    // The call list is static because the table's slots are plain functions with no object to
    // write to. It therefore outlives each test and has to be emptied here.
    void SetUp() override { OtherHost::calls.clear(); }
    // Every test leaves the recording host installed for the next one.
    void TearDown() override
    {
        TestHost::instance().install();
        // Installing records two lifecycle calls of its own. They are taken away here so that they
        // don't show up in the next test's list.
        TestHost::instance().takeLifecycleCalls();
    }
};

// Allocates through the library, not through a table directly, so the outcome shows which host is
// installed at that moment: null from OtherHost, a real block from the recording one. A real block
// must be freed by the caller while the host that gave it is still installed.
void* askForBytes(std::uint64_t size)
{
    return corservices::allocate<void>(size, 4, corservices::AllocationKind::ObjectAllocation,
                                       corservices::LibraryCategory, CORSERVICES_HERE);
}

TEST_F(HostTables, InstallingCopiesBothTablesThenCallsLogInitThenMemoryInit)
{
    TestHost::instance().install();
    const std::vector<std::string> expected = {"log init 400", "mem init 500"};
    EXPECT_EQ(TestHost::instance().takeLifecycleCalls(), expected);
}

TEST_F(HostTables, TheLibraryKeepsItsCopyWhenTheHostDropsItsTables)
{
    // The tables live on the heap so that they can be destroyed before the first allocation. A
    // library that had kept the pointers instead of the contents would then read freed memory.
    auto log = std::make_unique<qel_log_dll_interface>(OtherHost::logTable());
    auto mem = std::make_unique<qel_mem_dll_interface>(OtherHost::memTable());
    corservices::initializeQel(log.get(), mem.get());
    log.reset();
    mem.reset();

    EXPECT_EQ(askForBytes(12), nullptr);
    const std::vector<std::string> expected = {"log init 400", "mem init 500", "alloc 12"};
    EXPECT_EQ(OtherHost::calls, expected);
}

TEST_F(HostTables, ASecondInstallationReplacesBothTablesAndInitialisesAgain)
{
    const qel_log_dll_interface log = OtherHost::logTable();
    const qel_mem_dll_interface mem = OtherHost::memTable();
    corservices::initializeQel(&log, &mem);
    // The sizes tell the two hosts apart: 3 is asked of OtherHost and must be in its list, 5 is
    // asked after the switch and must not be.
    EXPECT_EQ(askForBytes(3), nullptr);

    TestHost::instance().install();
    void* block = askForBytes(5);
    EXPECT_NE(block, nullptr);
    corservices::freeBlock(block, corservices::AllocationKind::ObjectRelease, CORSERVICES_HERE);

    const std::vector<std::string> other = {"log init 400", "mem init 500", "alloc 3"};
    EXPECT_EQ(OtherHost::calls, other);
    const std::vector<std::string> recording = {"log init 400", "mem init 500"};
    EXPECT_EQ(TestHost::instance().takeLifecycleCalls(), recording);
}

// Each case pairs a bad table with a good one where it can. The good table's init must stay
// uncalled too, so both tables have to be checked before either is used.
TEST_F(HostTables, AMissingTableOrInitSlotIsReportedAndNothingIsInstalled)
{
    const qel_log_dll_interface goodLog = OtherHost::logTable();
    const qel_mem_dll_interface goodMem = OtherHost::memTable();
    const qel_log_dll_interface logWithoutInit{};
    qel_mem_dll_interface memWithoutInit = OtherHost::memTable();
    memWithoutInit.pQelMemLibInit = nullptr;
    const std::string logCheck = "logInterface->pQelLogLibInit != 0";
    const std::string memCheck = "memInterface->pQelMemLibInit != 0";

    struct Case {
        const char* name;
        const qel_log_dll_interface* log;
        const qel_mem_dll_interface* mem;
        std::vector<std::string> failedChecks;
    };
    // A null table fails the same check, with the same text, as a table whose init slot is null.
    // With both tables missing, the log check is reported first and the memory check still
    // follows.
    const Case cases[] = {
        {"log table without init", &logWithoutInit, &goodMem, {logCheck}},
        {"memory table without init", &goodLog, &memWithoutInit, {memCheck}},
        {"no log table", nullptr, &goodMem, {logCheck}},
        {"no tables", nullptr, nullptr, {logCheck, memCheck}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        corservices::initializeQel(c.log, c.mem);
        std::vector<std::string> failed;
        // Taking the checks also empties the host's list, so each case sees only its own failures.
        for (const cstest::SystemCheck& check : TestHost::instance().takeSystemChecks())
            failed.push_back(check.expression);
        EXPECT_EQ(failed, c.failedChecks);
        EXPECT_TRUE(OtherHost::calls.empty());

        // The recording host is still the one serving memory.
        void* block = askForBytes(1);
        EXPECT_NE(block, nullptr);
        corservices::freeBlock(block, corservices::AllocationKind::ObjectRelease, CORSERVICES_HERE);
    }
}

TEST_F(HostTables, EmptyOutputAndAssertSlotsDropTheLineAndSendTheCheckOn)
{
    // This log table has an init slot and nothing else, so it is accepted although output and
    // assert are null. Memory still comes from the recording host.
    const qel_log_dll_interface log = OtherHost::logTable();
    qel_mem_dll_interface mem = TestHost::instance().memTable();
    corservices::initializeQel(&log, &mem);
    TestHost::instance().takeLifecycleCalls();

    corservices::QelLogOutput(corservices::LibraryCategory, 1, "dropped", "file", 1);
    // With no host function to ask, the answer is true.
    EXPECT_TRUE(corservices::QelLogAssert(corservices::LibraryCategory, "expression", "message", "file", 2, 2, 0));
    EXPECT_TRUE(TestHost::instance().takeLogLines().empty());
}

TEST_F(HostTables, TheForwardersPassEveryArgumentUnchanged)
{
    // True is also the answer for an empty assert slot, so the return value alone would not prove
    // that the host was asked. The recorded assert further down does.
    TestHost::instance().setAssertVerdict(true);
    corservices::QelLogOutput(corservices::LibraryCategory, 4, "text", "some/file", 12);
    EXPECT_TRUE(corservices::QelLogAssert(corservices::LibraryCategory, "a == b", "why", "other/file", 34, 2, 0));

    const auto lines = TestHost::instance().takeLogLines();
    // The size is asserted before the entry is read: indexing an empty vector would be undefined.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].category, corservices::LibraryCategory);
    EXPECT_EQ(lines[0].severity, 4u);
    EXPECT_EQ(lines[0].text, "text");
    EXPECT_EQ(lines[0].file, "some/file");
    EXPECT_EQ(lines[0].line, 12u);
    const auto asserts = TestHost::instance().takeHostAsserts();
    // The two calls use different texts, files and line numbers, 12 and 34, so arguments that were
    // swapped or mixed up would show.
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].expression, "a == b");
    EXPECT_EQ(asserts[0].message, "why");
    EXPECT_EQ(asserts[0].file, "other/file");
    EXPECT_EQ(asserts[0].line, 34u);
    EXPECT_EQ(asserts[0].mode, 2u);
    EXPECT_EQ(asserts[0].reserved, 0u);
}

// The block runs in a child process, so the crippled tables never reach the other tests and no
// fixture is needed to put the host back. The init slot is filled so that the installation itself
// is accepted; the process must stop only at the allocation, where the slot is null. GoogleTest
// runs suites whose names end in DeathTest before the others.
TEST(HostTablesDeathTest, MemoryUsedWithoutAnAllocationSlotStopsTheProcess)
{
    EXPECT_DEATH(
        {
            const qel_log_dll_interface log = OtherHost::logTable();
            qel_mem_dll_interface mem{};
            mem.pQelMemLibInit = &OtherHost::memInit;
            corservices::initializeQel(&log, &mem);
            askForBytes(8);
        },
        "memory requested before initializeQel installed the host's allocation function");
}

}  // namespace
