// The road of a log statement: the gate, the standard line, single-line folding, prefixes and indentation, the
// devices, and the host's switches.
#include "corservices/core/helpers/Helper.h"
#include "corservices/core/log/EventLog.h"
#include "corservices/core/log/Log.h"
#include "corservices/core/log/LogDeviceConsole.h"
#include "corservices/core/log/LogDeviceDebugOutput.h"
#include "corservices/core/log/LogDeviceQel.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/OutputFormat.h"

#include <corservices/core/log/LoggingHelper.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/memory/AllocationKind.h>

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace corservices {
namespace {

using cstest::LibraryInstance;
using cstest::takeLogTexts;
using cstest::TestHost;

// A log of its own for the tests of the log itself: the host's device, the default event-log switches.
class EventLogTest : public ::testing::Test {
protected:
    LibraryInstance m_instance;
};

TEST_F(EventLogTest, FilterByLevelAndCategory)
{
    const struct {
        LogLevel::Enum threshold;
        bool categoryEnabled;
        int level;
        bool written;
    } cases[] = {
        // Defaults: Debug and Info dropped whatever the category; Warning and above ignore the category.
        {LogLevel::Warning, true, LogLevel::Debug, false},
        {LogLevel::Warning, true, LogLevel::Info, false},
        {LogLevel::Warning, false, LogLevel::Warning, true},
        {LogLevel::Warning, false, LogLevel::Error, true},
        // Down to Debug: a disabled category still drops Debug and Info only.
        {LogLevel::Debug, false, LogLevel::Info, false},
        {LogLevel::Debug, false, LogLevel::Error, true},
        {LogLevel::Debug, true, LogLevel::Debug, true},
        // Up to Always: Error is dropped.
        {LogLevel::Always, true, LogLevel::Error, false},
        {LogLevel::Always, true, LogLevel::Always, true},
        // A level beyond the table counts as above Info.
        {LogLevel::Warning, false, 7, true},
    };
    EventLog& log = m_instance.eventLog();
    for (const auto& c : cases) {
        log.setLogLevel(c.threshold);
        if (c.categoryEnabled)
            log.enableCategory(LogCategory::Http, EnableScope::CurrentSet);
        else
            log.disableCategory(LogCategory::Http, DisableScope::CurrentSet);
        EXPECT_EQ(log.isLogEnabled(static_cast<LogLevel::Enum>(c.level), LogCategory::Http), c.written)
            << "threshold " << c.threshold << ", level " << c.level << ", enabled " << c.categoryEnabled;
    }
}

TEST_F(EventLogTest, TheStandardLineOfEveryLevelAndCategory)
{
    m_instance.showPlainLines();
    EventLog& log = m_instance.eventLog();
    log.setLogLevel(LogLevel::Debug);
    log.enableMultiLines(true);
    const std::uint32_t severities[] = {1, 1, 2, 4, 4};
    for (int level = LogLevel::Debug; level <= LogLevel::Always; ++level) {
        for (int category = 0; category <= LogCategory::Websocket; ++category) {
            const auto levelValue = static_cast<LogLevel::Enum>(level);
            const auto categoryValue = static_cast<LogCategory::Enum>(category);
            const int line = __LINE__ + 1;
            CORSERVICES_LOG(levelValue, categoryValue, "value " << 42);
            const auto lines = TestHost::instance().takeLogLines();
            ASSERT_EQ(lines.size(), 1u) << level << "/" << category;
            const std::string expected =
                std::string("[CorServices - ") + LogLevel::getString(static_cast<LogLevel::Enum>(level)) + "| " +
                LogCategory::getString(static_cast<LogCategory::Enum>(category)) + "]: value 42\n";
            EXPECT_EQ(lines[0].text, expected);
            EXPECT_EQ(lines[0].severity, severities[level]);
            EXPECT_EQ(lines[0].category, LibraryCategory);
            EXPECT_EQ(lines[0].file, CORSERVICES_FILE);
            EXPECT_EQ(lines[0].line, static_cast<std::uint32_t>(line));
        }
    }
}

TEST_F(EventLogTest, SingleLineModeFoldsLineFeedsIntoBlanks)
{
    m_instance.showPlainLines();
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "a\nb");
    m_instance.eventLog().enableMultiLines(true);
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "a\nb");
    EXPECT_EQ(takeLogTexts(), (std::vector<std::string>{"[CorServices - Warning| Core]: a b \n",
                                                     "[CorServices - Warning| Core]: a\nb\n"}));
}

TEST_F(EventLogTest, AFilteredStatementBuildsNoTextAndAllocatesNothing)
{
    int evaluations = 0;
    const auto counted = [&evaluations] {
        ++evaluations;
        return "text";
    };
    const std::size_t allocationsBefore = TestHost::instance().allocations().size();
    CORSERVICES_LOG(LogLevel::Info, LogCategory::Core, counted());
    EXPECT_EQ(evaluations, 0);
    EXPECT_EQ(TestHost::instance().allocations().size(), allocationsBefore);
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, counted());
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(takeLogTexts().size(), 1u);
}

TEST_F(EventLogTest, ByDefaultEachLineStartsWithTheTimeOfDay)
{
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Job, "x");
    const auto texts = takeLogTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(std::regex_match(texts[0], std::regex(R"(\(\d\dh\d\dm\d\ds\) \[CorServices - Warning\| Job\]: x \n)")))
        << texts[0];
}

TEST_F(EventLogTest, AllThreeTagsInTheirOrderAndTheMessageNumberCountsUp)
{
    OutputFormat& format = m_instance.eventLog().getOutputFormat();
    format.setShowTag(OutputFormat::ThreadId, true);
    format.setShowTag(OutputFormat::MessageNumber, true);
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "first");
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "second");
    const auto texts = takeLogTexts();
    ASSERT_EQ(texts.size(), 2u);
    char thread[16];
    std::snprintf(thread, sizeof(thread), "%x", static_cast<unsigned>(gettid()));
    const std::string time = R"(\d\dh\d\dm\d\ds\) )";
    EXPECT_TRUE(std::regex_match(texts[0], std::regex("\\(" + std::string(thread) + "\\|#0\\|" + time + ".*first \n")))
        << texts[0];
    EXPECT_TRUE(std::regex_match(texts[1], std::regex("\\(" + std::string(thread) + "\\|#1\\|" + time + ".*second \n")))
        << texts[1];
}

TEST_F(EventLogTest, WithNoTagShownThereIsNoPrefix)
{
    m_instance.showPlainLines();
    m_instance.eventLog().getOutputFormat().setShowTag(OutputFormat::MessageNumber, true);
    m_instance.eventLog().getOutputFormat().setShowTag(OutputFormat::MessageNumber, false);
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "x");
    EXPECT_EQ(takeLogTexts(), std::vector<std::string>{"[CorServices - Warning| Core]: x \n"});
}

TEST_F(EventLogTest, IndentationIsCappedAtTwentyFourBlanks)
{
    m_instance.showPlainLines();
    OutputFormat& format = m_instance.eventLog().getOutputFormat();
    const struct {
        int increase;
        int decrease;
        std::size_t blanks;
    } cases[] = {{3, 0, 3}, {100, 0, 24}, {3, 5, 0}, {30, 6, 24}, {30, 7, 23}, {0, 0, 0}};
    for (const auto& c : cases) {
        format.increaseIndent(c.increase);
        format.decreaseIndent(c.decrease);
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "x");
        const auto texts = takeLogTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], std::string(c.blanks, ' ') + "[CorServices - Warning| Core]: x \n") << c.increase;
        format.decreaseIndent(1000);
    }
}

TEST_F(EventLogTest, MessageNumbersStayUniqueUnderConcurrentLines)
{
    m_instance.showPlainLines();
    m_instance.eventLog().getOutputFormat().setShowTag(OutputFormat::MessageNumber, true);
    constexpr int kThreads = 4;
    constexpr int kLinesPerThread = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kLinesPerThread; ++i)
                CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "x");
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<int> numbers;
    for (const std::string& text : takeLogTexts())
        numbers.insert(std::stoi(text.substr(2)));
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
    EXPECT_EQ(*numbers.rbegin(), kThreads * kLinesPerThread - 1);
}

TEST(LogDeviceQel, SeverityOfEachLevel)
{
    const std::uint32_t expected[] = {1, 1, 2, 4, 4, 0, 0};
    for (std::uint32_t level = 0; level < 7; ++level)
        EXPECT_EQ(LogDeviceQel::getSeverity(level), expected[level]) << level;
    EXPECT_EQ(LogDeviceQel::getSeverity(0xFFFFFFFFu), 0u);
}

// Counts its lines and tells when it is destroyed.
class RecordingDevice : public LogDevice {
public:
    explicit RecordingDevice(bool& destroyed) : m_destroyed(destroyed) {}
    ~RecordingDevice() override { m_destroyed = true; }
    void output(const String& text, std::uint32_t, const String&, std::uint32_t) override
    {
        m_texts.push_back(text.getUtf8());
    }
    std::vector<std::string> m_texts;

private:
    bool& m_destroyed;
};

TEST_F(EventLogTest, ANullDeviceWritesNothingAndTheReplacedDeviceIsDestroyed)
{
    bool firstDestroyed = false;
    auto* first = newObject<RecordingDevice>(CORSERVICES_HERE, firstDestroyed);
    m_instance.eventLog().setLogDevice(first);
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "to the recorder");
    ASSERT_EQ(first->m_texts.size(), 1u);
    m_instance.eventLog().setLogDevice(nullptr);
    EXPECT_TRUE(firstDestroyed);
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, "to nowhere");
    EXPECT_TRUE(takeLogTexts().empty());
}

// A format whose prefix step is its own: the log calls each step through the format's virtual slots.
class BracketFormat : public OutputFormat {
public:
    void addPrefixes(StringStream& stream) override { stream << "<<"; }
};

TEST_F(EventLogTest, AReplacedFormatDecoratesTheLines)
{
    m_instance.eventLog().setOutputFormat(*newObject<BracketFormat>(CORSERVICES_HERE));
    m_instance.eventLog().getOutputFormat().increaseIndent(2);
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "x");
    EXPECT_EQ(takeLogTexts(), std::vector<std::string>{"<<  [CorServices - Warning| Core]: x \n"});
}

TEST_F(EventLogTest, TheConsoleAndDebuggerDevicesAddALineFeed)
{
    m_instance.showPlainLines();
    m_instance.eventLog().setLogDevice(newObject<LogDeviceConsole>(CORSERVICES_HERE));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "100% done");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[CorServices - Warning| Core]: 100% done \n\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[CorServices - Warning| Core]: 100% done \n\n");

    m_instance.eventLog().setLogDevice(newObject<LogDeviceDebugOutput>(CORSERVICES_HERE));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core, "y");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[CorServices - Warning| Core]: y \n\n");
    EXPECT_TRUE(takeLogTexts().empty());
}

TEST(LogPrint, WritesTheWholeTextAndNeverUsesAnArgumentAsAFormat)
{
    const std::string longText(5000, 'z');
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Log::print("%s|%d|%s", "50% %s %n", 7, longText.c_str());
    const std::string expected = "50% %s %n|7|" + longText;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
}

TEST_F(EventLogTest, HelperStatementCarriesTheStreamedMessage)
{
    m_instance.showPlainLines();
    StringStream message;
    message << "n=" << 5;
    Helper::helpersCsLog(LogLevel::Error, LogCategory::Stats, message);
    Helper::helpersCsLog(LogLevel::Debug, LogCategory::Stats, message);
    const auto lines = TestHost::instance().takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "[CorServices - Error| Stats]: n=5 \n");
    EXPECT_NE(lines[0].file.find("helpers/Helper.cpp"), std::string::npos) << lines[0].file;
}

TEST_F(EventLogTest, HostSwitchesChangeTheEnabledCategories)
{
    LoggingHelper::setLevel(LogLevel::Debug);
    EventLog& log = m_instance.eventLog();

    LoggingHelper::enableCategory(LogCategory::Http, EnableScope::ResetSet);
    EXPECT_TRUE(log.isLogEnabled(LogLevel::Info, LogCategory::Http));
    EXPECT_FALSE(log.isLogEnabled(LogLevel::Info, LogCategory::Core));
    LoggingHelper::enableCategory(LogCategory::Core, EnableScope::CurrentSet);
    EXPECT_TRUE(log.isLogEnabled(LogLevel::Info, LogCategory::Http));
    EXPECT_TRUE(log.isLogEnabled(LogLevel::Info, LogCategory::Core));

    LoggingHelper::disableCategory(LogCategory::Http, DisableScope::ResetSet);
    EXPECT_FALSE(log.isLogEnabled(LogLevel::Info, LogCategory::Http));
    for (int category = 0; category <= LogCategory::Websocket; ++category) {
        if (category != LogCategory::Http) {
            EXPECT_TRUE(log.isCategoryEnabled(static_cast<LogCategory::Enum>(category))) << category;
        }
    }
    // A scope outside the table keeps the other categories.
    LoggingHelper::disableCategory(LogCategory::Core, static_cast<DisableScope::Enum>(7));
    EXPECT_FALSE(log.isCategoryEnabled(LogCategory::Core));
    EXPECT_TRUE(log.isCategoryEnabled(LogCategory::Job));
    EXPECT_FALSE(log.isCategoryEnabled(LogCategory::Http));
}

TEST_F(EventLogTest, VerboseModeShowsAllButTheBusiestCategories)
{
    m_instance.showPlainLines();
    constexpr LogCategory::Enum quiet[] = {LogCategory::Scheduler, LogCategory::Task, LogCategory::Job,
                                           LogCategory::HttpEngine, LogCategory::Async};
    EventLog& log = m_instance.eventLog();
    LoggingHelper::enableVerbose(true);
    EXPECT_EQ(takeLogTexts(), std::vector<std::string>{"[CorServices - Info| Core]: CorServices logs are enabled. \n"});
    EXPECT_TRUE(log.isLogEnabled(LogLevel::Debug, LogCategory::Core));
    for (LogCategory::Enum category : quiet) {
        EXPECT_FALSE(log.isLogEnabled(LogLevel::Debug, category)) << category;
        EXPECT_TRUE(log.isLogEnabled(LogLevel::Warning, category)) << category;
    }

    LoggingHelper::enableVerbose(false);
    EXPECT_EQ(log.getLogLevel(), LogLevel::Warning);
    LoggingHelper::setLevel(LogLevel::Debug);
    for (LogCategory::Enum category : quiet)
        EXPECT_FALSE(log.isLogEnabled(LogLevel::Info, category)) << category;
}

TEST(LogWithoutInstance, StatementsAndSwitchesAreDropped)
{
    int evaluations = 0;
    const auto counted = [&evaluations] {
        ++evaluations;
        return "text";
    };
    CORSERVICES_LOG(LogLevel::Always, LogCategory::Core, counted());
    EXPECT_EQ(evaluations, 0);

    // Before the library is configured a failed check would end a host without a callback: none is made.
    LoggingHelper::setLevel(LogLevel::Debug);
    LoggingHelper::enableVerbose(true);
    LoggingHelper::enableCategory(LogCategory::Core, EnableScope::ResetSet);
    EXPECT_TRUE(TestHost::instance().takeSystemChecks().empty());
    EXPECT_TRUE(TestHost::instance().takeLogLines().empty());

    // A later instance starts from the defaults: nothing of the switches above was kept.
    LibraryInstance instance;
    EXPECT_EQ(instance.eventLog().getLogLevel(), LogLevel::Warning);
    EXPECT_TRUE(instance.eventLog().isCategoryEnabled(LogCategory::Http));
}

}  // namespace
}  // namespace corservices
