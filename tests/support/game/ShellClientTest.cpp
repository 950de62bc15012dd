// The whole client over the platform shell against the demo; see ShellClientTest.h.
#include "tests/support/game/ShellClientTest.h"

#include "engine/core/Console.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/renderer/RenderGlue.h"
#include "platform/audio/HeadlessSoundSystem.h"
#include "platform/system/RuntimeRandom.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/HeadlessPlay.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/World.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace testsupport {

// The last hook is handed milliseconds and moves the test's own clock by them instead of sleeping.
// It moves at least 1 ms, so a call with 0 still advances time and a loop watching the clock
// cannot stand still.
ShellClientTest::ShellClientTest()
    : m_sound([] { return std::make_unique<platform::audio::HeadlessSoundSystem>(); }),
      m_shell(m_window, ShellHooks{[] { return static_cast<BaseApp*>(GetApp()); }, {}, {},
                                   [this](uint32_t ms) { m_system.Clock().AdvanceMs(std::max(ms, 1u)); }})
{
    SetAudioManager(&m_sound);
    m_shell.SetForcedRenderer("software");
}

ShellClientTest::~ShellClientTest()
{
    // The shell goes down first, while the sound manager it was given is still registered. The
    // process-wide settings are put back after that, since the next test in this process would
    // inherit them.
    m_shell.Shutdown();
    SetHeadlessPlay(false, 0);
    SetAudioManager(nullptr);
    // A world entered loaded its items into the process-wide database, which a later test would draw.
    ClearItemDatabase();
}

::testing::AssertionResult ShellClientTest::StartClient(bool online)
{
    // As the program's headless run with a server to reach: it plays by itself.
    return Start(online ? "server=127.0.0.1 port=" + std::to_string(m_server.GetPort()) : "", online);
}

::testing::AssertionResult ShellClientTest::StartClientForAPlayer()
{
    // Same address as the online start, but the client does not play by itself, so
    // EnterTheDemoWorld has to press the welcome dialog's button.
    return Start("server=127.0.0.1 port=" + std::to_string(m_server.GetPort()), false);
}

::testing::AssertionResult ShellClientTest::StartClientAskingServerData(const std::string& address)
{
    return Start("serverdata=" + address, false);
}

::testing::AssertionResult ShellClientTest::RestartClient(bool online)
{
    // Only the shell is taken down. The server, the demo, its clock and the counts of messages
    // already seen carry on, so the new client meets a server with a past.
    m_shell.Shutdown();
    return StartClient(online);
}

::testing::AssertionResult ShellClientTest::Start(const std::string& words, bool playsByItself)
{
    if (!LinkGeneratedGameData(m_program.Path()))
        return ::testing::AssertionFailure() << "the generated game folder could not be placed";
    // Set on every start, also to false, so a restarted client does not keep the mode of the run
    // before.
    SetHeadlessPlay(playsByItself, 0);
    if (!m_shell.StartUp(words))
        return ::testing::AssertionFailure() << "the start-up failed";
    // The start seeds the random numbers from the clock; the skies' clouds are the same in every test.
    platform::SeedRuntimeRandom(1);
    return ::testing::AssertionSuccess();
}

// The order matters: time moves, the client runs, then the server reads what the client sent and
// the demo answers. An answer therefore reaches the client in the next frame at the earliest.
void ShellClientTest::Frame(uint32_t stepMs)
{
    m_system.Clock().AdvanceMs(stepMs);
    if (m_demoClockRunning)
        m_demoMs += stepMs;
    m_shell.RunFramePass();
    m_server.Poll();
    const std::vector<ReceivedMessage>& received = m_server.GetReceived();
    // While answers are held m_demoSeen stays put, so nothing is lost. If it stands at 5 and 9
    // messages have come by the release, the next update starts from index 5.
    if (!m_demoAnswersHeld) {
        m_demo.Update(m_server, received, m_demoSeen, m_demoMs);
        m_demoSeen = received.size();
    }
    // A client that comes back to the foreground (after a new window size, say) asks whether the
    // server is still there; with the demo's clock standing no record of its own would answer.
    for (size_t i = m_seen; i < received.size(); ++i) {
        // Pings are counted by m_seen, apart from the demo's own count, so they are answered even
        // while the demo's answers are held.
        if (received[i].type == NET_MESSAGE_ZEZU_PACKET && received[i].Packet().packetType == ZEZU_PING)
            m_server.SendPacket(MakeZezuPacket(ZEZU_PING_ANSWER));
    }
    m_seen = received.size();
}

::testing::AssertionResult ShellClientTest::RunUntil(const std::function<bool()>& done, const std::string& what,
                                                     uint32_t stepMs)
{
    // The condition is tested before each frame, so one that already holds costs no frame and
    // moves no time.
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        if (done())
            return ::testing::AssertionSuccess();
        Frame(stepMs);
    }
    // The loop ends on a frame whose result has not been tested yet.
    if (done())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ran " << kFrameLimit << " frames waiting for " << what;
}

void ShellClientTest::RunFor(uint32_t ms, uint32_t stepMs)
{
    // Whole steps only, rounded up: 100 ms in steps of 16 runs 7 frames, or 112 ms. The step must
    // be above zero, or the loop never ends.
    for (uint32_t passed = 0; passed < ms; passed += stepMs)
        Frame(stepMs);
}

::testing::AssertionResult ShellClientTest::EnterTheDemoWorld()
{
    const auto inWorld = [] {
        GameLogicComponent* logic = GetGameLogic();
        return logic && logic->GetWorld() && logic->GetWorld()->GetName() == "START" && logic->GetLocalPlayer();
    };
    if (::testing::AssertionResult entered = RunUntil(inWorld, "the world START"); !entered)
        return entered;
    // A client that plays by itself gets no press from here; for it only the wait for the answer
    // at the end applies.
    if (!IsHeadlessPlay()) {
        Entity* play = nullptr;
        // The button is looked up anew at each test, and RunUntil returns without another frame
        // once it is pressable, so the pointer clicked below is a fresh one.
        const auto pressable = [&play] {
            Entity* dialog = GetEntityRoot()->GetEntityByName("GenericDialog");
            play = dialog ? dialog->GetEntityByName("_button_play") : nullptr;
            return play && !IsButtonDisabledEntity(play);
        };
        // The dialog slides and fades in over three quarters of a second, waited for in the frames of a slow
        // machine rather than sixty a second: those drew some thirty pictures nobody looks at for every world
        // entered, half of the frames of a walk of the screens.
        if (::testing::AssertionResult shown =
                RunUntil(pressable, "the welcome dialog's button to take presses", kSlowFrameMs);
            !shown)
            return shown;
        if (::testing::AssertionResult clicked = Click(play); !clicked)
            return clicked;
    }
    return RunUntil([&] { return m_server.FindText("action|dialog_return\ndialog_name|welcome") != nullptr; },
                    "the welcome dialog's answer");
}

::testing::AssertionResult ShellClientTest::Press(const std::string& menuName, const std::string& buttonName)
{
    Entity* menu = GetEntityRoot()->GetEntityByName(menuName);
    Entity* button = menu ? menu->GetEntityByName(buttonName) : nullptr;
    if (!button)
        return ::testing::AssertionFailure() << "no " << buttonName << " in " << menuName;
    VariantList press;
    // Calls the button's function directly: no mouse message, no position and no check that the
    // button is enabled. No frame is run either.
    button->GetFunction("PerformClick")->Call(&press);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShellClientTest::Click(Entity* entity)
{
    if (::testing::AssertionResult posted = PostClick(entity); !posted)
        return posted;
    Frame();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShellClientTest::PostClick(Entity* entity)
{
    if (!entity)
        return ::testing::AssertionFailure() << "nothing to click";
    // The middle of the entity on the screen: at (100, 40) with size (60, 20) the click lands on
    // (130, 50).
    const CL_Vec2<float> middle = GetScreenPositionEntity(entity, {}) + GetSize2DEntity(entity) * 0.5f;
    const int32_t x = static_cast<int32_t>(middle.x);
    const int32_t y = static_cast<int32_t>(middle.y);
    // Press and release are queued together with no frame between them; the caller runs the frame
    // that takes them.
    m_window.MouseButton(platform::window::kMsgLeftButtonDown, x, y);
    m_window.MouseButton(platform::window::kMsgLeftButtonUp, x, y);
    return ::testing::AssertionSuccess();
}

void ShellClientTest::PressAsAMouseDoes(Entity* part, uint32_t stepMs)
{
    ASSERT_NE(part, nullptr);
    // Measured once, before any frame, and the entity is not touched again, so it may go away
    // while the press is under way.
    const CL_Vec2<float> middle = GetScreenPositionEntity(part, {}) + GetSize2DEntity(part) * 0.5f;
    const auto x = static_cast<int32_t>(middle.x);
    const auto y = static_cast<int32_t>(middle.y);
    m_window.MouseMove(x, y);
    Frame(stepMs);
    m_window.MouseButton(platform::window::kMsgLeftButtonDown, x, y);
    Frame(stepMs);
    m_window.MouseMove(x, y);
    Frame(stepMs);
    // No frame follows the release: the caller runs the one in which it takes effect.
    m_window.MouseButton(platform::window::kMsgLeftButtonUp, x, y);
}

::testing::AssertionResult ShellClientTest::WheelToShow(Entity* screen, Entity* part)
{
    constexpr int kMostNotches = 300;
    constexpr uint32_t kNotchMs = 50;
    constexpr uint32_t kRestMs = 800;
    Entity* content = screen ? screen->GetEntityByName("scroll_child") : nullptr;
    bool inContent = false;
    for (Entity* at = part; at && content; at = at->GetParent())
        inContent |= at == content;
    // A part outside the scrolled content, or a screen without such content, counts as success
    // without a turn of the wheel. That does not say the part is visible.
    if (!inContent)
        return ::testing::AssertionSuccess();
    const auto rect = [](Entity* entity) {
        const CL_Vec2<float> at = GetScreenPositionEntity(entity, {});
        return std::pair<CL_Vec2<float>, CL_Vec2<float>>{at, at + GetSize2DEntity(entity)};
    };
    // The area is measured once, as the content scrolls inside it; the part is measured again at
    // each test.
    const auto area = rect(content->GetParent());
    const auto shown = [&] {
        const auto at = rect(part);
        // The full height must fit. With an area from 100 to 500, a part from 480 to 520 is not
        // shown yet, and a part taller than the area uses up the notches and fails.
        return at.first.y >= area.first.y && at.second.y <= area.second.y;
    };
    for (int notch = 0; notch < kMostNotches && !shown(); ++notch) {
        // A part reaching below the area gets -120, otherwise 120. The pointer is put 10 pixels
        // inside the area's corner so that the wheel turns over it.
        m_window.MouseWheel(rect(part).second.y > area.second.y ? -120 : 120, static_cast<int32_t>(area.first.x + 10.0f),
                            static_cast<int32_t>(area.first.y + 10.0f));
        Frame(kNotchMs);
    }
    // Sixteen frames for the content to come to rest; the test is repeated after them because it
    // may have moved on past the part.
    RunFor(kRestMs, kNotchMs);
    if (shown())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the wheel did not show " << part->GetName();
}

std::vector<std::string> ShellClientTest::ConsoleLines()
{
    // A missing entity, component or console gives an empty list, so a caller cannot tell it from
    // a console without lines.
    Entity* holder = GetEntityRoot()->GetEntityByName("LogDisplayEntity");
    auto* display = holder ? dynamic_cast<LogDisplayComponent*>(holder->GetComponentByName("LogDisplay")) : nullptr;
    const Console* shown = display ? display->GetDisplayedConsole() : nullptr;
    std::vector<std::string> lines;
    for (size_t i = 0; shown && i < shown->GetLineCount(); ++i)
        lines.push_back(shown->GetLine(i));
    return lines;
}

// A reference, not a copy: a test that compares two pictures must copy the first before running
// another frame.
const platform::render::Framebuffer& ShellClientTest::Picture() const { return GetRenderKit().GetFramebuffer(); }

}  // namespace testsupport
