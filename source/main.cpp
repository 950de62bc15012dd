// The game client's entry: picks the window backend (SDL2 where a display can be opened, headless
// otherwise; --window= or BRAMBLIA_WINDOW forces either), installs it as the desktop the engine asks
// about, and runs the platform shell. The renderer draws with OpenGL in a real window and in
// software headless (--renderer= or BRAMBLIA_RENDERER forces either). A headless run is bounded
// (120 frames unless --frames= or --seconds= say otherwise) and saves its last frame as a PNG, whose
// path it prints. Other words of the command line go to the game as its command-line options.
//
// Options: --window=sdl2|headless, --renderer=opengl|software, --frames=N, --seconds=S,
// --save-frame=PATH (the last frame as the renderer drew it), --save-presented=PATH (the last frame
// read back from the window).
#include "engine/audio/AudioManagerFMOD.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/PlatformShell.h"
#include "platform/render/BackendChoice.h"
#include "platform/system/SystemServices.h"
#include "platform/window/SdlClipboard.h"
#include "platform/window/WindowBackendChoice.h"
#include "source/App.h"
#include "source/session/ENetClient.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <memory>
#include <string>

namespace {

constexpr uint32_t kDefaultHeadlessFrames = 120;
constexpr const char* kDefaultFrameFile = "last_frame.png";

struct Options {
    std::string window;
    std::string renderer;
    ShellRunLimits limits;
    std::string commandLine;
};

bool TakeOption(const char* argument, const char* name, std::string* value)
{
    const size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0)
        return false;
    *value = argument + length;
    return true;
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string value;
        if (TakeOption(argv[i], "--window=", &options.window)) {
        } else if (TakeOption(argv[i], "--renderer=", &options.renderer)) {
        } else if (TakeOption(argv[i], "--frames=", &value)) {
            options.limits.maxFrames = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (TakeOption(argv[i], "--seconds=", &value)) {
            options.limits.maxMilliseconds = static_cast<uint32_t>(std::strtod(value.c_str(), nullptr) * 1000.0);
        } else if (TakeOption(argv[i], "--save-frame=", &options.limits.saveFramePath)) {
        } else if (TakeOption(argv[i], "--save-presented=", &options.limits.savePresentedPath)) {
        } else {
            if (!options.commandLine.empty())
                options.commandLine += ' ';
            options.commandLine += argv[i];
        }
    }
    return options;
}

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

}  // namespace

int main(int argc, char** argv)
{
    Options options = ParseOptions(argc, argv);
    const platform::window::WindowBackend backend =
        platform::window::ChooseWindowBackend(options.window, std::getenv(platform::window::kWindowBackendVariable));
    std::unique_ptr<platform::window::WindowSystem> window = platform::window::CreateWindowSystem(backend);
    if (!window) {
        std::fprintf(stderr, "No display can be opened for the SDL2 window.\n");
        return 1;
    }
    const bool headless = std::strcmp(window->BackendName(), "headless") == 0;
    platform::window::SdlClipboard sdlClipboard;
    platform::SystemServices services = platform::GetSystemServices();
    services.desktop = window.get();
    if (!headless)
        services.clipboard = &sdlClipboard;
    platform::InstallSystemServices(services);

    ShellRunLimits& limits = options.limits;
    if (headless && limits.maxFrames == 0 && limits.maxMilliseconds == 0)
        limits.maxFrames = kDefaultHeadlessFrames;
    if (headless && limits.saveFramePath.empty())
        limits.saveFramePath = GetSavePath() + kDefaultFrameFile;
    limits.saveFramePath = Absolute(limits.saveFramePath);
    limits.savePresentedPath = Absolute(limits.savePresentedPath);
    std::printf("Bramblia: %s window\n", window->BackendName());

    // The sound kit for the program's whole life, in place before the application starts it.
    auto audio = std::make_unique<AudioManagerFMOD>();
    SetAudioManager(audio.get());

    ShellHooks hooks;
    hooks.getApp = [] { return static_cast<BaseApp*>(GetApp()); };
    hooks.hasGameConnection = [] { return GetExistingApp() && GetExistingApp()->GetENetClient(); };
    hooks.forceReconnect = [] {
        if (App* app = GetExistingApp(); app && app->GetENetClient())
            app->GetENetClient()->Reconnect(true);
    };
    const int result = [&] {
        PlatformShell shell(*window, hooks);
        // Before the shell starts a new "log.txt": a second copy leaves the running one's alone.
        if (!ClaimSingleInstance())
            return EXIT_FAILURE;
        shell.SetForcedRenderer(std::string(
            platform::render::ForcedRenderer(options.renderer, std::getenv(platform::render::kRendererVariable))));
        const int code = shell.WinMain(options.commandLine, limits);
        std::printf("Bramblia: %u frames presented\n", shell.GetPresentedFrameCount());
        return code;
    }();
    if (result == EXIT_SUCCESS && !limits.saveFramePath.empty())
        std::printf("Last frame: %s\n", limits.saveFramePath.c_str());
    if (result == EXIT_SUCCESS && !limits.savePresentedPath.empty())
        std::printf("Presented frame: %s\n", limits.savePresentedPath.c_str());
    SetAudioManager(nullptr);
    audio.reset();
    platform::InstallSystemServices({});
    return result;
}
