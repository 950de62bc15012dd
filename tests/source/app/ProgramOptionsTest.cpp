// The program's command line: what it runs with, what it answers without running (--help, exit 0),
// and what it refuses with one line saying why and the usage (exit 2), the game's words included.
#include "source/ProgramOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Reads back what was written to a stream and closes it, so it can be called once per stream. The
// stream must be open for both writing and reading, as std::tmpfile gives it, and must still stand
// at the end of its writes.
std::string ProgramOptionsStreamText(std::FILE* stream)
{
    std::fflush(stream);
    // Writing began at position 0, so the position now is the number of bytes written. A stream
    // nobody wrote to gives 0 and the result is an empty string.
    std::string text(static_cast<size_t>(std::ftell(stream)), '\0');
    std::rewind(stream);
    // The resize to what fread returned keeps a short read from leaving NUL characters at the end,
    // which would break the exact comparisons below.
    text.resize(std::fread(text.data(), 1, text.size(), stream));
    std::fclose(stream);
    return text;
}

// What one command line led to. An empty status means the program is to run; a value is the exit
// status it ends with instead. The two streams are kept apart so that a test notices text sent to
// the wrong one.
struct ProgramAnswer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Parses the arguments and lets AnswerWithoutRunning write to two temporary files in place of the
// standard streams. Both files are closed by the time it returns, as ProgramOptionsStreamText
// closes what it reads.
ProgramAnswer AnswerFor(const std::vector<std::string>& arguments)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ProgramAnswer answer;
    answer.status = AnswerWithoutRunning(ParseProgramOptions(arguments), out, err);
    answer.out = ProgramOptionsStreamText(out);
    answer.err = ProgramOptionsStreamText(err);
    return answer;
}

TEST(ProgramOptionsTest, ABadCommandLineIsRefusedWithOneLineAndTheUsage)
{
    struct Case {
        std::vector<std::string> arguments;
        // The message alone; the line break and the usage are added where it is compared.
        const char* firstLine;
    };
    // Some rows sit just past a limit: 4294967296 is one more than a uint32_t holds, and 5000000
    // seconds are 5000000000 ms, also too many for 32 bits. The row with --help first shows that a
    // bad option wins over a request for help given before it. A missing "=" has its own message,
    // unlike an empty value after it.
    const Case cases[] = {
        {{"--frames=abc"}, "bramblia: --frames= needs a whole number of frames above 0, not \"abc\""},
        {{"--frames=0"}, "bramblia: --frames= needs a whole number of frames above 0, not \"0\""},
        {{"--frames=-5"}, "bramblia: --frames= needs a whole number of frames above 0, not \"-5\""},
        {{"--frames=12x"}, "bramblia: --frames= needs a whole number of frames above 0, not \"12x\""},
        {{"--frames=4294967296"}, "bramblia: --frames= needs a whole number of frames above 0, not \"4294967296\""},
        {{"--seconds=-1"}, "bramblia: --seconds= needs a number of seconds above 0 (at most 49 days), not \"-1\""},
        {{"--seconds=0"}, "bramblia: --seconds= needs a number of seconds above 0 (at most 49 days), not \"0\""},
        {{"--seconds=nan"}, "bramblia: --seconds= needs a number of seconds above 0 (at most 49 days), not \"nan\""},
        {{"--seconds=inf"}, "bramblia: --seconds= needs a number of seconds above 0 (at most 49 days), not \"inf\""},
        {{"--seconds=5000000"},
         "bramblia: --seconds= needs a number of seconds above 0 (at most 49 days), not \"5000000\""},
        {{"--seconds="}, "bramblia: --seconds= needs a number of seconds above 0 (at most 49 days), not \"\""},
        {{"--frames"}, "bramblia: --frames needs a value: --frames=..."},
        {{"--frame-step=0"}, "bramblia: --frame-step= needs a whole number of milliseconds from 1 to 100, not \"0\""},
        {{"--frame-step=101"}, "bramblia: --frame-step= needs a whole number of milliseconds from 1 to 100, not \"101\""},
        {{"--frame-step=16.5"}, "bramblia: --frame-step= needs a whole number of milliseconds from 1 to 100, not \"16.5\""},
        {{"--frame-step=-16"}, "bramblia: --frame-step= needs a whole number of milliseconds from 1 to 100, not \"-16\""},
        {{"--frame-step"}, "bramblia: --frame-step needs a value: --frame-step=..."},
        {{"--window=x11"}, "bramblia: --window= takes sdl2 or headless, not \"x11\""},
        {{"--renderer=vulkan"}, "bramblia: --renderer= takes opengl or software, not \"vulkan\""},
        {{"--save-frame="}, "bramblia: --save-frame= needs a file path"},
        {{"--fps=60"}, "bramblia: unknown option \"--fps=60\""},
        {{"-v"}, "bramblia: unknown option \"-v\""},
        {{"--help", "--frames=abc"}, "bramblia: --frames= needs a whole number of frames above 0, not \"abc\""},
        {{"port=99999"}, "bramblia: port= needs a whole number from 1 to 65535, not \"99999\""},
        {{"port=0"}, "bramblia: port= needs a whole number from 1 to 65535, not \"0\""},
        {{"port=17091x"}, "bramblia: port= needs a whole number from 1 to 65535, not \"17091x\""},
        {{"port="}, "bramblia: port= needs a whole number from 1 to 65535, not \"\""},
        {{"server="}, "bramblia: server= needs a host name or address"},
        {{"protocol=udp"}, "bramblia: protocol= takes only \"tcp\", not \"udp\""},
        {{"protocol=TCP"}, "bramblia: protocol= takes only \"tcp\", not \"TCP\""},
        {{"sever=127.0.0.1"}, "bramblia: unknown option \"sever=127.0.0.1\""},
        {{"server=a b"}, "bramblia: a game word cannot hold a blank: \"server=a b\""},
        {{""}, "bramblia: unknown option \"\""},
    };
    for (const Case& c : cases) {
        // Names only the first argument, so a failure in the row with two is reported under
        // "--help". Each row needs at least one argument for front(); the last has one, an empty
        // string.
        SCOPED_TRACE(c.arguments.front());
        const ProgramAnswer answer = AnswerFor(c.arguments);
        EXPECT_EQ(answer.status, std::optional<int>(kExitBadCommandLine));
        EXPECT_EQ(answer.out, "");
        // Compares the whole text, so a changed message must be changed in the table too, while a
        // changed usage follows from ProgramUsage() by itself.
        EXPECT_EQ(answer.err, std::string(c.firstLine) + "\n" + ProgramUsage());
    }
}

TEST(ProgramOptionsTest, HelpPrintsTheUsageOnTheStandardOutputAndEndsWithStatusZero)
{
    const ProgramAnswer answer = AnswerFor({"--help"});
    EXPECT_EQ(answer.status, std::optional<int>(0));
    EXPECT_EQ(answer.out, ProgramUsage());
    EXPECT_EQ(answer.err, "");
    // Every option and game word has its line.
    for (const char* name : {"--window=", "--renderer=", "--frames=", "--seconds=", "--frame-step=", "--save-frame=",
                             "--save-presented=", "--verbose", "--help", "server=", "port=", "protocol=tcp",
                             "tcplog"}) {
        // The line break and two blanks demand that the name begins an indented line of its own; a
        // mention inside another option's description does not count.
        EXPECT_NE(answer.out.find(std::string("\n  ") + name), std::string::npos) << name;
    }
}

TEST(ProgramOptionsTest, AGoodCommandLineRunsWithItsValuesAndHandsTheGameItsWords)
{
    // Options and game words are mixed on purpose, to show that each lands in its own place
    // whatever stands between. The 0.0001 seconds are 0.1 ms, which plain truncation would turn
    // into 0, the value of a limit not given.
    const ParsedProgramOptions parsed =
        ParseProgramOptions({"--window=headless", "server=localhost", "--renderer=software", "--frames=12",
                             "--seconds=0.0001", "port=17091", "--save-frame=a.png", "--save-presented=b.png",
                             "protocol=tcp", "tcplog", "--verbose", "--frames=30", "--frame-step=16"});
    // Stops the test here on a refusal, as the values below would then say nothing.
    ASSERT_EQ(parsed.error, "");
    const ProgramOptions& options = parsed.options;
    EXPECT_EQ(options.window, "headless");
    EXPECT_EQ(options.renderer, "software");
    // The last of an option given twice counts.
    EXPECT_EQ(options.limits.maxFrames, 30u);
    // A bound below a millisecond stays a bound.
    EXPECT_EQ(options.limits.maxMilliseconds, 1u);
    EXPECT_EQ(options.frameStepMs, 16u);
    EXPECT_EQ(options.limits.saveFramePath, "a.png");
    EXPECT_EQ(options.limits.savePresentedPath, "b.png");
    // The words keep the order they were given in, joined by one blank, with no trace of the
    // options between them.
    EXPECT_EQ(options.gameWords, "server=localhost port=17091 protocol=tcp tcplog");
    EXPECT_TRUE(options.verbose);
    EXPECT_FALSE(options.help);

    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // No status means the program goes on to run, and the two checks after it show that nothing
    // was printed on the way.
    EXPECT_EQ(AnswerWithoutRunning(parsed, out, err), std::nullopt);
    EXPECT_EQ(ProgramOptionsStreamText(out), "");
    EXPECT_EQ(ProgramOptionsStreamText(err), "");
}

TEST(ProgramOptionsTest, BoundsAtTheEdgesOfTheirRanges)
{
    struct Case {
        std::vector<std::string> arguments;
        // In these three fields 0 stands for a bound that was not given, so each row also checks
        // that one option leaves the others' values alone.
        uint32_t frames;
        uint32_t milliseconds;
        uint32_t frameStepMs;
    };
    // The largest values that still fit: 4294967295 is the top of uint32_t, and 4294967 seconds
    // make 4294967000 ms, where one second more would pass it. The last row gives both ends of the
    // port range in one command line; a port sets none of the three numbers, so only the empty
    // error speaks for it.
    const Case cases[] = {
        {{"--frames=1"}, 1, 0, 0},
        {{"--frames=4294967295"}, 4294967295u, 0, 0},
        {{"--seconds=2.5"}, 0, 2500, 0},
        {{"--seconds=4294967"}, 0, 4294967000u, 0},
        {{"--frame-step=1"}, 0, 0, 1},
        {{"--frame-step=100"}, 0, 0, 100},
        {{"port=1", "port=65535"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ParsedProgramOptions parsed = ParseProgramOptions(c.arguments);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.limits.maxFrames, c.frames);
        EXPECT_EQ(parsed.options.limits.maxMilliseconds, c.milliseconds);
        EXPECT_EQ(parsed.options.frameStepMs, c.frameStepMs);
    }
}

}  // namespace
