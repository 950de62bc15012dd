// The connect screen's slides in the whole client, frame by frame: the player's Escape during a connect
// from the online menu, at several moments of the connect screen's entrance and after it, never leaves
// a column of the window without a screen's picture while the online menu comes back (the clear colour
// would show there as a black band); a reconnect in a world whose world comes back while the connect
// screen is still coming in sends the screen back the way it came, so it and its Cancel, which moves
// with it, only ever uncover the world and never cross it. A server that stops under the player's world
// is asked again attempt after attempt with one connect screen, which once in stands with its Cancel in
// the window; pressed, the Cancel ends the attempts and the online menu comes.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/LogonFlow.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/game/ServerDataAnswer.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace connect_screen_slides {

constexpr const char* kMenuPicture = "interface/large/generic_menu.hxtex";
constexpr uint32_t kEscapeKey = 0x1B;
// A menu's entrance and the connect screen's, and the main menu's buttons after it, are over by then.
constexpr uint32_t kMenuSettleMs = 2000;
constexpr uint32_t kSlideMs = 500;
// After the Escape (which presses Cancel a moment later, as a click does), the connect screen has gone
// and the online menu stands within three slides.
constexpr uint32_t kBackWithinMs = 3 * kSlideMs;
// An attempt asks the server-data script a second after it begins; a refused one is over soon after.
constexpr uint32_t kSeveralAttemptsMs = 3000;

Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

struct Span {
    float left;
    float right;
};

Span OnScreen(Entity* entity)
{
    const float left = GetScreenPositionEntity(entity, {}).x;
    return {left, left + GetSize2DEntity(entity).x};
}

// The GUI's full-screen screens that show the menus' picture (the online menu, the connect screen and
// those leaving), as the frame stands.
std::vector<Span> ScreenPictures()
{
    std::vector<Span> spans;
    for (Entity* child : Find("GUI")->GetChildren()) {
        EntityComponent* picture = child->GetComponentByName("OverlayRender");
        if (picture && picture->GetVar("fileName")->GetString() == kMenuPicture)
            spans.push_back(OnScreen(child));
    }
    return spans;
}

// Every column of the window lies under one of the screens' pictures.
::testing::AssertionResult PicturesCoverTheWindow()
{
    std::vector<Span> spans = ScreenPictures();
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    float covered = 0.0f;
    for (const Span& span : spans) {
        if (span.left > covered + 0.5f)
            break;
        covered = std::max(covered, span.right);
    }
    if (covered + 0.5f >= GetScreenWidthF())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult gap = ::testing::AssertionFailure();
    gap << "no screen's picture from x = " << covered << " on; the pictures stand at";
    for (const Span& span : spans)
        gap << " [" << span.left << ", " << span.right << ")";
    return gap;
}

class ConnectScreenSlidesTest : public testsupport::ShellClientTest {
protected:
    // A returning player's online menu, standing.
    ::testing::AssertionResult AtTheOnlineMenu(const std::string& serverDataAddress = "")
    {
        ::testing::AssertionResult started =
            serverDataAddress.empty() ? StartClient(false) : StartClientAskingServerData(serverDataAddress);
        if (!started)
            return started;
        GetApp()->SetPlayerAge(30);
        GetApp()->GetVar("GDPR")->SetInt32(1);
        RunFor(kMenuSettleMs, kSlowFrameMs);
        if (::testing::AssertionResult pressed = Press("MainMenu", "Online"); !pressed)
            return pressed;
        return RunUntil([] { return Find("MainMenu") == nullptr && Find("OnlineMenu") &&
                                    GetPos2DEntity(Find("OnlineMenu")).x == 0.0f; },
                        "the online menu in its place", kSlowFrameMs);
    }

    void PressEscape()
    {
        m_window.KeyDown(kEscapeKey);
        Frame();
        m_window.KeyUp(kEscapeKey);
    }
};

class EscapeDuringTheConnectTest : public ConnectScreenSlidesTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(EscapeDuringTheConnectTest, TheScreensCoverTheWindowUntilTheOnlineMenuStands)
{
    ASSERT_TRUE(AtTheOnlineMenu());
    PressAsAMouseDoes(Find("OnlineMenu")->GetEntityByName("Start"), kFrameMs);
    ASSERT_TRUE(RunUntil([] { return Find("InitConnection") != nullptr; }, "the Connect's connect screen"));
    RunFor(GetParam(), kFrameMs);
    PressEscape();
    uint32_t passed = 0;
    const auto back = [] {
        Entity* online = Find("OnlineMenu");
        return !Find("InitConnectionClosing") && ScreenPictures().size() == 1 && online &&
               GetPos2DEntity(online).x == 0.0f;
    };
    while (!back() && passed <= kBackWithinMs) {
        ASSERT_TRUE(PicturesCoverTheWindow()) << passed << " ms after the Escape";
        Frame();
        passed += kFrameMs;
    }
    EXPECT_TRUE(Logged("Clicked Cancel entity")) << "the Escape was not the connect screen's Cancel";
    EXPECT_TRUE(back()) << "the online menu did not stand alone " << kBackWithinMs << " ms after the Escape";
}

// At once, early, half-way and late in the connect screen's entrance, and once it stands.
INSTANTIATE_TEST_SUITE_P(MomentsOfTheEntrance, EscapeDuringTheConnectTest,
                         ::testing::Values(0u, 112u, 240u, 400u, 700u));

TEST_F(ConnectScreenSlidesTest, AWorldThatComesBackWhileTheScreenComesInIsOnlyEverUncovered)
{
    ASSERT_TRUE(StartClientForAPlayer());
    ASSERT_TRUE(EnterTheDemoWorld());
    m_server.SendCall(VariantListFromOne(VariantFromString("OnReconnect")));
    ASSERT_TRUE(RunUntil([] { return Find("InitConnection") != nullptr; }, "the reconnect's connect screen"));
    const auto worldShown = [] { return GetGameLogic()->GetWorld() != nullptr; };
    ASSERT_TRUE(RunUntil(worldShown, "the world again"));
    Entity* screen = Find("InitConnectionClosing");
    ASSERT_NE(screen, nullptr) << "the world came, and the connect screen stays";
    ASSERT_LT(GetPos2DEntity(screen).x, 0.0f) << "the world came once the connect screen stood; the demo answers "
                                                 "within its entrance";
    ASSERT_NE(screen->GetEntityByName("Cancel"), nullptr);
    const float cancelOffset = OnScreen(screen->GetEntityByName("Cancel")).left - OnScreen(screen).left;
    float shownUpTo = OnScreen(screen).right;
    for (uint32_t passed = 0; (screen = Find("InitConnectionClosing")) != nullptr; passed += kFrameMs) {
        ASSERT_LE(passed, kSlideMs + kFrameMs) << "the connect screen outlived its slide";
        SCOPED_TRACE(std::to_string(passed) + " ms after the world came");
        EXPECT_LE(OnScreen(screen).right, shownUpTo) << "the connect screen covers more of the world";
        EXPECT_FLOAT_EQ(OnScreen(screen->GetEntityByName("Cancel")).left - OnScreen(screen).left, cancelOffset)
            << "the Cancel left its screen";
        shownUpTo = OnScreen(screen).right;
        Frame();
    }
}

// The Cancel stands whole inside the window.
::testing::AssertionResult CancelInTheWindow(Entity* screen)
{
    Entity* cancel = screen->GetEntityByName("Cancel");
    if (!cancel)
        return ::testing::AssertionFailure() << "the connect screen has no Cancel";
    const CL_Vec2<float> at = GetScreenPositionEntity(cancel, {});
    const CL_Vec2<float> size = GetSize2DEntity(cancel);
    if (at.x >= 0.0f && at.y >= 0.0f && at.x + size.x <= GetScreenWidthF() && at.y + size.y <= GetScreenHeightF())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the Cancel stands at (" << at.x << ", " << at.y << ") size (" << size.x
                                         << ", " << size.y << ")";
}

size_t AttemptLinesShown(const std::vector<std::string>& lines)
{
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("server address") != std::string::npos;
    }));
}

// The number of failed attempts after which the player presses the Cancel: while they go on, and once
// the flow has given up.
class ServerStopsUnderTheWorldTest : public ConnectScreenSlidesTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ServerStopsUnderTheWorldTest, OneConnectScreenStandsOverTheAttemptsAndItsCancelEndsThem)
{
    auto serverData = std::make_unique<testsupport::LoopbackServer>(
        testsupport::LoopbackServer::Replying({testsupport::HttpAnswer(testsupport::ServerDataBody(m_server.GetPort()))}));
    ASSERT_TRUE(AtTheOnlineMenu("http://127.0.0.1:" + std::to_string(serverData->Port()) + "/"));
    PressAsAMouseDoes(Find("OnlineMenu")->GetEntityByName("Start"), kFrameMs);
    ASSERT_TRUE(EnterTheDemoWorld());
    ASSERT_EQ(GetFailedConnectAttempts(), 0);

    // The server stops: its game server drops the player and its server-data script's port refuses.
    serverData.reset();
    m_server.DropClient();
    ASSERT_TRUE(RunUntil([] { return Find("InitConnection") && GetPos2DEntity(Find("InitConnection")).x == 0.0f; },
                         "the reconnect's connect screen in its place", kSlowFrameMs));
    Entity* screen = Find("InitConnection");
    constexpr const char* kMark = "theFirstScreen";
    screen->GetVar(kMark)->SetUint32(1);
    for (int frame = 0; GetFailedConnectAttempts() < GetParam(); ++frame) {
        ASSERT_LT(frame, kFrameLimit) << "the attempts stopped at " << GetFailedConnectAttempts();
        SCOPED_TRACE("after " + std::to_string(GetFailedConnectAttempts()) + " failed attempts");
        Entity* shown = Find("InitConnection");
        ASSERT_TRUE(shown == screen && shown->GetVar(kMark)->GetUint32() == 1) << "another connect screen came";
        ASSERT_EQ(Find("InitConnectionClosing"), nullptr) << "the connect screen went";
        ASSERT_EQ(GetPos2DEntity(screen).x, 0.0f) << "the connect screen moved";
        ASSERT_TRUE(PicturesCoverTheWindow());
        ASSERT_TRUE(CancelInTheWindow(screen));
        Frame(kSlowFrameMs);
    }
    // Each attempt says it asks for the server; a failed one's next starts in the next frame, unless the
    // flow gave up, which it says.
    Frame();
    const bool givenUp = GetParam() == kMaxConnectAttempts;
    const std::vector<std::string> lines = ConsoleLines();
    EXPECT_EQ(AttemptLinesShown(lines), static_cast<size_t>(GetParam()) + (givenUp ? 0 : 1));
    EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("Giving up after") != std::string::npos; }),
              givenUp);
    EXPECT_EQ(Find("InitConnection"), screen);

    ASSERT_TRUE(Click(screen->GetEntityByName("Cancel")));
    ASSERT_TRUE(RunUntil([] { return !Find("InitConnection") && !Find("InitConnectionClosing") && Find("OnlineMenu") &&
                                     GetPos2DEntity(Find("OnlineMenu")).x == 0.0f; },
                         "the online menu in its place", kSlowFrameMs));
    EXPECT_TRUE(Logged("Clicked Cancel entity"));
    const int32_t attempts = GetFailedConnectAttempts();
    RunFor(kSeveralAttemptsMs, kSlowFrameMs);
    EXPECT_EQ(GetFailedConnectAttempts(), attempts) << "the attempts went on after the Cancel";
    EXPECT_EQ(Find("InitConnection"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CancelMoments, ServerStopsUnderTheWorldTest, ::testing::Values(2, kMaxConnectAttempts));

}  // namespace connect_screen_slides
