// The crash reporter in a child process: a fatal signal appends a report with the stack to
// "BM_CrashReport.txt" and ends the process with the report's signal number.
#include "engine/core/ClientStackTrace.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the crash in a child working in `folder`; the child's exit code.
int CrashInChild(const std::string& folder, int signal)
{
    // The crash has to end a process, so it happens in a forked child and the test runner only
    // collects the exit status.
    const pid_t child = fork();
    if (child == 0) {
        // The report is looked for in the child's working folder, so the change of folder must
        // come before the crash. Codes 100 and 101 match none of the expected report numbers,
        // which keeps a failed chdir and a raise that returned apart from a real report. _exit
        // leaves without running the exit handlers and stream flushes inherited from the parent.
        if (chdir(folder.c_str()) != 0)
            _exit(100);
        GetClientStackTrace();
        raise(signal);
        _exit(101);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by the signal itself yields -1, so the tests pass only if the reporter ends
    // the process with a normal exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadReport(const testsupport::TempDir& dir)
{
    // Binary mode keeps the "\r\n" line ends as written. If there is no report file, the result is
    // an empty string.
    std::ifstream file(dir.File("BM_CrashReport.txt"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(CrashReport, SignalsWriteTheirReportAndExitWithTheirNumber)
{
    // The raised signal and the reported number are separate fields because they can differ:
    // SIGABRT is 6 on Linux but is reported as 22.
    struct Case {
        int signal;
        int number;
        const char* header;
    };
    const Case cases[] = {
        {SIGSEGV, 11, "Caught signal 11 (SIGSEGV)\r\nStack trace of crash:\r\n"},
        {SIGABRT, 22, "Caught signal 22 (SIGABRT)\r\nStack trace of crash:\r\n"},
        {SIGFPE, 8, "Caught signal 8 (SIGFPE)\r\nStack trace of crash:\r\n"},
        {SIGILL, 4, "Caught signal 4 (SIGILL)\r\nStack trace of crash:\r\n"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.number);
        testsupport::TempDir dir;
        EXPECT_EQ(CrashInChild(dir.Path().string(), entry.signal), entry.number);
        const std::string report = ReadReport(dir);
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the report begins with the header.
        EXPECT_EQ(report.rfind(entry.header, 0), 0u);
        EXPECT_NE(report.find("SymInit: Symbol-SearchPath: '"), std::string::npos);
        EXPECT_NE(report.find("(result: 0), SymType: '-exported-', PDB: ''\n"), std::string::npos);
        // Frames name their module and say what is missing.
        EXPECT_NE(report.find("): (filename not available): (function-name not available)\n"), std::string::npos);
    }
}

TEST(CrashReport, EachCrashAppendsItsOwnReport)
{
    // Both children share one folder, so the second finds the first one's file. A count of 2 shows
    // that it was appended to, not overwritten.
    testsupport::TempDir dir;
    CrashInChild(dir.Path().string(), SIGSEGV);
    CrashInChild(dir.Path().string(), SIGSEGV);
    EXPECT_EQ(Count(ReadReport(dir), "Caught signal 11 (SIGSEGV)\r\n"), 2u);
}

TEST(CrashReport, SignalNumbersAndNames)
{
    EXPECT_EQ(CrashReportNumber(SIGABRT), 22);
    // A signal without a report number maps to 0, and a number without a name maps to null, so a
    // caller must check before printing the name.
    EXPECT_EQ(CrashReportNumber(SIGTERM), 0);
    EXPECT_STREQ(CrashSignalName(11), "SIGSEGV");
    EXPECT_EQ(CrashSignalName(5), nullptr);
}

TEST(CrashReport, LinesAreCutAtTheirLimit)
{
    SafeLine line;
    const std::string longText(2000, 'x');
    // The text alone overfills the line, so the number that follows finds no room and the length
    // stays at kMaxLine - 1.
    line.Text(longText.c_str()).Decimal(-42);
    EXPECT_EQ(line.Length(), SafeLine::kMaxLine - 1);
    SafeLine numbers;
    // Pointers are padded to sixteen upper-case hex digits, and zero still prints one digit.
    numbers.Decimal(-42).Text(" ").Pointer(0xABC).Text(" ").Unsigned(0);
    EXPECT_STREQ(numbers.Get(), "-42 0x0000000000000ABC 0");
}

}  // namespace
