// The platform shell: the program's start-up, the one application window, the frame loop that
// drives the application object, the drain of the application's requests to the platform layer,
// the device reset and the shutdown. The window procedure turns window messages into engine input.
// Game thread only.
#pragma once

#include "engine/platform/ShellHooks.h"
#include "engine/platform/ShellState.h"
#include "engine/platform/WindowProcedure.h"

#include <atomic>
#include <cstdint>
#include <string>

class FixedFrameStep;

namespace platform::window {
class WindowSystem;
}

// How long a run lasts and what it leaves behind: a bounded run ends by itself after that many
// presented frames or milliseconds (0 is no bound), and any run once `stopRequested` is set (from a
// signal handler, say); the last frame can be saved as PNG, as the renderer drew it and as the
// window showed it. With a fixed frame step every pass moves the game's clocks on by that step (and
// the milliseconds bound counts the stepped clock).
struct ShellRunLimits {
    uint32_t maxFrames = 0;
    uint32_t maxMilliseconds = 0;
    FixedFrameStep* frameStep = nullptr;
    const std::atomic<bool>* stopRequested = nullptr;
    std::string saveFramePath;
    std::string savePresentedPath;
};

class PlatformShell {
public:
    PlatformShell(platform::window::WindowSystem& window, ShellHooks hooks);
    ~PlatformShell();
    PlatformShell(const PlatformShell&) = delete;
    PlatformShell& operator=(const PlatformShell&) = delete;

    // "software" or "opengl" forces the renderer kit's backend; empty (the default) draws with
    // OpenGL where the window has an OpenGL context and in software otherwise.
    void SetForcedRenderer(std::string name) { m_forcedRenderer = std::move(name); }

    // The whole program: start-up, the frame loop, shutdown. `commandLine` is split at every blank
    // and each word handed to the application. Returns 0 after a run, EXIT_FAILURE when start-up
    // failed (no window, no game) or a frame asked for could not be saved.
    int WinMain(const std::string& commandLine, const ShellRunLimits& limits = {});

    // The pieces of the program, for tests that drive it a step at a time.
    // Start-up up to the frame loop; false when the program goes to shutdown instead.
    bool StartUp(const std::string& commandLine);
    // One pass of the frame loop; false once the loop ends (quit flag or a failed device reset).
    bool RunFramePass();
    void Shutdown();
    // Creates (or re-creates) the window and render device for the current video mode.
    bool InitVideo();
    // Drains the application's queue of platform requests; true when it was drained to the end.
    bool DrainOSMessages();
    // Completes the renderer's frame and shows it in the window: the picture the renderer drew
    // onto the window's drawable, or else the picture in memory.
    void PresentFrame();
    void CenterWindowOnDesktop();
    void CheckMouseLeftWindow();
    void OnSizeMoveTimer();

    ShellState& GetState() { return m_state; }
    WindowProcedure& GetWindowProcedure() { return m_procedure; }
    uint32_t GetPresentedFrameCount() const { return m_presentedFrames; }

private:
    // Serves the reset just taken from the queue (of `firstType`) and every reset queued behind it, in
    // their order, each as it would be on its own (each counts towards the light resets' limit). They
    // were all asked before this one ran, and each applies the mode as it stands now: served in this
    // pass, before the window's next messages, none is left to give the window its mode's size back
    // over a drag that comes after (leaving full screen asks for its mode twice). False when a reset
    // failed.
    bool ServeQueuedResets(int32_t firstType);
    // False when the re-created window could not be made (the loop then ends). A reset keeps the
    // window, its device and every texture whatever the count when the window shows the mode asked
    // for or was last given it (its size and the style of the full-screen and borderless settings):
    // a returning player's start asks again for the mode its window was made with, once for each
    // saved setting that loading sets a second time, and a drag to a size no mode has only asks
    // for the window's size back. Only a reset that makes the window and device anew releases and
    // reloads the surfaces.
    bool ResetDevice();
    bool WindowKeepsItsMode() const;
    // Points the renderer kit at the window's OpenGL context, if it has one, before it starts.
    void SelectRenderBackend();
    bool RendererDrawsOnWindow() const;
    void PumpWindowMessages();
    void Sleep(uint32_t milliseconds);
    void StepTheClocks();
    void ApplyRunLimits();
    // False when a frame asked for could not be saved.
    bool SaveLastFrames() const;

    platform::window::WindowSystem& m_window;
    ShellHooks m_hooks;
    ShellState m_state;
    WindowProcedure m_procedure;
    ShellRunLimits m_limits;
    std::string m_forcedRenderer;
    // The style the window was made with, and the mode's size it was made with or last given.
    uint32_t m_windowStyle = 0;
    WindowPixels m_windowModeSize;
    uint32_t m_presentedFrames = 0;
    double m_loopStartMs = 0.0;
    bool m_loopFailed = false;
};
