// The log's three outputs: "log.txt" bytes, the debugger output and the attached console, and the
// application's error flag; the limits that keep a flood of lines from outside data cheap: lines
// from one place per window, the file's cap, and the bound on server text in a line.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ClientStackTrace.h"
#include "engine/core/Console.h"
#include "engine/core/LogAppLink.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/HeadlessTest.h"

namespace {

class LogTest : public testsupport::HeadlessTest {
protected:
    // The log holds pointers to this fixture and its console. This body runs before the members
    // end, so the log lets go of them while they still exist.
    ~LogTest() override { DetachLogFromApp(); }

    void AttachConsole()
    {
        // The callback has no captures; it gets the fixture back through the untyped pointer
        // passed last. Here m_errorFlag plays the part of the application's error flag.
        AttachLogToApp({&m_console, [](void* app) { static_cast<LogTest*>(app)->m_errorFlag = true; }, this});
    }
    std::string LogFile() const
    {
        // Lines may still sit in the log's buffer, so reading without this flush could miss the
        // latest ones.
        FlushLog();
        return testsupport::ReadText(m_save.File("log.txt"));
    }
    // Splits at "\n" only, so each line of the file keeps its "\r" and expected values must end
    // with one. The line end that closes the text adds no empty last entry.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::istringstream lines(text);
        std::vector<std::string> got;
        for (std::string line; std::getline(lines, line);)
            got.push_back(line);
        return got;
    }

    Console m_console;
    // Only the callback sets this; a test that logs several lines must clear it between them.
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
    // Each line with a place raises the flag, even at level "LOG", while a plain message does not.
    // An empty message still writes its line end.
    const Case cases[] = {
        {"message", [] { LogMessage("Save path is %s", "/x/"); }, "Save path is /x/", false},
        {"error", [] { LogError("bad %d", 5); }, "ERROR: bad 5", true},
        {"warning", [] { LogMsgWithLocation("WARNING", "InitVideo", 1214, "x"); }, "(WARNING) InitVideo:1214: x", true},
        {"log level", [] { LogMsgWithLocation("LOG", "VideoModeManager::VideoModeManager", 698, "%s", "VideoModeManager"); },
         "(LOG) VideoModeManager::VideoModeManager:698: VideoModeManager", true},
        {"empty", [] { LogMessage("%s", ""); }, "", false},
    };
    AttachConsole();
    // The file grows over all the cases, so the expected bytes are gathered up, while the debugger
    // output is cleared for each case and the console is asked only for its last line.
    std::string expectedFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_errorFlag = false;
        m_system.DebugOutput().Clear();
        c.log();
        // The file ends lines with "\r\n", the debugger output with "\n" alone.
        expectedFile += std::string(c.line) + "\r\n";
        EXPECT_EQ(LogFile(), expectedFile);
        EXPECT_EQ(m_system.DebugOutput().Text(), std::string(c.line) + "\n");
        // The count is unsigned: at 0 the index below would wrap to a huge number, so the test has
        // to stop here.
        ASSERT_GT(m_console.GetLineCount(), 0u);
        EXPECT_EQ(m_console.GetLine(m_console.GetLineCount() - 1), c.line);
        EXPECT_EQ(m_errorFlag, c.setsErrorFlag);
    }
}

TEST_F(LogTest, LongTextsAreCutToTheirBuffers)
{
    // Longer than any of the buffers, so each of the three calls must cut it.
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
    // The message is cut to 4095 characters before the prefix is added, so the prefix takes
    // nothing from it.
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

    // The console keeps the one line logged while attached. The flag stays down because the error
    // came after the detach.
    EXPECT_EQ(m_console.GetLineCount(), 1u);
    EXPECT_FALSE(m_errorFlag);
    EXPECT_EQ(LogFile(), "attached\r\nERROR: detached\r\n");
    EXPECT_EQ(m_system.DebugOutput().Text(), "attached\nERROR: detached\n");
}

TEST_F(LogTest, AMissingSaveFolderLosesOnlyTheFileCopy)
{
    // The folder is named but never made; the last check shows that logging does not create it
    // either.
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
    // The listener's own line fires the signal again, so without the flag it would call itself
    // without end.
    m_console.GetChangeSignal().connect([&] {
        if (echoed)
            return;
        // Set before logging, because LogMessage calls this listener again before it returns.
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
    // All 800 lines come from one place while the test's clock stands still, so the count below
    // also needs kLogPlaceLineLimit to be at least 800.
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
        // Character 7 is the thread's digit, which tells the letter that thread wrote: 2 gives
        // 'c'.
        const char mark = static_cast<char>('a' + (line[7] - '0'));
        EXPECT_EQ(line.substr(18, 100), std::string(100, mark)) << line;
        EXPECT_EQ(line.back(), '\r');
    }
    EXPECT_EQ(count, kThreads * kLinesEach);
    // The console keeps only its newest lines, and 800 are more than it holds, so it ends exactly
    // full.
    EXPECT_EQ(m_console.GetLineCount(), Console::kDefaultLineLimit);
}

TEST_F(LogTest, LinesFromOnePlaceAreLimitedPerWindowAndTheDroppedOnesCounted)
{
    // The first third is written and the other two thirds are dropped, so the report must count 2
    // * kLogPlaceLineLimit lines.
    constexpr uint32_t kFlood = 3 * kLogPlaceLineLimit;
    AttachConsole();
    for (uint32_t i = 0; i < kFlood; ++i)
        LogMessage("flooded line %u", i);
    // Another place keeps its own count.
    LogError("other place");
    EXPECT_TRUE(m_errorFlag);
    m_system.DebugOutput().Clear();

    // A flush reports dropped lines only once their window is over. The clock has not moved yet,
    // so this one must stay silent.
    FlushLog();
    EXPECT_EQ(m_system.DebugOutput().Text(), "") << "the window has not ended";
    m_system.Clock().AdvanceMs(kLogPlaceWindowMs);
    FlushLog();
    // The report quotes the format, with its "%u" unfilled, since the dropped lines differ in
    // their numbers.
    const std::string dropped = "Log: dropped " + std::to_string(kFlood - kLogPlaceLineLimit) +
                                " more lines like \"flooded line %u\" (at most " +
                                std::to_string(kLogPlaceLineLimit) + " from one place in " +
                                std::to_string(kLogPlaceWindowMs) + " ms)";
    EXPECT_EQ(m_system.DebugOutput().Text(), dropped + "\n");
    LogMessage("flooded line %u", kFlood);

    const std::vector<std::string> lines = Lines(LogFile());
    // The lines up to the limit, the error from the other place, the report, and the first line of
    // the new window.
    ASSERT_EQ(lines.size(), kLogPlaceLineLimit + 3);
    EXPECT_EQ(lines[kLogPlaceLineLimit - 1], "flooded line " + std::to_string(kLogPlaceLineLimit - 1) + "\r");
    EXPECT_EQ(lines[kLogPlaceLineLimit], "ERROR: other place\r");
    EXPECT_EQ(lines[kLogPlaceLineLimit + 1], dropped + "\r");
    EXPECT_EQ(lines.back(), "flooded line " + std::to_string(kFlood) + "\r");
    EXPECT_EQ(m_console.GetLine(m_console.GetLineCount() - 1), "flooded line " + std::to_string(kFlood));
}

TEST_F(LogTest, TheFileStopsAtItsCapWithOneLineAndStartsAgainWhenDeleted)
{
    const std::string text(8000, 'c');
    size_t written = 0;
    // The 2 added per line is its "\r\n". The loop ends only after the count has passed the cap,
    // so the file must have been closed off by then.
    for (uint32_t i = 0; written <= kMaxLogFileBytes; ++i, written += text.size() + 2) {
        // Each window's lines stay within the place's limit.
        if (i % kLogPlaceLineLimit == 0)
            m_system.Clock().AdvanceMs(kLogPlaceWindowMs);
        LogMessage("%s", text.c_str());
    }
    m_system.DebugOutput().Clear();
    LogMessage("after the cap");

    const std::string file = LogFile();
    // The 100 bytes leave room for the closing line, which is the only one allowed past the cap.
    EXPECT_LE(file.size(), kMaxLogFileBytes + 100);
    const std::vector<std::string> lines = Lines(file);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "log.txt reached its cap of " + std::to_string(kMaxLogFileBytes) +
                                " bytes: later lines are not written to it\r");
    // The cap holds for the file alone; the debugger output still gets the line.
    EXPECT_EQ(m_system.DebugOutput().Text(), "after the cap\n");

    // The program deletes the file at start; a deleted file is made again by the next line.
    std::filesystem::remove(m_save.File("log.txt"));
    LogMessage("a new file");
    EXPECT_EQ(LogFile(), "a new file\r\n");
}

TEST_F(LogTest, ServerTextIsCutToItsBoundInALine)
{
    const std::string longName(70000, 'N');
    struct Case {
        std::string text;
        std::string logged;
    };
    // The expected "129 bytes" fixes the bound at 128: a text of exactly that length passes whole,
    // while one byte more is cut and its full length is named.
    const Case cases[] = {
        {"", ""},
        {"GARDEN", "GARDEN"},
        {std::string(kMaxServerTextInLogLine, 'x'), std::string(kMaxServerTextInLogLine, 'x')},
        {std::string(kMaxServerTextInLogLine + 1, 'x'), std::string(kMaxServerTextInLogLine, 'x') + "... (129 bytes)"},
        {longName, std::string(kMaxServerTextInLogLine, 'N') + "... (70000 bytes)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerTextForLog(c.text), c.logged) << c.text.size();
}

TEST_F(LogTest, ACrashStillWritesTheLinesLoggedBeforeIt)
{
    // Lines buffered before the fork would be written by both processes.
    FlushLog();
    const pid_t child = fork();
    if (child == 0) {
        // The child leaves through _exit, so it runs none of the parent's exit handlers or test
        // teardown. Codes 100 and 101 tell a failed chdir from a crash that did not end the
        // process.
        if (chdir(m_save.Path().c_str()) != 0)
            _exit(100);
        GetClientStackTrace();
        // No FlushLog follows, so a line still buffered at the signal has to be written on the way
        // down.
        LogMessage("the last line before the crash");
        raise(SIGSEGV);
        _exit(101);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // SIGSEGV is number 11. A process killed outright by the signal would give 0 here, so 11 means
    // that the signal was handled and its number became the exit code.
    EXPECT_EQ(WEXITSTATUS(status), 11);
    EXPECT_EQ(testsupport::ReadText(m_save.File("log.txt")), "the last line before the crash\r\n");
}

}  // namespace
