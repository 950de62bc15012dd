// The game client's entry: reads its options (ProgramOptions.h; --help lists them), picks the window
// backend (SDL2 where a display can be opened, headless otherwise; --window= or BRAMBLIA_WINDOW
// forces either), installs it as the desktop the engine asks about, and runs the platform shell. The
// renderer draws with OpenGL in a real window and in software headless (--renderer= or
// BRAMBLIA_RENDERER forces either). A headless run is bounded (120 frames unless --frames= or
// --seconds= say otherwise; with a game server to reach it plays by itself, see below) and saves
// its last frame as a PNG, whose path it prints once written. --frame-step= runs the game's clocks
// a fixed step a frame (FixedFrameStep.h). SIGINT and SIGTERM end any run as closing the window
// does (StopSignals.h). The terminal shows the notices and errors of the log ("log.txt" has every
// line), and every line with --verbose.
//
// Exit status: 0 after a run that ended as asked, 2 for a command line it refuses, 1 when start-up
// failed (no display, another copy running, no game data) or a frame asked for was not saved.
#include "engine/audio/AudioManagerFMOD.h"
#include "engine/core/LogTerminal.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/FixedFrameStep.h"
#include "engine/platform/PlatformShell.h"
#include "platform/render/BackendChoice.h"
#include "platform/system/ManualClock.h"
#include "platform/system/MonotonicClock.h"
#include "platform/system/SystemServices.h"
#include "platform/window/SdlClipboard.h"
#include "platform/window/WindowBackendChoice.h"
#include "source/App.h"
#include "source/ProgramOptions.h"
#include "source/StopSignals.h"
#include "source/session/ENetClient.h"
#include "source/session/HeadlessPlay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t kDefaultHeadlessFrames = 120;
constexpr uint32_t kHeadlessPlayBoundMs = 60000;
constexpr const char* kDefaultFrameFile = "last_frame.png";

// A path given relative to where the program was started, which the shell leaves for its own folder.
std::string Absolute(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    char* cwd = getcwd(nullptr, 0);
    const std::string absolute = cwd ? std::string(cwd) + "/" + path : path;
    std::free(cwd);
    return absolute;
}

int RunClient(platform::window::WindowSystem& window, const ProgramOptions& options, const ShellRunLimits& limits)
{
    ShellHooks hooks;
    hooks.getApp = [] { return static_cast<BaseApp*>(GetApp()); };
    hooks.hasGameConnection = [] { return GetExistingApp() && GetExistingApp()->GetENetClient(); };
    hooks.forceReconnect = [] {
        if (App* app = GetExistingApp(); app && app->GetENetClient())
            app->GetENetClient()->Reconnect(true);
    };
    PlatformShell shell(window, hooks);
    // Before the shell starts a new "log.txt": a second copy leaves the running one's alone.
    if (!ClaimSingleInstance())
        return EXIT_FAILURE;
    shell.SetForcedRenderer(std::string(
        platform::render::ForcedRenderer(options.renderer, std::getenv(platform::render::kRendererVariable))));
    const int code = shell.WinMain(options.gameWords, limits);
    std::printf("Bramblia: %u frames presented\n", shell.GetPresentedFrameCount());
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    InstallStopSignals();
    const ParsedProgramOptions parsed = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const std::optional<int> status = AnswerWithoutRunning(parsed, stdout, stderr))
        return *status;
    const ProgramOptions& options = parsed.options;
    // The terminal's lines appear as they are written, also through a pipe, in order with errors.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    LogTerminal terminal(options.verbose, stdout, stderr);
    AttachLogTerminal(&terminal);
    // OpenAL Soft prints its own errors (no sound device, say) unless told otherwise.
    if (!options.verbose)
        setenv("ALSOFT_LOGLEVEL", "0", 0);

    const platform::window::WindowBackend backend =
        platform::window::ChooseWindowBackend(options.window, std::getenv(platform::window::kWindowBackendVariable));
    std::unique_ptr<platform::window::WindowSystem> window = platform::window::CreateWindowSystem(backend);
    if (!window) {
        std::fprintf(stderr, "No display can be opened for the SDL2 window.\n");
        AttachLogTerminal(nullptr);
        return EXIT_FAILURE;
    }
    const bool headless = std::strcmp(window->BackendName(), "headless") == 0;
    platform::window::SdlClipboard sdlClipboard;
    platform::SystemServices services = platform::GetSystemServices();
    services.desktop = window.get();
    services.debugOutput = &terminal;
    if (!headless)
        services.clipboard = &sdlClipboard;
    // With a fixed frame step the game's clocks are the stepped ones, from start-up on.
    platform::ManualClock steppedClock;
    const platform::MonotonicClock wallClock;
    std::optional<FixedFrameStep> frameStep;
    if (options.frameStepMs != 0) {
        frameStep.emplace(options.frameStepMs, steppedClock, wallClock);
        services.clock = &steppedClock;
    }
    platform::InstallSystemServices(services);

    ShellRunLimits limits = options.limits;
    if (frameStep)
        limits.frameStep = &*frameStep;
    // With a game server to reach, a headless run plays by itself. A bound on the command line ends
    // it; without one it ends once it has run its frames in a world, within an overall bound should
    // the server never let it in.
    const bool playsOnline = options.gameWords.find("server=") != std::string::npos ||
                             options.gameWords.find("serverdata=") != std::string::npos;
    const bool bounded = limits.maxFrames != 0 || limits.maxMilliseconds != 0;
    if (headless && playsOnline) {
        SetHeadlessPlay(true, bounded ? 0 : kDefaultHeadlessFrames);
        if (!bounded)
            limits.maxMilliseconds = kHeadlessPlayBoundMs;
    }
    if (headless && limits.maxFrames == 0 && limits.maxMilliseconds == 0)
        limits.maxFrames = kDefaultHeadlessFrames;
    if (headless && limits.saveFramePath.empty())
        limits.saveFramePath = GetSavePath() + kDefaultFrameFile;
    limits.saveFramePath = Absolute(limits.saveFramePath);
    limits.savePresentedPath = Absolute(limits.savePresentedPath);
    limits.stopRequested = &StopRequested();
    std::printf("Bramblia: %s window\n", window->BackendName());

    // The sound kit for the program's whole life, in place before the application starts it.
    auto audio = std::make_unique<AudioManagerFMOD>();
    SetAudioManager(audio.get());

    const int result = RunClient(*window, options, limits);
    // Only a run that saved every frame asked for ends with status 0 (a failure was logged).
    if (result == EXIT_SUCCESS && !limits.saveFramePath.empty())
        std::printf("Last frame: %s\n", limits.saveFramePath.c_str());
    if (result == EXIT_SUCCESS && !limits.savePresentedPath.empty())
        std::printf("Presented frame: %s\n", limits.savePresentedPath.c_str());
    SetAudioManager(nullptr);
    audio.reset();
    platform::InstallSystemServices({});
    AttachLogTerminal(nullptr);
    return result;
}
