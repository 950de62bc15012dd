// The platform shell driven through the headless window: start-up order, the frame loop, the drain
// of platform requests, device resets, the renderer backend it picks for the window, and the input
// events the window procedure makes of scripted window messages.
#include "engine/core/BaseApp.h"
#include "engine/core/Message.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Variant.h"
#include "engine/platform/AppWindowSystem.h"
#include "engine/platform/FixedFrameStep.h"
#include "engine/platform/PlatformShell.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/VideoModeManager.h"
#include "platform/render/BuiltinProgram.h"
#include "platform/render/EglContext.h"
#include "platform/store/ScriptedPurchaseStore.h"
#include "platform/window/HeadlessWindowSystem.h"
#include "tests/support/engine/HeadlessTest.h"

#include <boost/signals2/connection.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace win = platform::window;

std::vector<std::string> g_calls;

struct Event {
    uint32_t type;
    float x;
    float y;
    uint32_t parm3;
    uint32_t parm4;
    bool operator==(const Event&) const = default;
};
void PrintTo(const Event& event, std::ostream* out)
{
    *out << "{" << event.type << ", " << event.x << ", " << event.y << ", " << event.parm3 << ", " << event.parm4 << "}";
}
std::vector<Event> g_events;
// The system tick each update saw.
std::vector<uint32_t> g_updateTicks;

// An application that writes down what the shell asks of it and the input events it receives.
class RecordingApp : public BaseApp {
public:
    bool PreInitVideo() override { return Note("PreInitVideo"); }
    void LoadSavedSettings() override { Note("LoadSavedSettings"); }
    bool Init() override
    {
        Note("Init");
        // As the game does: a cap on the frame rate, which the shell keeps by the performance clock.
        if (capsFrameRate)
            SetFPSLimit(10.0f);
        return BaseApp::Init() && initResult;
    }
    void Update() override
    {
        Note("Update");
        BaseApp::Update();
        g_updateTicks.push_back(GetTick(TIMER_SYSTEM));
    }
    void Draw() override { Note("Draw"); }
    void OnEnterBackground() override
    {
        Note("OnEnterBackground");
        BaseApp::OnEnterBackground();
    }
    void OnEnterForeground() override
    {
        Note("OnEnterForeground");
        BaseApp::OnEnterForeground();
    }
    void ToggleFullscreen() override { Note("ToggleFullscreen"); }
    void Kill() override
    {
        Note("Kill");
        BaseApp::Kill();
    }
    void OnMessage(Message& message) override
    {
        if (message.GetClass() == MESSAGE_CLASS_INPUT)
            g_events.push_back({message.GetType(), message.GetParm1(), message.GetParm2(), message.GetParm3(),
                                message.GetParm4()});
        BaseApp::OnMessage(message);
    }

    // The game's borderless setting, which the window's style follows; null as in the base.
    void UseBorderlessSetting(Variant* setting) { m_pBorderlessSetting = setting; }

    static inline bool initResult = true;
    static inline bool capsFrameRate = false;

private:
    bool Note(const char* call)
    {
        g_calls.push_back(call);
        return true;
    }
};

RecordingApp* g_app = nullptr;

class PlatformShellTest : public testsupport::HeadlessTest {
protected:
    PlatformShellTest()
    {
        g_calls.clear();
        g_events.clear();
        g_updateTicks.clear();
        RecordingApp::initResult = true;
        RecordingApp::capsFrameRate = false;
        const std::filesystem::path shaders = m_program.Path() / "shaders/windows/dx9";
        std::filesystem::create_directories(shaders);
        EXPECT_TRUE(platform::render::WriteBuiltinShaderFiles(shaders.string()));
        ShellHooks hooks;
        hooks.getApp = [] {
            if (!IsBaseAppAlive())
                g_app = new RecordingApp;
            return static_cast<BaseApp*>(g_app);
        };
        hooks.sleep = [this](uint32_t ms) {
            m_system.Clock().AdvanceMs(ms == 0 ? 1 : ms);
            m_sleeps.push_back(ms);
        };
        m_hooks = hooks;
        m_shell = std::make_unique<PlatformShell>(m_window, hooks);
    }
    ~PlatformShellTest() override
    {
        m_shell->Shutdown();
        m_shell.reset();
        SetAltEnterFullscreenShortcut(true);
    }

    // Start-up, then the passes that answer its two device resets (the video modes' first mode, then
    // the saved or full-screen one).
    void Start()
    {
        ASSERT_TRUE(m_shell->StartUp("server=a port=1"));
        m_shell->RunFramePass();
        m_shell->RunFramePass();
        g_calls.clear();
        g_events.clear();
    }
    void Pass() { m_shell->RunFramePass(); }
    // Delivers what the last pass's pump posted.
    void PassAndDeliver()
    {
        Pass();
        Pass();
    }
    void Queue(int32_t type, float x = 0.0f)
    {
        OSMessage message;
        message.m_type = type;
        message.m_x = x;
        g_app->AddOSMessage(message);
    }
    std::vector<Event> Events(uint32_t type) const
    {
        std::vector<Event> found;
        for (const Event& event : g_events) {
            if (event.type == type)
                found.push_back(event);
        }
        return found;
    }

    win::HeadlessWindowSystem m_window;
    ShellHooks m_hooks;
    std::unique_ptr<PlatformShell> m_shell;
    std::vector<uint32_t> m_sleeps;
};

TEST_F(PlatformShellTest, StartUpCallsTheApplicationInOrderAndOpensTheWindow)
{
    ASSERT_TRUE(m_shell->StartUp("server=a port=1"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"PreInitVideo", "LoadSavedSettings", "Init"}));
    EXPECT_EQ(g_app->GetCommandLineParms(), (std::vector<std::string>{"server=a", "port=1"}));
    EXPECT_TRUE(m_window.HasWindow());
    EXPECT_TRUE(m_window.IsWindowShown());
    EXPECT_EQ(m_window.GetClientRect(), (win::WindowRect{0, 0, 1024, 768}));
    // Centred on the 1920 x 1080 desktop.
    EXPECT_EQ(m_window.GetWindowRect().left, 448);
    EXPECT_EQ(m_window.GetWindowRect().top, 156);
    EXPECT_TRUE(Logged("Setting native video mode to 1024, 768 - Fullscreen: 0 Aspect Ratio: 1.00"));
    EXPECT_EQ(m_shell->GetState().deviceCreationCount, 1u);
}

TEST_F(PlatformShellTest, EmptyCommandLineHandsNoWords)
{
    ASSERT_TRUE(m_shell->StartUp(""));
    EXPECT_TRUE(g_app->GetCommandLineParms().empty());
}

TEST_F(PlatformShellTest, FailedStartUpStepsShowTheirBoxes)
{
    m_window.SetCreateFails(true);
    EXPECT_FALSE(m_shell->StartUp(""));
    ASSERT_EQ(m_window.GetShownBoxes().size(), 1u);
    EXPECT_EQ(m_window.GetShownBoxes()[0].text, "Error initializing the video adapter");
    EXPECT_EQ(m_window.GetShownBoxes()[0].caption, "Error");
}

TEST_F(PlatformShellTest, FailedInitShowsTheUnzipBox)
{
    RecordingApp::initResult = false;
    EXPECT_FALSE(m_shell->StartUp(""));
    ASSERT_EQ(m_window.GetShownBoxes().size(), 1u);
    EXPECT_EQ(m_window.GetShownBoxes()[0].text, "Error initializing the game.  Did you unzip everything right?");
    EXPECT_EQ(m_window.GetShownBoxes()[0].caption, "Unable to load stuff");
}

TEST_F(PlatformShellTest, EachPassUpdatesDrawsThenPresents)
{
    Start();
    const uint32_t presented = m_window.GetPresentCount();
    Pass();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Update", "Draw"}));
    EXPECT_EQ(m_window.GetPresentCount(), presented + 1);

    // Minimised: updated, not drawn, not presented.
    g_calls.clear();
    m_shell->GetState().minimised = true;
    Pass();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Update"}));
    EXPECT_EQ(m_window.GetPresentCount(), presented + 1);

    // Not ready: a 50 ms sleep and nothing else.
    g_calls.clear();
    m_shell->GetState().ready = false;
    m_sleeps.clear();
    Pass();
    EXPECT_TRUE(g_calls.empty());
    ASSERT_FALSE(m_sleeps.empty());
    EXPECT_EQ(m_sleeps.front(), 50u);
}

TEST_F(PlatformShellTest, OSMessageDrainTable)
{
    Start();
    // Frame-rate cap: truncated, 0 removes it.
    Queue(OS_MESSAGE_SET_FPS_LIMIT, 59.9f);
    Pass();
    EXPECT_EQ(m_shell->GetState().fpsCap, 59);
    Queue(OS_MESSAGE_SET_FPS_LIMIT, 0.0f);
    Pass();
    EXPECT_EQ(m_shell->GetState().fpsCap, 0);

    // 8 is dropped, 7 resets and stops the drain, 3 waits for the next pass; a reset queued behind it
    // was asked before it ran and runs in its pass, counted as its own.
    Queue(8);
    Queue(OS_MESSAGE_DEVICE_RESET);
    Queue(OS_MESSAGE_CHECK_CONNECTION);
    Queue(OS_MESSAGE_DEVICE_RESET);
    g_calls.clear();
    const uint32_t devices = m_shell->GetState().deviceCreationCount;
    Pass();
    EXPECT_EQ(m_shell->GetState().deviceCreationCount, devices + 2);
    ASSERT_EQ(g_app->GetOSMessages()->size(), 1u);
    EXPECT_EQ(g_app->GetOSMessages()->front().m_type, OS_MESSAGE_CHECK_CONNECTION);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "OnEnterBackground"), g_calls.end());
    PassAndDeliver();
    ASSERT_EQ(Events(19).size(), 1u);
    EXPECT_EQ(Events(19)[0].x, 1.0f);

    // Three window-mode changes make one reset.
    Queue(OS_MESSAGE_WINDOW_MODE_CHANGE);
    Queue(OS_MESSAGE_WINDOW_MODE_CHANGE);
    Queue(OS_MESSAGE_WINDOW_MODE_CHANGE);
    g_calls.clear();
    Pass();
    EXPECT_TRUE(g_app->GetOSMessages()->empty());
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "OnEnterForeground"), 1);

    // Close requests close the window; the soft keyboard goes down.
    Queue(OS_MESSAGE_FINISH_APP_ALT);
    Queue(OS_MESSAGE_CLOSE_TEXT_BOX);
    Pass();
    EXPECT_TRUE(m_shell->GetState().quit);
    EXPECT_FALSE(m_shell->RunFramePass());
}

// The purchase requests go to the platform's store layer in their order, with their texts; the
// store's answers come back to the application as input messages of their types.
TEST_F(PlatformShellTest, PurchaseRequestsReachTheStoreAndItsAnswersTheApplication)
{
    using platform::store::StoreRequest;
    platform::store::ScriptedPurchaseStore store;
    platform::store::IPurchaseStore* previous = platform::store::InstallPurchaseStore(&store);
    Start();
    const auto queue = [](int32_t type, const char* a, const char* b, const char* c) {
        OSMessage message;
        message.m_type = type;
        message.m_string = a;
        message.m_string2 = b;
        message.m_string3 = c;
        g_app->AddOSMessage(message);
    };
    queue(OS_MESSAGE_IAP_PURCHASE, "gem_bag", "42", "");
    queue(OS_MESSAGE_IAP_HISTORY, "", "", "");
    queue(OS_MESSAGE_IAP_FINISH_ITEM, "gem_bag", "", "");
    queue(OS_MESSAGE_IAP_ITEM_DETAILS, "gem_rain", "", "");
    queue(OS_MESSAGE_IAP_TRACKING, "a", "b", "c");
    queue(12, "dropped", "", "");
    Pass();
    const std::vector<StoreRequest> expected = {
        {StoreRequest::Kind::Purchase, {"gem_bag", "42"}}, {StoreRequest::Kind::History, {}},
        {StoreRequest::Kind::FinishItem, {"gem_bag"}},     {StoreRequest::Kind::ItemDetails, {"gem_rain"}},
        {StoreRequest::Kind::Report, {"a", "b", "c"}},
    };
    EXPECT_EQ(store.Requests(), expected);
    EXPECT_TRUE(g_app->GetOSMessages()->empty());

    store.QueueAnswer({28, 0.0f, 5.0f, "receipt"});
    store.QueueAnswer({45, -1.0f, 0.0f, ""});
    PassAndDeliver();
    ASSERT_EQ(Events(28).size(), 1u);
    EXPECT_EQ(Events(28)[0].y, 5.0f);
    EXPECT_EQ(Events(45).size(), 1u);
    platform::store::InstallPurchaseStore(previous);
}

TEST_F(PlatformShellTest, DeviceResetsAreLightTwiceThenFull)
{
    ASSERT_TRUE(m_shell->StartUp(""));
    const uint32_t firstWindow = m_window.GetWindowId();
    Pass();  // the start-up's two resets are light
    Pass();
    EXPECT_EQ(m_window.GetWindowId(), firstWindow);
    EXPECT_EQ(m_shell->GetState().deviceCreationCount, 3u);
    GetVideoModeManager()->SetVideoModeByName("Windows Wide");
    Pass();  // now the window and device are made anew
    EXPECT_NE(m_window.GetWindowId(), firstWindow);
    EXPECT_TRUE(Logged("(WARNING) InitVideo:1214: >>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>> Destroy!!!!!!!!!!!!!!!"));

    // While minimised a reset draws once, sets ready and goes no further.
    m_shell->GetState().minimised = true;
    m_shell->GetState().ready = false;
    g_calls.clear();
    Queue(OS_MESSAGE_DEVICE_RESET);
    Pass();
    EXPECT_TRUE(m_shell->GetState().ready);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Draw"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "OnEnterBackground"), 0);
}

// A reset that asks for the window there is keeps it, however many resets came before: a returning
// player's start asks again for the mode its window was made with, once for each saved setting that
// loading sets a second time. A new size or a new frame still makes the window anew.
TEST_F(PlatformShellTest, AResetForTheWindowThereIsKeepsItWhateverTheCount)
{
    Start();
    ASSERT_GT(m_shell->GetState().deviceCreationCount, 2u) << "past the light resets";
    Variant borderless = VariantFromUint32(0);
    g_app->UseBorderlessSetting(&borderless);
    VideoModeManager* modes = GetVideoModeManager();
    struct Case {
        const char* what;
        std::function<void()> ask;
        bool kept;
    };
    const Case cases[] = {
        {"the same mode again", [] { RequestDeviceReset(); }, true},
        {"the mode applied again", [&] { modes->ApplyVideoMode(modes->FindVideoMode("Windows")); }, true},
        {"another mode of the same size", [&] { modes->ApplyVideoMode(modes->FindVideoMode("OSX")); }, true},
        {"a new size", [&] { modes->SetVideoModeByName("Windows Wide"); }, false},
        {"the new size again", [] { RequestDeviceReset(); }, true},
        {"the window without its frame", [&] { borderless.SetUint32(1); RequestDeviceReset(); }, false},
        {"the frameless window again", [] { RequestDeviceReset(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t window = m_window.GetWindowId();
        const size_t made = CountLogged("Setting native video mode to");
        c.ask();
        Pass();
        EXPECT_EQ(m_window.GetWindowId() == window, c.kept);
        EXPECT_EQ(CountLogged("Setting native video mode to"), made + (c.kept ? 0 : 1));
        EXPECT_EQ(m_window.GetClientRect().Width(), static_cast<int32_t>(modes->GetCurrentWidth()));
        EXPECT_TRUE(m_shell->GetState().ready);
    }
    g_app->UseBorderlessSetting(nullptr);
}

// The sizes a window reports, and what the screens hear of them: a kept window's new size is told as
// a new window's is, and a size no mode has, while the window has the desktop's mode, gets the window
// its mode's size back, the same window, with nothing to tell. The window always ends at its mode's
// size.
TEST_F(PlatformShellTest, EveryNewSizeIsToldAndTheWindowEndsAtItsModesSize)
{
    Start();
    int told = 0;
    boost::signals2::scoped_connection notice = g_app->RecreateSignal.connect([&] { ++told; });
    VideoModeManager* modes = GetVideoModeManager();
    struct Case {
        const char* what;
        std::function<void()> input;
        // The size the window ends at; 0 for the desktop's mode, whatever its size.
        int32_t width;
        int32_t height;
        int notices;
        bool sameWindow;
    };
    const Case cases[] = {
        {"a drag to an offered mode's size", [&] { m_window.ResizeClient(1366, 768); }, 1366, 768, 1, true},
        {"the desktop's mode chosen", [&] { modes->SetVideoModeByName("FullscreenMode"); }, 0, 0, 1, false},
        // The mode stays the desktop's, past the light resets too: the window is given its size back.
        {"a drag to a size no mode has", [&] { m_window.ResizeClient(1500, 1000); }, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        told = 0;
        const uint32_t window = m_window.GetWindowId();
        c.input();
        for (int pass = 0; pass < 4; ++pass)
            Pass();
        const int32_t width = static_cast<int32_t>(modes->GetCurrentWidth());
        const int32_t height = static_cast<int32_t>(modes->GetCurrentHeight());
        if (c.width != 0) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
        EXPECT_EQ(m_window.GetClientRect(), (win::WindowRect{0, 0, width, height}));
        EXPECT_EQ(GetRenderKit().GetFramebuffer().GetWidth(), static_cast<uint32_t>(width));
        EXPECT_EQ(told, c.notices);
        EXPECT_EQ(m_window.GetWindowId() == window, c.sameWindow);
        EXPECT_EQ(m_shell->GetState().windowSize.GetState(), WindowSizeState::kLaidOut);
    }
}

// A reset that keeps the device keeps every texture in it: only one that makes the window and device
// anew has the surfaces release theirs, and make them again once the new device exists.
TEST_F(PlatformShellTest, OnlyAResetThatMakesTheDeviceAnewReleasesTheSurfaces)
{
    ASSERT_TRUE(m_shell->StartUp(""));
    int released = 0;
    int reloaded = 0;
    bool deviceAtReload = false;
    boost::signals2::scoped_connection release = g_app->ReleaseSurfacesSignal.connect([&] { ++released; });
    boost::signals2::scoped_connection reload = g_app->ReloadSurfacesSignal.connect([&] {
        ++reloaded;
        deviceAtReload = GetRenderKit().IsRunning();
    });
    VideoModeManager* modes = GetVideoModeManager();
    struct Case {
        const char* what;
        std::function<void()> ask;
        bool newWindow;
    };
    const Case cases[] = {
        {"the start's two resets", [] {}, false},
        {"the same mode again", [] { RequestDeviceReset(); }, false},
        {"a drag to a size no mode has", [&] { m_window.ResizeClient(1100, 800); }, false},
        {"a new size", [&] { modes->SetVideoModeByName("Windows Wide"); }, true},
        {"a drag to an offered mode's size", [&] { m_window.ResizeClient(1366, 768); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        released = reloaded = 0;
        const uint32_t window = m_window.GetWindowId();
        c.ask();
        for (int pass = 0; pass < 3; ++pass)
            Pass();
        EXPECT_EQ(m_window.GetWindowId() != window, c.newWindow);
        EXPECT_EQ(released, c.newWindow ? 1 : 0);
        EXPECT_EQ(reloaded, c.newWindow ? 1 : 0);
        EXPECT_EQ(m_window.GetClientRect().Width(), static_cast<int32_t>(modes->GetCurrentWidth()));
        if (c.newWindow) {
            EXPECT_TRUE(deviceAtReload) << "the surfaces are made again in the new device";
        }
    }
}

// The first two resets keep the device even for a new size, and release nothing.
TEST_F(PlatformShellTest, ALightResetToANewSizeReleasesNothing)
{
    ASSERT_TRUE(m_shell->StartUp(""));
    int released = 0;
    boost::signals2::scoped_connection release = g_app->ReleaseSurfacesSignal.connect([&] { ++released; });
    const uint32_t window = m_window.GetWindowId();
    GetVideoModeManager()->SetVideoModeByName("Windows Wide");
    for (int pass = 0; pass < 3; ++pass)
        Pass();
    EXPECT_EQ(m_window.GetWindowId(), window);
    EXPECT_EQ(m_window.GetClientRect(), (win::WindowRect{0, 0, 1280, 800}));
    EXPECT_EQ(released, 0);
}

TEST_F(PlatformShellTest, LightResetGivesThePictureAndWindowTheNewModeSize)
{
    Start();
    GetVideoModeManager()->SetVideoModeByName("Windows Wide");
    Pass();
    EXPECT_EQ(m_window.GetClientRect(), (win::WindowRect{0, 0, 1280, 800}));
    Pass();
    EXPECT_EQ(GetRenderKit().GetFramebuffer().GetWidth(), 1280u);
    EXPECT_EQ(GetRenderKit().GetFramebuffer().GetHeight(), 800u);
}

TEST_F(PlatformShellTest, AltEnterTogglesOnlyWhileTheShortcutIsOn)
{
    Start();
    m_window.SetKeyHeld(win::kVkMenu, true);
    m_window.KeyDown(win::kVkReturn);
    Pass();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "ToggleFullscreen"), 1);
    // The pump drops the system key-down, so the key-down handling never sees Enter.
    PassAndDeliver();
    EXPECT_TRUE(Events(55).empty());

    SetAltEnterFullscreenShortcut(false);
    g_calls.clear();
    Pass();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "ToggleFullscreen"), 0);
}

// A window's presenter as the SDL window's is with and without an OpenGL context. The context is
// a headless one the test makes current, which the kit draws with as it would with the window's;
// having no window framebuffer, it shows nothing, so the test counts what it was asked to show.
class ContextPresenter : public win::IFramePresenter {
public:
    enum class Context { None, Working, WithoutFunctions };

    explicit ContextPresenter(Context context)
    {
        if (context == Context::None)
            return;
        m_context = platform::render::EglContext::Create();
        m_hooks.getProcAddress = context == Context::Working ? &platform::render::EglContext::GetProcAddress
                                                             : [](const char*) -> void* { return nullptr; };
        m_hooks.drawableSize = [](void* user, int* width, int* height) {
            ++*static_cast<uint32_t*>(user);
            *width = 1024;
            *height = 768;
        };
        m_hooks.user = &drawableAsked;
    }
    bool Ready() const { return !m_hooks.getProcAddress || m_context; }

    void Present(const uint8_t* rgba, uint32_t width, uint32_t height) override
    {
        ++pixelFrames;
        lastPicture.Assign(rgba, width, height);
    }
    const platform::render::GlContextHooks* GlContext() const override
    {
        return m_hooks.getProcAddress ? &m_hooks : nullptr;
    }
    void PresentDrawn() override { ++drawnFrames; }
    void KeepReadBack(bool) override {}
    bool ReadPresented(win::FrameImage&) override { return false; }

    uint32_t pixelFrames = 0;
    uint32_t drawnFrames = 0;
    uint32_t drawableAsked = 0;
    win::FrameImage lastPicture;

private:
    std::unique_ptr<platform::render::EglContext> m_context;
    platform::render::GlContextHooks m_hooks;
};

struct RendererCase {
    const char* name;
    ContextPresenter::Context context;
    const char* forced;
    platform::render::BackendKind kind;
    // Whether the kit draws onto the window's drawable (else the picture is handed over).
    bool drawnOnWindow;
};

void PrintTo(const RendererCase& c, std::ostream* out) { *out << c.name; }

class PlatformShellRendererTest : public PlatformShellTest, public ::testing::WithParamInterface<RendererCase> {};

TEST_P(PlatformShellRendererTest, PicksTheBackendForTheWindowAndKeepsItAcrossAFullDeviceReset)
{
    const RendererCase& c = GetParam();
    auto owned = std::make_unique<ContextPresenter>(c.context);
    ContextPresenter* presenter = owned.get();
    ASSERT_TRUE(presenter->Ready()) << "no OpenGL context for the test";
    m_window.SetPresenter(std::move(owned));
    m_shell->SetForcedRenderer(c.forced);
    Start();
    const bool openGL = c.kind == platform::render::BackendKind::OpenGL;
    EXPECT_TRUE(Logged(openGL ? "Drawing with the OpenGL renderer" : "Drawing with the software renderer"));

    // The start-up's resets were light; this one, to a new mode, makes the window and the kit anew.
    const uint32_t firstWindow = m_window.GetWindowId();
    GetVideoModeManager()->SetVideoModeByName("Windows Wide");
    Pass();
    ASSERT_NE(m_window.GetWindowId(), firstWindow);
    const uint32_t drawn = presenter->drawnFrames;
    const uint32_t pixels = presenter->pixelFrames;
    const uint32_t asked = presenter->drawableAsked;
    Pass();
    Pass();
    EXPECT_EQ(GetRenderKit().GetBackendKind(), c.kind);
    EXPECT_EQ(presenter->drawnFrames - drawn, c.drawnOnWindow ? 2u : 0u);
    EXPECT_EQ(presenter->pixelFrames - pixels, c.drawnOnWindow ? 0u : 2u);
    // The kit copies its picture onto the drawable exactly when it draws on the window.
    EXPECT_EQ(presenter->drawableAsked - asked, c.drawnOnWindow ? 2u : 0u);
    if (!c.drawnOnWindow) {
        const platform::render::Framebuffer& picture = GetRenderKit().GetFramebuffer();
        ASSERT_EQ(presenter->lastPicture.width, picture.GetWidth());
        EXPECT_EQ(presenter->lastPicture.rgba, picture.GetRgba());
    }
}

using Context = ContextPresenter::Context;
constexpr auto kOpenGL = platform::render::BackendKind::OpenGL;
constexpr auto kSoftware = platform::render::BackendKind::Software;
INSTANTIATE_TEST_SUITE_P(
    Windows, PlatformShellRendererTest,
    ::testing::Values(RendererCase{"OpenGLOnTheWindowsContext", Context::Working, "", kOpenGL, true},
                      RendererCase{"OpenGLForced", Context::Working, "opengl", kOpenGL, true},
                      RendererCase{"SoftwareForcedBesideTheContext", Context::Working, "software", kSoftware, false},
                      RendererCase{"SoftwareWhenTheKitCannotUseTheContext", Context::WithoutFunctions, "", kSoftware,
                                   false},
                      RendererCase{"SoftwareWithoutAContext", Context::None, "", kSoftware, false},
                      RendererCase{"HeadlessOpenGLForcedWithoutAContext", Context::None, "opengl", kOpenGL, false}),
    [](const ::testing::TestParamInfo<RendererCase>& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    uint32_t virtualKey;
    std::vector<Event> pressed;   // events of the first press
    std::vector<Event> repeated;  // events of one auto-repeat
    float releasedCode;           // x of the raw key-up
};

TEST_F(PlatformShellTest, KeyEventsTable)
{
    const std::vector<KeyCase> cases = {
        {"A", 'A', {{23, 65, 1, 0, 0}, {6, 97, 1, 0, 0}}, {{6, 97, 1, 0, 0}}, 65},
        {"Escape", 27, {{23, 500000, 1, 0, 0}, {6, 500000, 1, 0, 0}}, {{6, 27, 1, 0, 0}}, 500000},
        // A held function key repeats nothing: its code would type a letter ('t').
        {"F5", 116, {{23, 500023, 1, 0, 0}, {6, 500023, 1, 0, 0}}, {}, 500023},
        {"Left", 37, {{23, 500006, 1, 0, 0}}, {}, 500006},
        {"Enter", 13, {{55, 0, 0, 0, 0}, {23, 13, 1, 0, 0}, {6, 13, 1, 0, 0}}, {{6, 13, 1, 0, 0}}, 13},
        // The editing and navigation keys type nothing: their codes would type punctuation ('.', '$').
        {"Delete", 46, {{23, 46, 1, 0, 0}}, {}, 46},
        {"Home", 36, {{23, 36, 1, 0, 0}}, {}, 36},
        {"Numpad multiply", 106, {{23, 106, 1, 0, 0}, {6, 42, 1, 0, 0}}, {{6, 42, 1, 0, 0}}, 106},
    };
    Start();
    for (const KeyCase& key : cases) {
        SCOPED_TRACE(key.name);
        g_events.clear();
        m_window.KeyDown(key.virtualKey);
        PassAndDeliver();
        EXPECT_EQ(g_events, key.pressed);
        g_events.clear();
        m_window.KeyDown(key.virtualKey);
        PassAndDeliver();
        EXPECT_EQ(g_events, key.repeated);
        g_events.clear();
        m_window.KeyUp(key.virtualKey);
        PassAndDeliver();
        EXPECT_EQ(g_events, (std::vector<Event>{{23, key.releasedCode, 0, 0, 0}}));
    }
}

TEST_F(PlatformShellTest, CopyAndPasteWithControl)
{
    Start();
    m_system.Clipboard().SetText("pasted");
    m_window.SetKeyHeld(win::kVkControl, true);
    m_window.KeyDown('C');
    m_window.KeyDown('V');
    PassAndDeliver();
    EXPECT_EQ(Events(9).size(), 1u);
    EXPECT_EQ(Events(10).size(), 1u);
    // Ctrl+C gives the control character 3 as its character event, with the Ctrl mask.
    const std::vector<Event> characters = Events(6);
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0], (Event{6, 3, 1, 0, 1}));
    // The presses' raw keys carry the mask too, so that a binding that asks for Ctrl acts on its press.
    EXPECT_EQ(Events(23), (std::vector<Event>{{23, 'C', 1, 0, 1}, {23, 'V', 1, 0, 1}}));
}

// Keys pressed and let go within one frame, as a quick hand, a tool's key chord or a slow frame
// gives them: each message's events carry the modifiers held when that message was made, not those
// the keyboard has when the frame handles it.
TEST_F(PlatformShellTest, AChordWithinOneFrameKeepsItsModifiers)
{
    Start();
    m_system.Clipboard().SetText("pasted");
    const auto chord = [this](uint32_t modifier, uint32_t key) {
        m_window.KeyDown(modifier);
        m_window.KeyDown(key);
        m_window.KeyUp(key);
        m_window.KeyUp(modifier);
    };
    chord(win::kVkControl, 'V');
    chord(win::kVkShift, '1');
    chord(win::kVkShift, 'A');
    m_window.KeyDown(win::kVkControl);
    m_window.MouseWheel(120, 30, 40);
    m_window.KeyUp(win::kVkControl);
    m_window.KeyDown('B');
    PassAndDeliver();
    EXPECT_EQ(Events(10).size(), 1u) << "Ctrl+V pasted nothing";
    // The modifier keys give their own codes as characters, with themselves held.
    const std::vector<Event> characters = {
        {6, 17, 1, 0, 1}, {6, 22, 1, 0, 1}, {6, 16, 1, 0, 4}, {6, '!', 1, 0, 4}, {6, 16, 1, 0, 4},
        {6, 'A', 1, 0, 4}, {6, 17, 1, 0, 1}, {6, 'b', 1, 0, 0},
    };
    EXPECT_EQ(Events(6), characters);
    EXPECT_EQ(Events(48), (std::vector<Event>{{48, 30, 40, 120, 1}}));
    // Once every message is handled, the key state is the keyboard's.
    EXPECT_EQ(m_window.GetKeyState(win::kVkControl) & 0x8000, 0);
    EXPECT_NE(m_window.GetKeyState('B') & 0x8000, 0);
}

TEST_F(PlatformShellTest, MouseDragWheelAndFilteredPresses)
{
    Start();
    m_window.MouseButton(win::kMsgLeftButtonDown, 10, 20);
    m_window.MouseMove(15, 25);
    m_window.MouseButton(win::kMsgLeftButtonUp, 15, 25);
    m_window.MouseMove(16, 26);
    // A press made from touch input is left to the touch messages.
    m_window.MouseButton(win::kMsgRightButtonDown, 1, 1, 0xFF515780);
    PassAndDeliver();
    m_window.SetKeyHeld(win::kVkControl, true);
    m_window.MouseWheel(120, 30, 40);
    PassAndDeliver();
    const std::vector<Event> expected = {
        {0, 10, 20, 0, 0}, {2, 15, 25, 0, 0}, {3, 15, 25, 0, 0}, {1, 15, 25, 0, 0}, {3, 16, 26, 0, 0}, {48, 30, 40, 120, 1},
    };
    std::vector<Event> pointer;
    for (const Event& event : g_events) {
        if (event.type <= 3 || event.type == 48)
            pointer.push_back(event);
    }
    EXPECT_EQ(pointer, expected);
}

TEST_F(PlatformShellTest, TwelfthTouchIsRefusedAndRepeatedPositionsAreDropped)
{
    Start();
    win::WindowMessage touches = win::MakeMessage(win::kMsgTouch);
    for (uint32_t id = 0; id < 12; ++id)
        touches.touches.push_back({static_cast<int32_t>((448 + 10 * id) * 100), 156 * 100, 100 + id, win::kTouchDown});
    m_window.PostWindowMessage(touches);
    PassAndDeliver();
    EXPECT_EQ(Events(0).size(), 11u);
    EXPECT_TRUE(Logged("Can't add new fingerID"));
    EXPECT_EQ(Events(0)[3], (Event{0, 30, 0, 3, 0}));

    // A move to the position the finger already holds posts nothing; an end frees the slot.
    g_events.clear();
    win::WindowMessage move = win::MakeMessage(win::kMsgTouch);
    move.touches.push_back({448 * 100, 156 * 100, 100, win::kTouchMove});
    move.touches.push_back({449 * 100, 156 * 100, 100, win::kTouchMove});
    move.touches.push_back({449 * 100, 156 * 100, 100, win::kTouchUp});
    m_window.PostWindowMessage(move);
    PassAndDeliver();
    EXPECT_EQ(g_events, (std::vector<Event>{{2, 1, 0, 0, 0}, {1, 1, 0, 0, 0}}));
    EXPECT_EQ(m_shell->GetWindowProcedure().FindFingerID(100), -1);
}

TEST_F(PlatformShellTest, CursorLeavingTheWindowReleasesHeldFingers)
{
    Start();
    m_window.MouseButton(win::kMsgLeftButtonDown, 10, 20);
    PassAndDeliver();
    g_events.clear();
    m_window.SetCursor(0, 0);
    PassAndDeliver();
    EXPECT_EQ(Events(1), (std::vector<Event>{{1, 10, 20, 0, 0}}));
    EXPECT_FALSE(m_shell->GetState().mouseInside);
}

TEST_F(PlatformShellTest, SizingKeepsTheModesAspectUnlessShiftIsHeld)
{
    Start();
    win::WindowMessage sizing = win::MakeMessage(win::kMsgSizing, 2);
    sizing.rect = {0, 0, 800, 100};
    EXPECT_EQ(m_shell->GetWindowProcedure().WndProc(sizing), 1);
    EXPECT_EQ(sizing.rect, (win::WindowRect{0, 0, 800, 600}));
    m_window.SetKeyHeld(win::kVkShift, true);
    win::WindowMessage free = win::MakeMessage(win::kMsgSizing, 2);
    free.rect = {0, 0, 800, 100};
    m_shell->GetWindowProcedure().WndProc(free);
    EXPECT_EQ(free.rect, (win::WindowRect{0, 0, 800, 100}));
}

TEST_F(PlatformShellTest, SystemCommandsAndCloseEndTheLoop)
{
    Start();
    m_window.PostWindowMessage(win::MakeMessage(win::kMsgSysCommand, win::kSysCommandMinimize));
    Pass();
    EXPECT_TRUE(m_shell->GetState().minimised);
    EXPECT_TRUE(Logged("App minimized."));
    m_window.PostWindowMessage(win::MakeMessage(win::kMsgSysCommand, win::kSysCommandRestore));
    Pass();
    EXPECT_FALSE(m_shell->GetState().minimised);
    // Alt+F4 reaches the procedure and closes the window.
    m_window.SetKeyHeld(win::kVkMenu, true);
    m_window.KeyDown(win::kVkF4);
    Pass();
    Pass();
    EXPECT_TRUE(m_shell->GetState().quit);
}

TEST_F(PlatformShellTest, TheWholeRunsStatusTellsAFailedStartOrAFrameNotSaved)
{
    struct Case {
        const char* name;
        bool initSucceeds;
        std::string framePath;
        bool stopAtOnce;
        int status;
        uint32_t presented;
    };
    const std::string saved = m_save.File("frame.png");
    const Case cases[] = {
        {"a bounded run", true, saved, false, EXIT_SUCCESS, 3},
        {"a stop asked for before the first pass", true, saved, true, EXIT_SUCCESS, 1},
        {"a frame that cannot be saved", true, m_save.File("missing/frame.png"), false, EXIT_FAILURE, 3},
        {"a failed start", false, saved, false, EXIT_FAILURE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(saved);
        RecordingApp::initResult = c.initSucceeds;
        const std::atomic<bool> stop{c.stopAtOnce};
        ShellRunLimits limits;
        limits.maxFrames = 3;
        limits.stopRequested = &stop;
        limits.saveFramePath = c.framePath;
        PlatformShell shell(m_window, m_hooks);

        EXPECT_EQ(shell.WinMain("", limits), c.status);
        EXPECT_EQ(shell.GetPresentedFrameCount(), c.presented);
        EXPECT_EQ(std::filesystem::exists(saved), c.status == EXIT_SUCCESS);
    }
    EXPECT_TRUE(Logged("ERROR: Could not save the last frame to " + m_save.File("missing/frame.png")));
}

// With a fixed frame step each pass moves the game's clocks on by exactly the step, whether the frame
// took no real time or far more than the step, and the game's own frame-rate cap does not hold the
// pass (the stepped clock stands still within it); a pass that would take the game's clocks past the
// wall clock first waits for it. A milliseconds bound counts the stepped clock.
TEST_F(PlatformShellTest, AFixedFrameStepMovesTheGameClocksByTheStepWhateverTheWallClockDoes)
{
    constexpr uint32_t kStepMs = 20;
    constexpr uint32_t kPasses = 10;
    struct Case {
        uint32_t frameCostMs;
        uint32_t waitedMs;
    };
    // Frames that cost nothing wait out every step; frames of 5 ms wait the other 15 after the first;
    // frames slower than the step wait only before the first.
    const Case cases[] = {{0, kStepMs * kPasses}, {5, kStepMs + 15 * (kPasses - 1)}, {kStepMs, kStepMs}, {1000, kStepMs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameCostMs);
        g_updateTicks.clear();
        RecordingApp::capsFrameRate = true;
        platform::ManualClock wall;
        FixedFrameStep step(kStepMs, m_system.Clock(), wall);
        uint32_t waited = 0;
        ShellHooks hooks = m_hooks;
        // The shell yields (0) once at the end of every pass: the frame's cost passes on the wall clock then.
        hooks.sleep = [&](uint32_t ms) {
            wall.AdvanceMs(ms == 0 ? c.frameCostMs : ms);
            waited += ms;
        };
        ShellRunLimits limits;
        limits.frameStep = &step;
        limits.maxMilliseconds = kStepMs * kPasses;
        PlatformShell shell(m_window, hooks);

        EXPECT_EQ(shell.WinMain("", limits), EXIT_SUCCESS);
        EXPECT_EQ(step.GetFrameCount(), kPasses);
        ASSERT_EQ(g_updateTicks.size(), kPasses);
        for (size_t pass = 1; pass < g_updateTicks.size(); ++pass)
            EXPECT_EQ(g_updateTicks[pass] - g_updateTicks[pass - 1], kStepMs) << "pass " << pass;
        EXPECT_EQ(waited, c.waitedMs);
    }
}

// With a fixed frame step the log marks each tenth of a second of game time, in the frame that reaches it
// or first passes it, whatever the step; a run on the real clock marks none.
TEST_F(PlatformShellTest, AFixedFrameStepMarksEachTenthOfASecondOfGameTimeInTheLog)
{
    struct Case {
        uint32_t stepMs;
        uint32_t passes;
        std::vector<std::string> marks;
    };
    const Case cases[] = {{50, 9, {"Game clock: 100 ms", "Game clock: 200 ms", "Game clock: 300 ms", "Game clock: 400 ms"}},
                          {30, 12, {"Game clock: 120 ms", "Game clock: 210 ms", "Game clock: 300 ms"}},
                          {0, 12, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepMs);
        const size_t before = CountLogged("Game clock: ");
        std::vector<size_t> each;
        for (const std::string& mark : c.marks)
            each.push_back(CountLogged(mark));
        platform::ManualClock wall;
        FixedFrameStep step(c.stepMs == 0 ? 1 : c.stepMs, m_system.Clock(), wall);
        ShellHooks hooks = m_hooks;
        // Each pass costs 50 ms of real time: the game's clock without a step.
        hooks.sleep = [&](uint32_t ms) {
            wall.AdvanceMs(ms);
            if (c.stepMs == 0 && ms == 0)
                m_system.Clock().AdvanceMs(50);
        };
        ShellRunLimits limits;
        if (c.stepMs != 0)
            limits.frameStep = &step;
        limits.maxFrames = c.passes;
        PlatformShell shell(m_window, hooks);

        EXPECT_EQ(shell.WinMain("", limits), EXIT_SUCCESS);
        EXPECT_EQ(CountLogged("Game clock: "), before + c.marks.size());
        for (size_t mark = 0; mark < c.marks.size(); ++mark)
            EXPECT_EQ(CountLogged(c.marks[mark]), each[mark] + 1) << c.marks[mark];
    }
}

TEST_F(PlatformShellTest, ShutdownEndsTheApplicationAndTheWindow)
{
    Start();
    m_shell->Shutdown();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnEnterBackground", "Kill"}));
    EXPECT_FALSE(IsBaseAppAlive());
    EXPECT_FALSE(m_window.HasWindow());
}

}  // namespace
