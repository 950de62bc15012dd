// The options of the program `bramblia` itself (the window, the renderer, how long a run lasts, a
// fixed frame step for runs that must repeat, the frames to save, --verbose and --help), told apart from the words it hands to the game, which are
// checked by the session's rules (CommandLineParms.h) before anything starts.
#pragma once

#include "engine/platform/PlatformShell.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The exit status of a command line the program refuses.
inline constexpr int kExitBadCommandLine = 2;

struct ProgramOptions {
    std::string window;
    std::string renderer;
    ShellRunLimits limits;
    // Milliseconds every frame moves the game's clocks on by (FixedFrameStep.h); 0 runs on the real clock.
    uint32_t frameStepMs = 0;
    // The game's words, blank-separated, in their order.
    std::string gameWords;
    bool verbose = false;
    bool help = false;
};

struct ParsedProgramOptions {
    ProgramOptions options;
    // What is wrong with the command line, in one line; empty when nothing is.
    std::string error;
};

// Reads the arguments after the program's name. For an option given twice the last one counts.
ParsedProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

// The usage text: every option and game word, one line each.
const char* ProgramUsage();

// Answers a command line that asks for no run: the usage on `out` for --help (exit status 0), the
// error line and the usage on `err` for a refused one (kExitBadCommandLine). Nothing, and no status,
// for a command line to run.
std::optional<int> AnswerWithoutRunning(const ParsedProgramOptions& parsed, std::FILE* out, std::FILE* err);
