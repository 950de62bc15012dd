// The terminal as the log's reader: which lines a person at the terminal sees, on which stream, with
// and without --verbose, while "log.txt" keeps every line.
#include "engine/core/LogTerminal.h"

#include "engine/core/Log.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class LogTerminalTest : public testsupport::HeadlessTest {
protected:
    // Detaches before closing, so that no line logged later in the teardown can reach a closed
    // stream.
    ~LogTerminalTest() override
    {
        AttachLogTerminal(nullptr);
        std::fclose(m_out);
        std::fclose(m_err);
    }

    // After the flush, the write position is the length of the text, which sizes the buffer before
    // the rewind. This holds only for a stream written from its start; one without output gives
    // "".
    static std::string StreamText(std::FILE* stream)
    {
        std::fflush(stream);
        std::string text(static_cast<size_t>(std::ftell(stream)), '\0');
        std::rewind(stream);
        text.resize(std::fread(text.data(), 1, text.size(), stream));
        return text;
    }

    std::FILE* m_out = std::tmpfile();
    std::FILE* m_err = std::tmpfile();
};

TEST_F(LogTerminalTest, NoticesAndErrorsReachTheTerminalAndOtherLinesOnlyWhenVerbose)
{
    // A lambda without captures converts to a plain function pointer, so the table can hold the
    // logging call itself. The last two fields are the exact text each stream must hold.
    struct Case {
        const char* name;
        void (*log)();
        bool verbose;
        const char* out;
        const char* err;
    };
    // For lines with a place the level text decides: "ERROR" shows without verbose, "WARNING" does
    // not. Only notices go to the out stream, and verbose adds lines without moving any to another
    // stream.
    const Case cases[] = {
        {"a notice", [] { LogNotice("Drawing with the %s renderer", "software"); }, false,
         "Drawing with the software renderer\n", ""},
        {"an error", [] { LogError("no %s", "frame"); }, false, "", "ERROR: no frame\n"},
        {"an error with its place", [] { LogMsgWithLocation("ERROR", "Init", 7, "bad"); }, false, "",
         "(ERROR) Init:7: bad\n"},
        {"a warning with its place", [] { LogMsgWithLocation("WARNING", "InitVideo", 1214, "Destroy"); }, false, "",
         ""},
        {"a message", [] { LogMessage("Killing sound cache"); }, false, "", ""},
        {"a message, verbose", [] { LogMessage("Killing sound cache"); }, true, "", "Killing sound cache\n"},
        {"a warning, verbose", [] { LogMsgWithLocation("WARNING", "InitVideo", 1214, "Destroy"); }, true, "",
         "(WARNING) InitVideo:1214: Destroy\n"},
        {"a notice, verbose", [] { LogNotice("Connection succeeded."); }, true, "Connection succeeded.\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New streams for each case keep the text of earlier cases out of the comparison.
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        LogTerminal terminal(c.verbose, out, err);
        AttachLogTerminal(&terminal);
        // With the old file gone, the check for a non-empty "log.txt" below can be met only by
        // this case's line, which must arrive there even when the terminal shows nothing.
        std::remove(m_save.File("log.txt").c_str());
        const size_t debugLines = LogLineCount();

        c.log();

        AttachLogTerminal(nullptr);
        EXPECT_EQ(StreamText(out), c.out);
        EXPECT_EQ(StreamText(err), c.err);
        // The terminal stands in for the debugger output, which then gets nothing twice.
        EXPECT_EQ(LogLineCount(), debugLines);
        // Lines may still be buffered, so the file is read only after a flush.
        FlushLog();
        EXPECT_FALSE(testsupport::ReadText(m_save.File("log.txt")).empty());
        std::fclose(out);
        std::fclose(err);
    }
}

TEST_F(LogTerminalTest, ThePlatformsDiagnosticTextShowsOnlyWhenVerbose)
{
    // The text is written straight to the terminal object, so neither object needs attaching and
    // both can use the fixture's streams in turn.
    LogTerminal quiet(false, m_out, m_err);
    quiet.Write("ALSA lib pcm.c:2666: Unknown PCM default\n");
    EXPECT_EQ(StreamText(m_err), "");

    LogTerminal verbose(true, m_out, m_err);
    verbose.Write("ALSA lib pcm.c:2666: Unknown PCM default\n");
    EXPECT_EQ(StreamText(m_err), "ALSA lib pcm.c:2666: Unknown PCM default\n");
    EXPECT_EQ(StreamText(m_out), "");
}

}  // namespace
