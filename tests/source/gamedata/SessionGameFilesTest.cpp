// The whole client in this process as the program runs it headless (the platform shell over a
// headless window, the software renderer, the sound kit without output), with the generated pack as
// its game folder, through a session with a loopback game server: start-up, logon, console
// messages, a dropped connection and the reconnect. Every file it tried to open from its game
// folder, through the file layer or the sound manager, must be a file of the pack.
#include "engine/audio/AudioManagerFMOD.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/PlatformShell.h"
#include "engine/util/FileSource.h"
#include "platform/audio/HeadlessSoundSystem.h"
#include "platform/window/HeadlessWindowSystem.h"
#include "source/App.h"
#include "tests/source/gamedata/GeneratedPack.h"
#include "tests/support/engine/HeadlessTest.h"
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

// The sound manager of the program over the sound kit without output, noting every file it opens.
class OpenedSoundManager : public AudioManagerFMOD {
public:
    explicit OpenedSoundManager(std::set<std::string>* names)
        : AudioManagerFMOD([] { return std::make_unique<platform::audio::HeadlessSoundSystem>(); }), m_names(names)
    {
    }
    SoundChannel Play(std::string fileName, bool looping, bool isMusic, bool addProgramFolder,
                      bool forceStream) override
    {
        m_names->insert(fileName);
        return AudioManagerFMOD::Play(fileName, looping, isMusic, addProgramFolder, forceStream);
    }
    void Preload(std::string fileName, bool looping, bool isMusic, bool addProgramFolder, bool forceStream) override
    {
        m_names->insert(fileName);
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

    // One pass of the program's frame loop, `stepMs` later, then the server's answers.
    void Frame(uint32_t stepMs)
    {
        m_system.Clock().AdvanceMs(stepMs);
        m_shell.RunFramePass();
        m_server.Poll();
    }
    // Frames until `done`; the software renderer draws each whole frame, so waits on the game's own timers take
    // longer steps than a frame's 16 ms.
    bool RunUntil(const std::function<bool()>& done, uint32_t stepMs = 16)
    {
        for (int frame = 0; frame < 600; ++frame) {
            if (done())
                return true;
            Frame(stepMs);
        }
        return done();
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

    std::set<std::string> m_opened;
    OpenedSoundManager m_sound{&m_opened};
    testsupport::LoopbackGameServer m_server;
    platform::window::HeadlessWindowSystem m_window;
    PlatformShell m_shell{m_window, ShellHooks{[] { return static_cast<BaseApp*>(GetApp()); }, {}, {},
                                               [this](uint32_t ms) { m_system.Clock().AdvanceMs(std::max(ms, 1u)); }}};
};

TEST_F(SessionGameFilesTest, EveryFileTheClientOpensDuringASessionIsInThePack)
{
    gamedatatest::CopyGeneratedPack(m_program.Path());
    m_shell.SetForcedRenderer("software");
    ASSERT_TRUE(m_shell.StartUp("server=127.0.0.1 port=" + std::to_string(m_server.GetPort())));
    ASSERT_TRUE(RunUntil([&] { return Received("requestedName|"); }));
    m_server.SendLogonAccept("proto=150");
    ASSERT_TRUE(RunUntil([&] { return Received("action|enter_game"); }));
    VariantList call = VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString("`2Welcome``!"));
    m_server.SendCall(call);
    m_server.DropClient();
    m_server.TakeReceived();
    ASSERT_TRUE(RunUntil([&] { return Received("requestedName|"); }, 250));
    m_shell.Shutdown();

    const std::vector<GameFile> pack = ListGameFiles();
    const std::set<std::string> opened = GameFolderNames();
    for (const std::string& name : opened)
        EXPECT_NE(FindGameFile(pack, name), nullptr) << "the client opened " << name << ", which the pack lacks";
    // The start-up's own files were seen, so the recording works (the fonts of the screen's size).
    EXPECT_TRUE(std::any_of(opened.begin(), opened.end(), [](const std::string& name) { return name.ends_with(".hxfont"); }));
    EXPECT_TRUE(opened.contains("audio/click.wav"));
    EXPECT_TRUE(opened.contains(std::string(kShaderFolder) + "ColoredTexture.fs.bin"));
}

}  // namespace
