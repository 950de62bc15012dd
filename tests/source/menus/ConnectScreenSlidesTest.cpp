// The connect screen's slides in the whole client, frame by frame: the player's Escape during a connect
// from the online menu, at several moments of the connect screen's entrance and after it, never leaves
// a column of the window without a screen's picture while the online menu comes back (the clear colour
// would show there as a black band); a reconnect in a world whose world comes back while the connect
// screen is still coming in sends the screen back the way it came, so it and its Cancel, which moves
// with it, only ever uncover the world and never cross it.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    ::testing::AssertionResult AtTheOnlineMenu()
    {
        if (::testing::AssertionResult started = StartClient(false); !started)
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

}  // namespace connect_screen_slides
