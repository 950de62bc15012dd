// Start-up, the frame loop, the platform-request drain, the device reset and shutdown.
#include "engine/platform/PlatformShell.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/platform/AppWindowSystem.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/FileActions.h"
#include "engine/platform/FixedFrameStep.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/PurchaseRequests.h"
#include "engine/platform/SystemTime.h"
#include "engine/renderer/FullscreenVideoMode.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "platform/system/RuntimeRandom.h"
#include "platform/window/WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

namespace win = platform::window;

namespace {

constexpr const char* kWindowTitle = "Bramblia";
// The adapter vendor whose device is always re-created in full.
constexpr uint16_t kVendorAlwaysRecreate = 0x8086;
constexpr uint32_t kLightResetLimit = 2;
constexpr uint32_t kNotReadySleepMs = 50;
constexpr int kDestroyWarningLine = 1214;
constexpr uint32_t kEventConnectionChecked = 19;
// With a fixed frame step the log marks the game clock this often: the scripts that play the client in a
// real window tell by these marks how much game time passed between two pictures they read, and pace the
// keys they hold by the game's time, which on a slow machine falls behind the real one.
constexpr uint64_t kGameClockMarkMs = 100;

BaseApp* App() { return GetBaseApp(); }

}  // namespace

PlatformShell::PlatformShell(win::WindowSystem& window, ShellHooks hooks)
    : m_window(window), m_hooks(std::move(hooks)), m_procedure(m_state, window, m_hooks, [this] { OnSizeMoveTimer(); })
{
    SetAppWindowSystem(&m_window);
}

PlatformShell::~PlatformShell()
{
    if (GetAppWindowSystem() == &m_window)
        SetAppWindowSystem(nullptr);
}

void PlatformShell::Sleep(uint32_t milliseconds)
{
    if (m_hooks.sleep) {
        m_hooks.sleep(milliseconds);
        return;
    }
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int PlatformShell::WinMain(const std::string& commandLine, const ShellRunLimits& limits)
{
    m_limits = limits;
    bool succeeded = StartUp(commandLine);
    if (succeeded) {
        m_loopStartMs = GetPerformanceClockMs();
        while (RunFramePass()) {
        }
        succeeded = SaveLastFrames();
    }
    Shutdown();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

bool PlatformShell::StartUp(const std::string& commandLine)
{
    std::error_code error;
    const std::string programFolder = GetBaseAppPath();
    if (!programFolder.empty())
        std::filesystem::current_path(programFolder, error);
    RemoveFile("log.txt", true);
    if (!commandLine.empty()) {
        for (const std::string& word : SplitString(commandLine, " "))
            m_hooks.getApp()->AddCommandLineParm(word);
    }
    BaseApp* app = m_hooks.getApp();
    GetVideoModeManager();
    app->PreInitVideo();
    platform::SeedRuntimeRandom(GetTickCountMs());
    app->LoadSavedSettings();
    GetVideoModeManager()->SetFullscreenVideoMode();
    if (!InitVideo()) {
        m_window.ShowMessageBox("Error initializing the video adapter", "Error", win::kMessageBoxOk);
        return false;
    }
    if (!app->Init()) {
        m_window.ShowMessageBox("Error initializing the game.  Did you unzip everything right?", "Unable to load stuff",
                                win::kMessageBoxOk);
        return false;
    }
    return true;
}

bool PlatformShell::InitVideo()
{
    VideoModeManager* modes = GetVideoModeManager();
    const int32_t width = static_cast<int32_t>(modes->GetCurrentWidth());
    const int32_t height = static_cast<int32_t>(modes->GetCurrentHeight());
    const BaseApp* app = App();
    const bool fullscreen = app && app->IsFullscreen();
    LogMessage("Setting native video mode to %d, %d - Fullscreen: %d Aspect Ratio: %.2f", width, height,
               fullscreen ? 1 : 0, static_cast<double>(modes->GetCurrentAspectRatio()));
    const uint32_t style = GetVideoWindowStyle();
    m_state.ready = true;
    if (m_window.HasWindow()) {
        LogMsgWithLocation("WARNING", "InitVideo", kDestroyWarningLine,
                           ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>> Destroy!!!!!!!!!!!!!!!");
        m_window.DestroyAppWindow();
    }
    if (!m_window.CreateAppWindow(kWindowTitle, width, height, style, 0, 0)) {
        m_state.windowSize.OnWindowNotMade();
        return false;
    }
    m_windowStyle = style;
    m_windowModeSize = {width, height};
    SelectRenderBackend();
    InitBgfxRenderer(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                     platform::render::RendererType::Direct3D9);
    LogNotice("Drawing with the %s renderer",
              GetRenderKit().GetBackendKind() == platform::render::BackendKind::OpenGL ? "OpenGL" : "software");
    CenterWindowOnDesktop();
    m_window.ShowAppWindow();
    if (!m_limits.savePresentedPath.empty() && m_window.GetPresenter())
        m_window.GetPresenter()->KeepReadBack(true);
    SetupScreenInfo(width, height, GetOrientation());
    m_state.windowSize.OnWindowMade({width, height});
    ++m_state.deviceCreationCount;
    return true;
}

void PlatformShell::SelectRenderBackend()
{
    const win::IFramePresenter* presenter = m_window.GetPresenter();
    GetRenderKit().SelectBackend(platform::render::ChooseBackend(presenter ? presenter->GlContext() : nullptr,
                                                                 m_forcedRenderer));
}

bool PlatformShell::RendererDrawsOnWindow() const
{
    // The kit draws with OpenGL over the window's context whenever the window offers one (it
    // was selected so); an OpenGL kit beside a window without one draws headless.
    const win::IFramePresenter* presenter = m_window.GetPresenter();
    return GetRenderKit().GetBackendKind() == platform::render::BackendKind::OpenGL && presenter &&
           presenter->GlContext();
}

void PlatformShell::CenterWindowOnDesktop()
{
    int desktopWidth = 0;
    int desktopHeight = 0;
    GetDesktopSize(desktopWidth, desktopHeight);
    const win::WindowRect outer = m_window.GetWindowRect();
    int32_t x = desktopWidth / 2 - outer.Width() / 2;
    int32_t y = desktopHeight / 2 - outer.Height() / 2;
    const VideoMode* mode = GetVideoModeManager()->GetCurrentMode();
    if (mode && mode->GetSize() != mode->GetNominalSize()) {
        const FullscreenVideoMode& fullscreen = GetFullscreenVideoMode();
        const int32_t barWidth = std::abs(fullscreen.taskbar.right - fullscreen.taskbar.left);
        const int32_t barHeight = std::abs(fullscreen.taskbar.bottom - fullscreen.taskbar.top);
        switch (GetTaskbarEdge(fullscreen)) {
        case TASKBAR_BOTTOM: y -= barHeight / 2; break;
        case TASKBAR_TOP: y += barHeight / 2; break;
        case TASKBAR_LEFT: x += barWidth / 2; break;
        case TASKBAR_RIGHT: x -= barWidth / 2; break;
        default: break;
        }
    }
    m_window.SetWindowPosition(x, y);
}

void PlatformShell::CheckMouseLeftWindow()
{
    int32_t x = 0;
    int32_t y = 0;
    if (!m_window.GetCursorPos(x, y))
        return;
    win::WindowRect client = m_window.GetClientRect();
    m_window.ClientToScreen(client.left, client.top);
    m_window.ClientToScreen(client.right, client.bottom);
    const bool inside = x >= client.left && x <= client.right && y >= client.top && y <= client.bottom;
    if (inside) {
        m_state.mouseInside = true;
        return;
    }
    if (!m_state.mouseInside)
        return;
    m_state.mouseInside = false;
    if (BaseApp* app = App())
        app->ReleaseAllTouches();
}

bool PlatformShell::RunFramePass()
{
    BaseApp* app = App();
    if (IsAltEnterFullscreenShortcutOn() && m_window.GetAsyncKeyState(win::kVkReturn) != 0 &&
        m_window.GetAsyncKeyState(win::kVkMenu) != 0) {
        LogMessage("Toggle fullscreen");
        if (app)
            app->ToggleFullscreen();
    }
    if (m_state.quit || m_loopFailed)
        return false;
    StepTheClocks();
    if (m_state.ready && app) {
        CheckMouseLeftWindow();
        app->Update();
        if (!m_state.minimised)
            app->Draw();
    } else {
        Sleep(kNotReadySleepMs);
    }
    // A fixed step sets the pace itself, and the stepped clock stands still within a pass.
    if (m_state.fpsCap != 0 && !m_limits.frameStep) {
        while (m_state.nextFrameTime > static_cast<float>(GetPerformanceClockMs()))
            Sleep(0);
        m_state.nextFrameTime = 1000.0f / static_cast<float>(m_state.fpsCap) + static_cast<float>(GetPerformanceClockMs());
    }
    const bool drained = DrainOSMessages();
    if (m_loopFailed)
        return false;
    if (drained && m_state.ready && !m_state.minimised)
        PresentFrame();
    PumpWindowMessages();
    ApplyRunLimits();
    Sleep(0);
    return true;
}

bool PlatformShell::DrainOSMessages()
{
    BaseApp* app = App();
    if (!app)
        return true;
    DeliverPurchaseAnswers();
    std::deque<OSMessage>* queue = app->GetOSMessages();
    while (!queue->empty()) {
        const OSMessage message = queue->front();
        queue->pop_front();
        switch (message.m_type) {
        case OS_MESSAGE_CLOSE_TEXT_BOX: SetSoftKeyboardActive(false); break;
        case OS_MESSAGE_CHECK_CONNECTION:
            GetMessageManager()->SendInputEvent(kEventConnectionChecked, 1.0f, 0.0f, 0, TIMER_SYSTEM);
            break;
        case OS_MESSAGE_SET_FPS_LIMIT: m_state.fpsCap = static_cast<int32_t>(message.m_x); break;
        case OS_MESSAGE_FINISH_APP:
        case OS_MESSAGE_FINISH_APP_ALT: m_window.PostWindowMessage(win::MakeMessage(win::kMsgClose)); break;
        case OS_MESSAGE_WINDOW_MODE_CHANGE:
        case OS_MESSAGE_DEVICE_RESET:
            if (!ServeQueuedResets(message.m_type))
                m_loopFailed = true;
            return false;
        default: ForwardPurchaseRequest(message); break;
        }
    }
    return true;
}

bool PlatformShell::ServeQueuedResets(int32_t firstType)
{
    BaseApp* app = App();
    std::deque<OSMessage>* queue = app->GetOSMessages();
    const auto isReset = [](const OSMessage& message) {
        return message.m_type == OS_MESSAGE_DEVICE_RESET || message.m_type == OS_MESSAGE_WINDOW_MODE_CHANGE;
    };
    // Only those queued now: a reset's own callbacks may ask for another, which waits for the next pass.
    size_t left = static_cast<size_t>(std::count_if(queue->begin(), queue->end(), isReset));
    // The frame drawn in this pass is shown once, before the first.
    PresentFrame();
    app->Draw();
    for (int32_t type = firstType;;) {
        // However many window-mode changes wait, they make one reset.
        if (type == OS_MESSAGE_WINDOW_MODE_CHANGE) {
            const auto changes = static_cast<size_t>(std::count_if(
                queue->begin(), queue->end(),
                [](const OSMessage& message) { return message.m_type == OS_MESSAGE_WINDOW_MODE_CHANGE; }));
            left -= std::min(left, changes);
            app->RemoveOSMessagesOfType(OS_MESSAGE_WINDOW_MODE_CHANGE);
        }
        if (!ResetDevice())
            return false;
        const auto next = std::find_if(queue->begin(), queue->end(), isReset);
        if (left == 0 || next == queue->end())
            return true;
        type = next->m_type;
        queue->erase(next);
        --left;
    }
}

bool PlatformShell::ResetDevice()
{
    BaseApp* app = App();
    m_state.ready = true;
    if (m_state.minimised)
        return true;
    app->OnEnterBackground();
    const uint16_t vendor = GetRenderKit().GetCaps().vendorId;
    const bool fullReset = !WindowKeepsItsMode() &&
                           (m_state.deviceCreationCount > kLightResetLimit || vendor == kVendorAlwaysRecreate);
    if (fullReset) {
        // Only a new device loses the textures: the surfaces let theirs go first and make them again
        // in the new device below.
        app->ReleaseSurfacesSignal();
        ShutdownBgfxRenderer();
        m_state.ready = false;
        if (!InitVideo()) {
            m_window.ShowMessageBox("Error changing video mode", "Error", win::kMessageBoxOk);
            return false;
        }
    } else {
        // The light reset keeps the device and every texture in it; the picture and the window take
        // the mode's size.
        ++m_state.deviceCreationCount;
        const VideoModeManager* modes = GetVideoModeManager();
        const int32_t width = static_cast<int32_t>(modes->GetCurrentWidth());
        const int32_t height = static_cast<int32_t>(modes->GetCurrentHeight());
        GetRenderKit().Reset(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        if (m_window.GetClientRect().Width() != width || m_window.GetClientRect().Height() != height)
            m_window.SetClientAreaSize(width, height);
        m_windowModeSize = {width, height};
        SetupScreenInfo(width, height, GetOrientation());
        m_state.windowSize.OnWindowKept({width, height});
    }
    SetupOrthoProjection();
    app->OnEnterForeground();
    if (fullReset)
        app->ReloadSurfacesSignal();
    return true;
}

bool PlatformShell::WindowKeepsItsMode() const
{
    const VideoModeManager* modes = GetVideoModeManager();
    const WindowPixels mode{static_cast<int32_t>(modes->GetCurrentWidth()),
                            static_cast<int32_t>(modes->GetCurrentHeight())};
    const win::WindowRect client = m_window.GetClientRect();
    const bool showsMode = client.Width() == mode.width && client.Height() == mode.height;
    return m_window.HasWindow() && m_windowStyle == GetVideoWindowStyle() && (showsMode || m_windowModeSize == mode);
}

void PlatformShell::PresentFrame()
{
    platform::render::RenderKit& kit = GetRenderKit();
    kit.Frame();
    if (!m_window.HasWindow())
        return;
    if (RendererDrawsOnWindow()) {
        m_window.PresentDrawn();
        ++m_presentedFrames;
        return;
    }
    const platform::render::Framebuffer& picture = kit.GetFramebuffer();
    if (picture.GetWidth() == 0)
        return;
    m_window.Present(picture.GetRgba().data(), picture.GetWidth(), picture.GetHeight());
    ++m_presentedFrames;
}

void PlatformShell::PumpWindowMessages()
{
    win::WindowMessage message;
    while (m_window.PeekWindowMessage(message, false)) {
        m_window.PeekWindowMessage(message, true);
        if (message.id == win::kMsgSysKeyDown && message.wParam != win::kVkF4)
            continue;
        m_procedure.WndProc(message);
    }
}

void PlatformShell::OnSizeMoveTimer()
{
    m_procedure.CheckWindowMoveDuration();
    BaseApp* app = App();
    if (!app)
        return;
    app->Update();
    PresentFrame();
    app->Draw();
}

void PlatformShell::StepTheClocks()
{
    FixedFrameStep* step = m_limits.frameStep;
    if (!step)
        return;
    for (uint32_t wait = step->GetWaitBeforeNextFrameMs(); wait != 0; wait = step->GetWaitBeforeNextFrameMs())
        Sleep(wait);
    step->BeginFrame();
    // Written with the frame's other lines at the end of its update, before the frame is shown.
    const uint64_t gameMs = step->GetFrameCount() * step->GetStepMs();
    if (gameMs % kGameClockMarkMs < step->GetStepMs())
        LogMessage("Game clock: %llu ms", static_cast<unsigned long long>(gameMs));
}

void PlatformShell::ApplyRunLimits()
{
    if (m_limits.maxFrames != 0 && m_presentedFrames >= m_limits.maxFrames)
        m_state.quit = true;
    if (m_limits.maxMilliseconds != 0 && GetPerformanceClockMs() - m_loopStartMs >= m_limits.maxMilliseconds)
        m_state.quit = true;
    if (m_limits.stopRequested && m_limits.stopRequested->load())
        m_state.quit = true;
}

bool PlatformShell::SaveLastFrames() const
{
    bool saved = true;
    if (!m_limits.saveFramePath.empty()) {
        const platform::render::Framebuffer& picture = GetRenderKit().GetFramebuffer();
        win::FrameImage frame;
        frame.Assign(picture.GetRgba().data(), picture.GetWidth(), picture.GetHeight());
        if (frame.SaveOpaquePng(m_limits.saveFramePath)) {
            LogMessage("Last frame saved to %s", m_limits.saveFramePath.c_str());
        } else {
            LogError("Could not save the last frame to %s", m_limits.saveFramePath.c_str());
            saved = false;
        }
    }
    if (m_limits.savePresentedPath.empty())
        return saved;
    win::FrameImage shown;
    win::IFramePresenter* presenter = m_window.GetPresenter();
    if (presenter && presenter->ReadPresented(shown) && shown.SaveOpaquePng(m_limits.savePresentedPath)) {
        LogMessage("Presented frame saved to %s", m_limits.savePresentedPath.c_str());
        return saved;
    }
    LogError("Could not read back the presented frame into %s", m_limits.savePresentedPath.c_str());
    return false;
}

void PlatformShell::Shutdown()
{
    if (BaseApp* app = App()) {
        app->OnEnterBackground();
        app->Kill();
    }
    ShutdownBgfxRenderer();
    if (m_window.HasWindow() && !m_window.DestroyAppWindow())
        m_window.ShowMessageBox("Could Not Release hWnd.", "SHUTDOWN ERROR", win::kMessageBoxIconInformation);
    ReleaseVideoModeManager();
}
