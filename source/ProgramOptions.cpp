/*
 * Turns the command line into a ProgramOptions and one line of game words, or into a single error
 * text. ParseProgramOptions takes the arguments in order and stops at the first bad one: those
 * starting with "-" go through a table of readers, the others are checked as game words and joined
 * with blanks. A reader returns an empty string for success and a message otherwise, and writes to
 * the options only once the value has passed its checks. AnswerWithoutRunning then decides from
 * the result whether the program ends at once, and with which exit code.
 */
#include "source/ProgramOptions.h"

#include "engine/platform/FixedFrameStep.h"
#include "source/session/CommandLineParms.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// The ranges are written out by hand. ReadFrameStepOption takes its upper bound from
// FixedFrameStep::kMaxStepMs, so a change there needs one here.
constexpr const char* kProgramUsage =
    "usage: bramblia [OPTION...] [GAME WORD...]\n"
    "Options:\n"
    "  --window=sdl2|headless      the window: SDL2 where a display exists, else headless (or BRAMBLIA_WINDOW)\n"
    "  --renderer=opengl|software  the renderer: OpenGL in a real window, software headless (or BRAMBLIA_RENDERER)\n"
    "  --frames=N                  end after N presented frames (a headless run: 120 unless bounded)\n"
    "  --seconds=S                 end after S seconds (a decimal number above 0; game seconds with --frame-step)\n"
    "  --frame-step=MS             every frame moves the game's clocks on by MS milliseconds (1 to 100), never\n"
    "                              ahead of the real clock, so that a run of N frames repeats (for tests)\n"
    "  --save-frame=PATH           save the last frame as the renderer drew it, as PNG (headless: last_frame.png\n"
    "                              in the save folder)\n"
    "  --save-presented=PATH       save the last frame as the window showed it, as PNG\n"
    "  --verbose                   show every log line on the terminal, not only notices and errors\n"
    "  --help                      show this text and exit\n"
    "Game words:\n"
    "  server=HOST                 the game server to connect to\n"
    "  port=N                      its port, 1 to 65535 (with server=)\n"
    "  protocol=tcp                connect over TCP (port + 10000) in place of ENet\n"
    "  tcplog                      log the TCP transport's extended data\n"
    "  serverdata=URL              where to ask for the game server (http://127.0.0.1[:PORT]/ or https://...)\n";

// The option's value after "NAME=" when `argument` is that option.
std::optional<std::string_view> ProgramOptionValue(std::string_view argument, std::string_view name)
{
    // The size test comes first because it keeps argument[name.size()] inside the text.
    // "--frames=5" has "=" at 8 and gives "5"; "--frames" alone gives nothing; "--frames=" gives
    // an empty value, which the reader refuses.
    if (argument.size() <= name.size() || argument.substr(0, name.size()) != name || argument[name.size()] != '=')
        return std::nullopt;
    // A view into the argument's own text, valid only as long as that argument lives.
    return argument.substr(name.size() + 1);
}

std::string QuotedOptionText(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string ReadWindowOption(std::string_view value, ProgramOptions& options)
{
    if (value != "sdl2" && value != "sdl" && value != "headless")
        return "--window= takes sdl2 or headless, not " + QuotedOptionText(value);
    // Stored as typed, so "sdl" and "sdl2" both reach whoever reads this option.
    options.window = value;
    return "";
}

std::string ReadRendererOption(std::string_view value, ProgramOptions& options)
{
    if (value != "opengl" && value != "software")
        return "--renderer= takes opengl or software, not " + QuotedOptionText(value);
    options.renderer = value;
    return "";
}

std::string ReadFramesOption(std::string_view value, ProgramOptions& options)
{
    // Wider than the limit it is held to: 4294967296 is still read as a number and then refused by
    // the range test.
    uint64_t frames = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, frames);
    // stop != end refuses trailing text such as "12x". from_chars takes no leading blank or "+",
    // and no minus for an unsigned number, so those fail as well.
    if (error != std::errc() || stop != end || frames == 0 || frames > std::numeric_limits<uint32_t>::max())
        return "--frames= needs a whole number of frames above 0, not " + QuotedOptionText(value);
    options.limits.maxFrames = static_cast<uint32_t>(frames);
    return "";
}

std::string ReadSecondsOption(std::string_view value, ProgramOptions& options)
{
    double seconds = 0.0;
    const char* end = value.data() + value.size();
    // The fixed format has no exponent: "1e3" stops at the "e" and is refused below for its rest.
    const auto [stop, error] = std::from_chars(value.data(), end, seconds, std::chars_format::fixed);
    // Rounded up, so that a short bound stays a bound rather than becoming "no bound" (0).
    const double milliseconds = std::ceil(seconds * 1000.0);
    // Written as !(seconds > 0.0) so that "nan", which from_chars can read, is refused too; "inf"
    // fails the upper bound.
    if (error != std::errc() || stop != end || !(seconds > 0.0) ||
        milliseconds > static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return "--seconds= needs a number of seconds above 0 (at most 49 days), not " + QuotedOptionText(value);
    // 0.0004 seconds are 0.4 milliseconds and become 1 here.
    options.limits.maxMilliseconds = static_cast<uint32_t>(milliseconds);
    return "";
}

std::string ReadFrameStepOption(std::string_view value, ProgramOptions& options)
{
    uint32_t milliseconds = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, milliseconds);
    // A number too big for 32 bits comes back as an error from from_chars, so it needs no test of
    // its own.
    if (error != std::errc() || stop != end || milliseconds == 0 || milliseconds > FixedFrameStep::kMaxStepMs)
        return "--frame-step= needs a whole number of milliseconds from 1 to " +
               std::to_string(FixedFrameStep::kMaxStepMs) + ", not " + QuotedOptionText(value);
    options.frameStepMs = milliseconds;
    return "";
}

// Tests for an empty path only; whether the file can be written shows when the frame is saved. The
// name is passed in for the message.
std::string ReadOptionPath(std::string_view value, std::string& path, std::string_view name)
{
    if (value.empty())
        return std::string(name) + "= needs a file path";
    path = value;
    return "";
}

std::string ReadFramePathOption(std::string_view value, ProgramOptions& options)
{
    return ReadOptionPath(value, options.limits.saveFramePath, "--save-frame");
}

std::string ReadPresentedPathOption(std::string_view value, ProgramOptions& options)
{
    return ReadOptionPath(value, options.limits.savePresentedPath, "--save-presented");
}

// One row of the option table: the name without its "=", and the reader that gets the text after
// it.
struct ProgramValueOption {
    std::string_view name;
    std::string (*read)(std::string_view value, ProgramOptions& options);
};

// The 7 must grow with the list: more rows than that do not compile, and fewer leave entries with
// an empty name and a null reader. The order does not matter, since a name matches only when "="
// follows it directly.
constexpr std::array<ProgramValueOption, 7> kProgramValueOptions = {{
    {"--window", &ReadWindowOption},
    {"--renderer", &ReadRendererOption},
    {"--frames", &ReadFramesOption},
    {"--seconds", &ReadSecondsOption},
    {"--frame-step", &ReadFrameStepOption},
    {"--save-frame", &ReadFramePathOption},
    {"--save-presented", &ReadPresentedPathOption},
}};

std::string ReadProgramOption(std::string_view argument, ProgramOptions& options)
{
    // Options without a value must match whole: "--help=1" ends as an unknown option.
    if (argument == "--help" || argument == "-h") {
        options.help = true;
        return "";
    }
    if (argument == "--verbose") {
        options.verbose = true;
        return "";
    }
    for (const ProgramValueOption& option : kProgramValueOptions) {
        if (const std::optional<std::string_view> value = ProgramOptionValue(argument, option.name))
            return option.read(*value, options);
        // Values are not taken from the next argument, so "--frames 5" stops at "--frames" with
        // this message.
        if (argument == option.name)
            return std::string(option.name) + " needs a value: " + std::string(option.name) + "=...";
    }
    return "unknown option " + QuotedOptionText(argument);
}

}  // namespace

// On an error the options keep what earlier arguments set, so callers must look at the error
// first.
ParsedProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments)
{
    ParsedProgramOptions parsed;
    ProgramOptions& options = parsed.options;
    for (const std::string& argument : arguments) {
        // An empty argument counts as a game word; a lone "-" counts as an option and is refused
        // as unknown.
        const bool isOption = !argument.empty() && argument.front() == '-';
        std::string error = isOption ? ReadProgramOption(argument, options) : CheckCommandLineWord(argument);
        // The game gets its words as one blank-separated line: a blank would split this one.
        if (error.empty() && !isOption && argument.find(' ') != std::string::npos)
            error = "a game word cannot hold a blank: " + QuotedOptionText(argument);
        if (!error.empty()) {
            parsed.error = error;
            return parsed;
        }
        if (isOption)
            continue;
        // The blank goes between words only: "server=a" and "port=5" become "server=a port=5".
        if (!options.gameWords.empty())
            options.gameWords += ' ';
        options.gameWords += argument;
    }
    return parsed;
}

const char* ProgramUsage() { return kProgramUsage; }

// An error wins over help, so "--help --bogus" prints the error and the usage to err and returns
// kExitBadCommandLine. Help alone goes to out with 0. No value means the program should run, and
// nothing is printed.
std::optional<int> AnswerWithoutRunning(const ParsedProgramOptions& parsed, std::FILE* out, std::FILE* err)
{
    if (!parsed.error.empty()) {
        std::fprintf(err, "bramblia: %s\n%s", parsed.error.c_str(), kProgramUsage);
        return kExitBadCommandLine;
    }
    if (parsed.options.help) {
        std::fputs(kProgramUsage, out);
        return 0;
    }
    return std::nullopt;
}
