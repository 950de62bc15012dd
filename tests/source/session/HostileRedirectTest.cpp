// A server that sends the player to a server where nothing listens: the move fails as a failed
// connection does, with a message, and the client logs on again at the server it came from.
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/SessionConstants.h"
#include "tests/support/engine/LoopbackSocket.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback TCP port bound for the test's life but never listening: a connect to it is refused at
// once, and no other program can take it meanwhile.
class RefusingPort {
public:
    RefusingPort()
    {
        m_socket = testsupport::BindLoopbackSocket(SOCK_STREAM, &m_port);
        if (m_socket < 0)
            ADD_FAILURE() << "no loopback port to bind";
    }
    ~RefusingPort()
    {
        if (m_socket >= 0)
            close(m_socket);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    // The game port whose TCP fallback port this is.
    int32_t GamePort() const { return static_cast<int32_t>(m_port) - static_cast<int32_t>(kTcpPortOffset); }

private:
    int m_socket = -1;
    uint16_t m_port = 0;
};

class HostileRedirectTest : public testsupport::HostileServerTest {
protected:
    void Redirect(const std::string& host, int32_t port, size_t padding = 0)
    {
        VariantList redirect;
        redirect.Get(0).SetString("OnRedirectServer");
        redirect.Get(1).SetString(host);
        redirect.Get(2).SetInt32(port);
        if (padding)
            redirect.Get(3).SetString(std::string(padding, 'x'));
        m_server.SendCall(redirect);
    }
};

TEST_F(HostileRedirectTest, AMoveToAServerThatRefusesEndsBackAtTheServerItCameFrom)
{
    EnterWorld();
    const RefusingPort nowhere;
    Redirect("127.0.0.1", nowhere.GamePort(), 271 * 1024);
    EXPECT_TRUE(LogsOnAgainAndAnswersPing()) << "logged on again at the server the session came from";
    EXPECT_TRUE(Logged("refused the connection; back to the session's server"));
    EXPECT_EQ(m_app->GetServerPort(), static_cast<int32_t>(m_server.GetPort()));
    EXPECT_EQ(Connection()->GetState(), ENetClient::kConnected);
}

TEST_F(HostileRedirectTest, AMoveToNoServerIsRefusedAndTheSessionStays)
{
    EnterWorld();
    const struct {
        const char* host;
        int32_t port;
    } cases[] = {{"no host at all!", 17091}, {"127.0.0.1", 70000}, {"127.0.0.1", 0}, {"", 17091}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        Redirect(c.host, c.port);
        EXPECT_TRUE(AnswersPing());
        EXPECT_EQ(m_app->GetServerPort(), static_cast<int32_t>(m_server.GetPort()));
        EXPECT_NE(GameLogic()->GetWorld(), nullptr);
    }
    EXPECT_EQ(CountLogged("Server move refused"), 4u);
}

}  // namespace
