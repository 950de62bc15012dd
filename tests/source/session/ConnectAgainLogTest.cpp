// The connect flow's log as the player reads it when connecting again after a Cancel: each connect
// starts a fresh console, which shows its own "Getting server address" line once and nothing of the
// attempt the player cancelled.
#include "engine/core/Console.h"
#include "engine/core/Entity.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/util/ScreenUtils.h"
#include "tests/source/hud/PressButton.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Its start: after a failed connect of an earlier session the flow asks the alternate host, and the line
// says so after these words.
constexpr const char* kAddressLine = "Getting `wserver address``";

class ConnectAgainLogTest : public testsupport::GameSessionTest {
protected:
    ConnectAgainLogTest() { SetupScreenInfo(1024, 768, 0); }

    // The lines the HUD's console panel draws.
    static std::vector<std::string> DrawnLines()
    {
        Entity* panel = GetEntityRoot()->GetEntityByName("ConsoleLogParent");
        Entity* holder = panel ? panel->GetEntityByName("LogDisplayEntity") : nullptr;
        auto* display = holder ? dynamic_cast<LogDisplayComponent*>(holder->GetComponentByName("LogDisplay")) : nullptr;
        const Console* console = display ? display->GetDisplayedConsole() : nullptr;
        std::vector<std::string> lines;
        for (size_t i = 0; console && i < console->GetLineCount(); ++i)
            lines.push_back(console->GetLine(i));
        return lines;
    }
    // How many drawn lines show `text` as a system line (the panel wraps each in its colour codes).
    static long Drawn(const std::string& text)
    {
        const std::vector<std::string> lines = DrawnLines();
        const std::string shown = testsupport::SystemLine(text);
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(shown) != std::string::npos; });
    }
    size_t Logins() const
    {
        const std::vector<testsupport::ReceivedMessage>& received = m_server.GetReceived();
        return static_cast<size_t>(std::count_if(received.begin(), received.end(), [](const auto& message) {
            return message.Text().rfind("requestedName|", 0) == 0;
        }));
    }

    testsupport::LoopbackGameServer m_server;
};

TEST_F(ConnectAgainLogTest, EachConnectAfterACancelShowsItsAddressLineOnce)
{
    const struct {
        const char* when;
        bool afterTheLogon;
    } cancels[] = {
        {"as soon as the address line shows", false},
        {"after the logon went", true},
    };
    StartClient(&m_server);
    // The console panel the connect flow builds is the one under test, not the fixture's own catcher.
    GetEntityRoot()->RemoveEntityByAddress(m_logDisplay->GetParent());
    m_logDisplay = nullptr;
    ASSERT_TRUE(RunUntil([&] { return Drawn(kAddressLine) > 0; }));
    EXPECT_EQ(Drawn(kAddressLine), 1) << "the first connect";
    size_t loginsBefore = 0;
    for (const auto& cancel : cancels) {
        SCOPED_TRACE(cancel.when);
        if (cancel.afterTheLogon) {
            ASSERT_TRUE(RunUntil([&] { return Logins() > loginsBefore; }));
        }
        Entity* screen = GetEntityRoot()->GetEntityByName("InitConnection");
        PressButton(screen ? screen->GetEntityByName("Cancel") : nullptr);
        Frame();
        Entity* menu = GetEntityRoot()->GetEntityByName("OnlineMenu");
        loginsBefore = Logins();
        PressButton(menu ? menu->GetEntityByName("Start") : nullptr);
        ASSERT_TRUE(RunUntil([&] { return Logins() > loginsBefore; }));
        EXPECT_EQ(Drawn(kAddressLine), 1);
        EXPECT_EQ(Drawn("Canceled logon."), 0) << "a line of the cancelled attempt";
    }
}

}  // namespace
