// The log's three outputs: "log.txt" bytes, the debugger output and the attached console, and the
// application's error flag.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/LogAppLink.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/HeadlessTest.h"

namespace {

class LogTest : public testsupport::HeadlessTest {
protected:
    ~LogTest() override { DetachLogFromApp(); }

    void AttachConsole()
    {
        AttachLogToApp({&m_console, [](void* app) { static_cast<LogTest*>(app)->m_errorFlag = true; }, this});
    }
    std::string LogFile() const { return testsupport::ReadText(m_save.File("log.txt")); }

    Console m_console;
    bool m_errorFlag = false;
};

TEST_F(LogTest, EachCallWritesOneLineWithItsPrefixAndSetsTheErrorFlagAsDocumented)
{
    struct Case {
        const char* name;
        void (*log)();
        const char* line;
        bool setsErrorFlag;
    };
    const Case cases[] = {
        {"message", [] { LogMessage("Save path is %s", "/x/"); }, "Save path is /x/", false},
        {"error", [] { LogError("bad %d", 5); }, "ERROR: bad 5", true},
        {"warning", [] { LogMsgWithLocation("WARNING", "InitVideo", 1214, "x"); }, "(WARNING) InitVideo:1214: x", true},
        {"log level", [] { LogMsgWithLocation("LOG", "VideoModeManager::VideoModeManager", 698, "%s", "VideoModeManager"); },
         "(LOG) VideoModeManager::VideoModeManager:698: VideoModeManager", true},
        {"empty", [] { LogMessage("%s", ""); }, "", false},
    };
    AttachConsole();
    std::string expectedFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_errorFlag = false;
        m_system.DebugOutput().Clear();
        c.log();
        expectedFile += std::string(c.line) + "\r\n";
        EXPECT_EQ(LogFile(), expectedFile);
        EXPECT_EQ(m_system.DebugOutput().Text(), std::string(c.line) + "\n");
        ASSERT_GT(m_console.GetLineCount(), 0u);
        EXPECT_EQ(m_console.GetLine(m_console.GetLineCount() - 1), c.line);
        EXPECT_EQ(m_errorFlag, c.setsErrorFlag);
    }
}

TEST_F(LogTest, LongTextsAreCutToTheirBuffers)
{
    const std::string longText(20000, 'a');
    LogMessage("%s", longText.c_str());
    LogError("%s", longText.c_str());
    LogMsgWithLocation("ERROR", std::string(2000, 'f').c_str(), 7, "%s", longText.c_str());

    std::istringstream lines(LogFile());
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    ASSERT_EQ(got.size(), 3u);
    // 10240 bytes hold the text, "\r\n" and the terminator.
    EXPECT_EQ(got[0], std::string(10237, 'a') + "\r");
    EXPECT_EQ(got[1], "ERROR: " + std::string(4095, 'a') + "\r");
    // The location is cut to 1023 bytes, the line number with it.
    EXPECT_EQ(got[2], "(ERROR) " + std::string(1023, 'f') + ": " + std::string(4095, 'a') + "\r");
}

TEST_F(LogTest, WithoutAnAttachedAppLinesReachOnlyTheDebuggerOutputAndTheFile)
{
    AttachConsole();
    LogMessage("attached");
    DetachLogFromApp();
    LogError("detached");

    EXPECT_EQ(m_console.GetLineCount(), 1u);
    EXPECT_FALSE(m_errorFlag);
    EXPECT_EQ(LogFile(), "attached\r\nERROR: detached\r\n");
    EXPECT_EQ(m_system.DebugOutput().Text(), "attached\nERROR: detached\n");
}

TEST_F(LogTest, AMissingSaveFolderLosesOnlyTheFileCopy)
{
    m_system.Folders().SetSaveFolder(m_save.File("missing"));
    AttachConsole();
    LogMessage("kept");

    EXPECT_EQ(m_console.GetLine(0), "kept");
    EXPECT_EQ(m_system.DebugOutput().Text(), "kept\n");
    EXPECT_FALSE(std::filesystem::exists(m_save.File("missing")));
}

TEST_F(LogTest, AConsoleListenerMayLogWhileItsLineIsBeingWritten)
{
    AttachConsole();
    bool echoed = false;
    m_console.GetChangeSignal().connect([&] {
        if (echoed)
            return;
        echoed = true;
        LogMessage("echo of %s", m_console.GetLine(m_console.GetLineCount() - 1).c_str());
    });
    LogMessage("first");

    // The console hears of a line before the file gets it, so the echo is written first.
    EXPECT_EQ(LogFile(), "echo of first\r\nfirst\r\n");
    EXPECT_EQ(m_console.GetLineCount(), 2u);
}

TEST_F(LogTest, LinesFromSeveralThreadsNeverInterleave)
{
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 200;
    AttachConsole();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i)
                LogMessage("thread %d line %03d %s", t, i, std::string(100, static_cast<char>('a' + t)).c_str());
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::istringstream lines(LogFile());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        ASSERT_EQ(line.size(), 119u) << line;
        const char mark = static_cast<char>('a' + (line[7] - '0'));
        EXPECT_EQ(line.substr(18, 100), std::string(100, mark)) << line;
        EXPECT_EQ(line.back(), '\r');
    }
    EXPECT_EQ(count, kThreads * kLinesEach);
    EXPECT_EQ(m_console.GetLineCount(), Console::kDefaultLineLimit);
}

}  // namespace
