// The whole client in this process as the program runs it headless (the platform shell over a
// headless window, the software renderer, the sound kit without output), with the generated pack as
// its game folder, on the demo world's road against the bundled server's demo: start-up, logon, the
// item database, the world "START" with its HUD, the players and the welcome dialog answered, a chat
// line, a tile punched away with its effects and put back, the world "OTHER", console messages, a
// dropped connection and the reconnect. Every file it tried to open from its game folder, through the
// file layer or the sound manager, must be a file of the pack.
#include "engine/audio/AudioManagerFMOD.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/PlatformShell.h"
#include "engine/util/FileSource.h"
#include "platform/audio/HeadlessSoundSystem.h"
#include "platform/window/HeadlessWindowSystem.h"
#include "source/App.h"
#include "tests/source/gamedata/GeneratedPack.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/world/Tile.h"
#include "source/world/World.h"
#include "source/world/WorldTileMap.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/DemoWorld.h"
#include "tests/support/game/LoopbackGameServer.h"
#include "tools/gamedata/GameDataManifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

// Asked before the disk for every file the file layer loads; has none, so the disk answers.
class OpenedNameSource : public FileSource {
public:
    explicit OpenedNameSource(std::set<std::string>* names) : m_names(names) {}
    std::unique_ptr<uint8_t[]> Load(const std::string& name, int32_t*) override
    {
        m_names->insert(name);
        return nullptr;
    }
    bool Exists(const std::string& name) override
    {
        m_names->insert(name);
        return false;
    }

private:
    std::set<std::string>* m_names;
};

// The sound manager of the program over the sound kit without output, noting the path of every file
// it opens: the name with the game folder before it when the caller asked for that.
class OpenedSoundManager : public AudioManagerFMOD {
public:
    explicit OpenedSoundManager(std::set<std::string>* names)
        : AudioManagerFMOD([] { return std::make_unique<platform::audio::HeadlessSoundSystem>(); }), m_names(names)
    {
    }
    SoundChannel Play(std::string fileName, bool looping, bool isMusic, bool addProgramFolder,
                      bool forceStream) override
    {
        m_names->insert(addProgramFolder ? GetBaseAppPath() + fileName : fileName);
        return AudioManagerFMOD::Play(fileName, looping, isMusic, addProgramFolder, forceStream);
    }
    void Preload(std::string fileName, bool looping, bool isMusic, bool addProgramFolder, bool forceStream) override
    {
        m_names->insert(addProgramFolder ? GetBaseAppPath() + fileName : fileName);
        AudioManagerFMOD::Preload(fileName, looping, isMusic, addProgramFolder, forceStream);
    }

private:
    std::set<std::string>* m_names;
};

class SessionGameFilesTest : public testsupport::HeadlessTest {
protected:
    SessionGameFilesTest()
    {
        GetFileSourceList().push_back(std::make_unique<OpenedNameSource>(&m_opened));
        SetAudioManager(&m_sound);
    }
    ~SessionGameFilesTest() override
    {
        SetAudioManager(nullptr);
        GetFileSourceList().pop_back();
    }

    // One pass of the program's frame loop, `stepMs` later, then the demo's answers.
    void Frame(uint32_t stepMs)
    {
        m_system.Clock().AdvanceMs(stepMs);
        m_nowMs += stepMs;
        m_shell.RunFramePass();
        m_server.Poll();
        m_demo.Update(m_server, m_server.GetReceived(), m_seen, m_nowMs);
        m_seen = m_server.GetReceived().size();
    }
    // Frames until `done`, at most 600; the software renderer draws each whole frame, so waits on the game's own
    // timers take longer steps than a frame's 16 ms.
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done, const std::string& what, uint32_t stepMs = 16)
    {
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            if (done())
                return ::testing::AssertionSuccess();
            Frame(stepMs);
        }
        if (done())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "ran " << kFrameLimit << " frames waiting for " << what;
    }
    // Frames worth `ms` of the game's time, of which only the last is drawn (the others update as
    // while the window is minimised): the software renderer's whole frames are the test's cost, and
    // what the game shows at the end has been drawn.
    void RunFor(uint32_t ms)
    {
        m_shell.GetState().minimised = true;
        for (uint32_t passed = kSettleFrameMs; passed < ms; passed += kSettleFrameMs)
            Frame(kSettleFrameMs);
        m_shell.GetState().minimised = false;
        Frame(kSettleFrameMs);
    }
    bool InWorld(const std::string& name)
    {
        GameLogicComponent* logic = GetGameLogic();
        return logic && logic->GetWorld() && logic->GetWorld()->GetName() == name && logic->GetLocalPlayer();
    }
    Tile* TileAt(int32_t x, int32_t y) { return GetGameLogic()->GetWorld()->GetTileMap()->GetTile(x, y); }
    void Press(const std::string& menuName, const std::string& buttonName)
    {
        Entity* menu = GetEntityRoot()->GetEntityByName(menuName);
        ASSERT_NE(menu, nullptr) << menuName;
        Entity* button = menu->GetEntityByName(buttonName);
        ASSERT_NE(button, nullptr) << buttonName;
        VariantList press;
        press.Get(1).SetEntity(button);
        button->GetFunction("OnButtonSelected")->Call(&press);
    }
    bool Received(const std::string& prefix) const { return m_server.FindText(prefix) != nullptr; }

    // The names opened from the game folder, relative to it; files of the save folder are the
    // player's own, not the game's.
    std::set<std::string> GameFolderNames() const
    {
        const std::string gameFolder = GetBaseAppPath();
        const std::string saveFolder = m_save.Path().string();
        std::set<std::string> names;
        for (const std::string& name : m_opened) {
            if (name.starts_with(gameFolder))
                names.insert(name.substr(gameFolder.size()));
            else if (!name.starts_with('/'))
                names.insert(name);
            else
                EXPECT_TRUE(name.starts_with(saveFolder)) << name << " is outside the game and save folders";
        }
        return names;
    }

    static constexpr int kFrameLimit = 600;
    static constexpr uint32_t kFrameMs = 16;
    // Frames of the game's own waits (menus sliding, dialogs fading, effects playing) need not be
    // short: the game takes at most 100 ms a frame.
    static constexpr uint32_t kSettleFrameMs = 100;

    std::set<std::string> m_opened;
    OpenedSoundManager m_sound{&m_opened};
    testsupport::LoopbackGameServer m_server;
    testsupport::DemoGameSession m_demo;
    size_t m_seen = 0;
    uint64_t m_nowMs = 0;
    platform::window::HeadlessWindowSystem m_window;
    PlatformShell m_shell{m_window, ShellHooks{[] { return static_cast<BaseApp*>(GetApp()); }, {}, {},
                                               [this](uint32_t ms) { m_system.Clock().AdvanceMs(std::max(ms, 1u)); }}};
};

TEST_F(SessionGameFilesTest, EveryFileTheClientOpensOnTheDemoWorldsRoadIsInThePack)
{
    gamedatatest::CopyGeneratedPack(m_program.Path());
    m_shell.SetForcedRenderer("software");
    ASSERT_TRUE(m_shell.StartUp("server=127.0.0.1 port=" + std::to_string(m_server.GetPort())));
    ASSERT_TRUE(RunUntil([&] { return InWorld("START"); }, "the world START"));
    // The HUD slides in, the dialog opens and takes presses, the players walk, the sky fades in.
    RunFor(1500);
    Press("GenericDialog", "_button_play");
    ASSERT_TRUE(RunUntil([&] { return Received("action|dialog_return"); }, "the dialog's answer"));
    SendPacket(NET_MESSAGE_TEXT, "action|input\n|text|Hello all", GetApp()->GetENetClient()->peer);
    ASSERT_TRUE(RunUntil([&] { return Received("action|input"); }, "the chat line"));
    // Punches hit the dirt and break it with their effects and sounds; a placement puts it back.
    constexpr int32_t kColumn = 8;
    const int32_t ground = testsupport::DemoGroundRow("START", kColumn);
    Tile* dirt = TileAt(kColumn, ground);
    ASSERT_EQ(dirt->m_foreground, testsupport::DemoItems::kDirt);
    for (int punch = 0; punch < 10 && dirt->m_foreground != 0; ++punch) {
        const uint8_t hits = dirt->m_hits;
        GetGameLogic()->SendTileChangeRequest(dirt, testsupport::DemoItems::kFist, false, 0.0f);
        ASSERT_TRUE(RunUntil([&] { return dirt->m_hits != hits || dirt->m_foreground == 0; }, "the dirt punched"));
    }
    ASSERT_EQ(dirt->m_foreground, 0) << "the dirt was not punched away";
    RunFor(500);
    GetGameLogic()->SendTileChangeRequest(TileAt(kColumn, ground), testsupport::DemoItems::kDirt, false, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return TileAt(kColumn, ground)->m_foreground == testsupport::DemoItems::kDirt; },
                         "the dirt put back"));
    SendPacket(NET_MESSAGE_GAME_TEXT, "action|join_request\nname|OTHER\n", GetApp()->GetENetClient()->peer);
    ASSERT_TRUE(RunUntil([&] { return InWorld("OTHER"); }, "the world OTHER"));
    RunFor(500);
    VariantList call = VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString("`2Welcome``!"));
    m_server.SendCall(call);
    Frame(kFrameMs);
    m_server.DropClient();
    m_server.TakeReceived();
    m_seen = 0;
    m_demo.Restart();
    // The reconnect waits on the game's clock: updated frames, and the last one drawn.
    m_shell.GetState().minimised = true;
    ASSERT_TRUE(RunUntil([&] { return Received("requestedName|"); }, "the logon after the reconnect", kSettleFrameMs));
    m_shell.GetState().minimised = false;
    Frame(kFrameMs);
    m_shell.Shutdown();

    const std::vector<GameFile> pack = ListGameFiles();
    const std::set<std::string> opened = GameFolderNames();
    for (const std::string& name : opened)
        EXPECT_NE(FindGameFile(pack, name), nullptr) << "the client opened " << name << ", which the pack lacks";
    // The road's own files were seen, so the recording works: the fonts of the screen's size, a
    // button's sound, a shader, the world's tiles, the HUD's buttons, the particles' sheets, the
    // dialog's sound and the broken tile's.
    const auto openedAny = [&](const std::string& part) {
        return std::any_of(opened.begin(), opened.end(), [&](const std::string& name) { return name.find(part) != std::string::npos; });
    };
    for (const char* part : {".hxfont", "audio/click.wav", "ColoredTexture.fs.bin", "tiles_page", "menu_button",
                             "particles", "dialog_open", "wood_break"})
        EXPECT_TRUE(openedAny(part)) << "no file with " << part << " in its name was opened";
    EXPECT_GE(opened.size(), 90u);
}

}  // namespace
