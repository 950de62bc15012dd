// What the application wires together at start-up and on its first update: the sound manager's
// volumes from the saved settings, the hotkeys' key settings in the application's table, the root
// entity as the focus root, the GUI's link to the HUD, and the region query through an HTTP
// component against a loopback server whose answer is checked before it is believed.
#include "engine/audio/AudioManager.h"
#include "engine/core/Entity.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/gui/HTTPComponent.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/TabComponent.h"
#include "engine/input/HotkeyWrapper.h"
#include "engine/input/KeyBindingTable.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/PlatformShell.h"
#include "platform/window/HeadlessWindowSystem.h"
#include "source/App.h"
#include "source/hud/ChatTabs.h"
#include "source/hud/ConsoleLog.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/engine/Waits.h"
#include "tests/support/game/ConsoleLineText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::LoopbackServer;

namespace {

// The sound manager's settings as the application gives them; it plays nothing.
class RecordingAudio : public AudioManager {
public:
    void Preload(std::string fileName, bool, bool, bool, bool) override { preloaded.push_back(fileName); }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    bool StreamsMusic() const { return streamMusic; }

    std::vector<std::string> preloaded;
};

class AppWiringTest : public testsupport::HeadlessTest {
protected:
    AppWiringTest() : m_dataFolder(GetDataFolderPath()), m_app(GetApp())
    {
        SetAudioManager(&m_audio);
        SetDataFolderPath(m_save.Path().string() + "/");
    }
    ~AppWiringTest() override
    {
        if (GetExistingApp())
            GetExistingApp()->Kill();
        SetAudioManager(nullptr);
        SetDataFolderPath(m_dataFolder);
    }

    // The application's base started and its first update made, as the program's start does.
    void Start()
    {
        ASSERT_TRUE(m_app->BaseApp::Init());
        m_app->Update();
        ASSERT_TRUE(m_app->IsFirstUpdateDone());
    }
    // Frames of the program (update, then the main loop's answers to platform requests) until
    // `done`, their time never far ahead of the wall clock, within a minute (Waits.h): the loopback
    // server answers from a thread of its own, and the requests' time-outs must not pass first.
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done, const std::string& what)
    {
        return testsupport::RunPacedFramesUntil(
            m_system.Clock(), 50,
            [this] {
                m_app->Update();
                m_shell.DrainOSMessages();
            },
            done, what);
    }

    std::string m_dataFolder;
    RecordingAudio m_audio;
    App* m_app;
    platform::window::HeadlessWindowSystem m_window;
    PlatformShell m_shell{m_window, {}};
};

TEST_F(AppWiringTest, SettingsStartGivesTheSoundManagerItsVolumesAndTheHotkeysTheirKeys)
{
    m_app->GetVar("sfx_vol")->SetFloat(0.25f);
    m_app->GetVar("start_vol")->SetFloat(0.5f);
    m_app->GetVar("music_vol")->SetFloat(0.75f);
    m_app->GetVar("jump_primary")->SetUint32('K');
    m_app->InitSavedVariables();
    EXPECT_FLOAT_EQ(m_audio.effectsVolume, 0.25f);
    EXPECT_FLOAT_EQ(m_audio.startMusicFactor, 0.5f);
    EXPECT_FLOAT_EQ(m_audio.GetMusicVolume(), 0.75f);
    EXPECT_FALSE(m_audio.StreamsMusic());
    EXPECT_EQ(m_audio.preloaded, std::vector<std::string>{"audio/click.wav"});

    // Every hotkey's keys are settings of the application, saved with the others; a key the
    // player chose stays.
    EXPECT_EQ(GetHotkeySettings(), m_app->GetShared());
    for (const auto& [id, hotkey] : GetKeyBindingTable()) {
        EXPECT_NE(m_app->GetShared()->GetVarIfExists(hotkey->GetPrimaryName()), nullptr) << hotkey->GetLabel();
        EXPECT_NE(m_app->GetShared()->GetVarIfExists(hotkey->GetSecondaryName()), nullptr) << hotkey->GetLabel();
    }
    EXPECT_EQ(m_app->GetVar("jump_primary")->GetUint32(), static_cast<uint32_t>('K'));
    m_app->Kill();
    EXPECT_NE(GetHotkeySettings(), nullptr);
}

TEST_F(AppWiringTest, RegionComesFromTheConfigurationServerOnlyWhenWellFormed)
{
    LoopbackServer server(LoopbackServer::Replying({
        "HTTP/1.0 200 OK\r\nCorvane-Zone: en_GB\r\nContent-Length: 2\r\n\r\nok",
        "HTTP/1.0 200 OK\r\nCorvane-Zone: en GB; drop\r\nContent-Length: 2\r\n\r\nok",
    }));
    Start();
    m_app->SetConfigurationServer("127.0.0.1", server.Port());
    m_app->StartRegionQuery();
    ASSERT_TRUE(RunUntil([&] { return !m_app->GetRegion().empty(); }, "the region's answer"));
    EXPECT_EQ(m_app->GetRegion(), "en_GB");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].rfind("GET /profile/?epoch=1 HTTP/1.0", 0), 0u);
    auto* http = dynamic_cast<HTTPComponent*>(m_app->GetEntityRoot()->GetComponentByName("HTTP"));
    ASSERT_NE(http, nullptr);

    // A second query uses the same component; a malformed answer is not taken.
    m_app->StartRegionQuery();
    ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 2 && http->GetState() == HTTPComponent::kStateFinished; },
                         "the second request's answer"));
    EXPECT_EQ(m_app->GetRegion(), "en_GB");
    EXPECT_TRUE(Logged("Region query gave no region code"));
    size_t httpComponents = 0;
    for (EntityComponent* component : m_app->GetEntityRoot()->GetComponents())
        httpComponents += component->GetName() == "HTTP" ? 1 : 0;
    EXPECT_EQ(httpComponents, 1u);
}

TEST_F(AppWiringTest, RegionQueryErrorIsLoggedAndLeavesNoRegion)
{
    uint16_t closedPort = 0;
    {
        LoopbackServer gone(LoopbackServer::Replying({""}));
        closedPort = gone.Port();
    }
    Start();
    m_app->SetConfigurationServer("127.0.0.1", closedPort);
    m_app->StartRegionQuery();
    ASSERT_TRUE(RunUntil([&] { return Logged("Region query returned error!"); }, "the region query's error"));
    EXPECT_EQ(m_app->GetRegion(), "");
}

TEST_F(AppWiringTest, FirstUpdateMakesTheRootAFocusRootAndTheGuiReachesTheGame)
{
    Start();
    Entity* root = m_app->GetEntityRoot();
    for (const char* focus : {"FocusUpdate", "FocusRender", "FocusInput"})
        EXPECT_NE(root->GetComponentByName(focus), nullptr) << focus;
    // The GUI's chat channels and file paths are the application's.
    m_app->SetClientChatFlag(0xFFFFFFFF, false);
    m_app->SetClientChatFlag(32, true);
    EXPECT_EQ(GetClientChatFlagsForGui(), 32u);
    EXPECT_EQ(ResolveFilePathForGui("../x"), "");
    EXPECT_EQ(ResolveFilePathForGui("interface/a.hxtex"), m_app->ResolveFilePath("interface/a.hxtex"));
    // Without the HUD's log display a printed line reaches the debugger output, taken as it is.
    PrintToChatLog("hello %s");
    EXPECT_TRUE(Logged("hello %s"));
    // Once the application is gone the GUI falls back to the engine's own answers.
    m_app->Kill();
    EXPECT_EQ(GetClientChatFlagsForGui(), 0xFFFFFFFFu);
}

TEST_F(AppWiringTest, PrintedLinesReachTheHudsChatLogAndTheTabRowComesDown)
{
    Start();
    // The HUD's console panel, as its console log builds it.
    Entity* panel = m_app->GetEntityRoot()->AddEntity(new Entity("ConsoleLogParent"));
    Entity* background = panel->AddEntity(new Entity("LogRectBG"));
    ScrollParams params;
    params.size = {300.0f, 100.0f};
    auto* scroll = new Scroll("LogScroller", &params);
    background->AddEntity(scroll);
    Entity* frame = panel->AddEntity(new Entity("ConsoleLog"));
    frame->GetVar("size2d")->SetVector2({300.0f, 100.0f});
    Entity* holder = scroll->GetScrollChild()->AddEntity(new Entity("LogDisplayEntity"));
    auto* log = holder->AddComponent(MakeLogDisplayComponent());

    // A line that is not a format, printed through the GUI's link as the tab row does.
    PrintToChatLog("Error loading %s%n");
    g_lastChatTabIndex = 3;
    EXPECT_EQ(log->GetChatLinesForCurrentTab(),
              std::vector<std::string>{testsupport::SystemLine("Error loading %s%n")});
    ASSERT_TRUE(RunUntil([&] { return log->GetPendingLineCount() == 0; }, "the log display to show its lines"));
    ASSERT_NE(log->GetDisplayedConsole(), nullptr);
    ASSERT_EQ(log->GetDisplayedConsole()->GetLineCount(), 1u);
    EXPECT_EQ(log->GetDisplayedConsole()->GetLine(0), "`o" + testsupport::SystemLine("Error loading %s%n") + "``");
    // The session's reading of a line files a world chat line under the "World" tab alone.
    PrintToChatLog("CT:[W]_ <`wBob``> hi");
    EXPECT_EQ(log->GetChatLinesForCurrentTab().size(), 1u);
    g_lastChatTabIndex = 1;
    EXPECT_EQ(log->GetChatLinesForCurrentTab(), std::vector<std::string>{"`6[W]`` <`wBob``> hi"});
    g_lastChatTabIndex = 0;

    // A tab row with buttons comes down; an empty one stays.
    Entity* container = m_app->GetEntityRoot()->AddEntity(new Entity("TabContainer"));
    RemoveChatTabsIfAny();
    EXPECT_NE(m_app->GetEntityRoot()->GetEntityByName("TabContainer"), nullptr);
    container->AddEntity(new Entity("AlltabButton"));
    RemoveChatTabsIfAny();
    EXPECT_EQ(m_app->GetEntityRoot()->GetEntityByName("TabContainer"), nullptr);
}

}  // namespace
