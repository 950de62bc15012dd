// The program sent to the background and brought back, with no frames between (the system runs none
// while it is away): back within twenty seconds, a logged-on client pings its server; back later, it
// logs on again, since the server will have dropped it. A connection still on its way to a logon is
// left to its own flow, whose time-out decides: the return does not end it.
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr uint32_t kShortAwayMs = 5000;
constexpr uint32_t kLongAwayMs = 25000;

class ReturnToForegroundTest : public testsupport::HostileServerTest {
protected:
    void AwayFor(uint32_t ms)
    {
        m_app->OnEnterBackground();
        m_system.Clock().AdvanceMs(ms);
        m_app->OnEnterForeground();
    }

    size_t PingsReceived() const
    {
        const std::vector<testsupport::ReceivedMessage>& received = m_server.GetReceived();
        return static_cast<size_t>(std::count_if(received.begin(), received.end(), [](const auto& message) {
            return message.type == NET_MESSAGE_ZEZU_PACKET && message.Packet().packetType == ZEZU_PING;
        }));
    }
};

TEST_F(ReturnToForegroundTest, ALoggedOnClientPingsAfterAShortAbsenceAndLogsOnAgainAfterALongOne)
{
    EnterWorld();
    m_server.TakeReceived();
    AwayFor(kShortAwayMs);
    EXPECT_TRUE(Connection()->IsConnected());
    RunFor(200);
    EXPECT_EQ(PingsReceived(), 1u);
    EXPECT_EQ(CountTexts("requestedName|"), 0u);

    AwayFor(kLongAwayMs);
    EXPECT_FALSE(Connection()->IsConnected()) << "the connection the server has dropped by now goes at once";
    EXPECT_TRUE(LogsOnAgainAndAnswersPing());
}

TEST_F(ReturnToForegroundTest, AConnectionNotYetLoggedOnIsLeftToItsFlow)
{
    StartClient(&m_server);
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
    ASSERT_TRUE(Connection()->IsConnected());
    ASSERT_FALSE(Connection()->IsLoggedOn());
    AwayFor(kLongAwayMs);
    EXPECT_TRUE(Connection()->IsConnected());
}

}  // namespace
