// The authentication client's session operations against the services test server over HTTPS: the refusals of a
// session creation (one already running, one already made, another player on a bound facade, previous event
// sessions after the event system stopped), the notification of a new session, and a deletion without a session.
#include "tests/client-sdk/services/ServicesTestSupport.h"
#include "tests/support/client-sdk/TestHost.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/services/authentication/AuthenticationClient.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::ConfigurationFixture;
using cstest::ServicesTestServer;
using cstest::SessionFixture;
using cstest::text;

PlayerCredentials emailCredentials(const char* email)
{
    return PlayerCredentials(email, cstest::kTestPassword, RememberMe::Disabled);
}

class AuthenticationClientTest : public ::testing::Test {
protected:
    AuthenticationClientTest() { m_services.serve(SessionFixture(), ConfigurationFixture()); }

    std::size_t sessionPosts() const { return m_services.requestsOf("POST", ServicesTestServer::kSessionsPath).size(); }

    ServicesTestServer m_services;
    cstest::ConfiguredServices m_library{m_services};
};

// A creation while one runs is refused at once; once the session exists, a creation succeeds without asking the
// service again; the listener made before the first creation hears of the new session.
TEST_F(AuthenticationClientTest, ACreationIsRefusedWhileOneRunsAndNotRepeatedOnceTheSessionExists)
{
    Facade facade;
    ListenerHandler<AuthenticationNotification> listener =
        facade.getAuthenticationClient().createNotificationListener();
    const PlayerCredentials credentials = emailCredentials(cstest::kTestEmail);
    AsyncResult<void*> first = facade.createSession(credentials, SessionConfig());
    const AsyncResult<void*> second = facade.createSession(credentials, SessionConfig());
    EXPECT_FALSE(second.isProcessing());
    EXPECT_EQ(second.getError().m_code, 278u);
    EXPECT_EQ(text(second.getError().m_message), "A session creation is currently in progress");
    ASSERT_TRUE(first.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(first.hasSucceeded()) << first.getError().m_message.getUtf8();
    EXPECT_EQ(text(first.getError().m_message), "OK");

    const AsyncResult<void*> third = facade.createSession(credentials, SessionConfig());
    EXPECT_FALSE(third.isProcessing());
    EXPECT_TRUE(third.hasSucceeded());
    EXPECT_EQ(text(third.getError().m_message),
              "The session is already created. You must do a deleteSession before creating a new session.");
    EXPECT_EQ(sessionPosts(), 1u);

    std::vector<AuthenticationNotificationType::Enum> types;
    while (listener.isNotificationAvailable())
        types.push_back(listener.popNotification().m_type);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), AuthenticationNotificationType::SessionInfoUpdated);
}

// The first session binds the facade to its player: another e-mail address is refused, the same one in another
// letter case is the same player, and credentials without an address cannot tell.
TEST_F(AuthenticationClientTest, AFacadeBoundToAPlayerRefusesAnotherPlayersCredentials)
{
    Facade facade;
    ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
    ASSERT_TRUE(facade.deleteSession().wait(cstest::kCallDeadlineMs));

    const AsyncResult<void*> other =
        facade.createSession(emailCredentials("someone.else@example.com"), SessionConfig());
    EXPECT_FALSE(other.isProcessing());
    EXPECT_EQ(other.getError().m_code, 277u);
    EXPECT_EQ(text(other.getError().m_message),
              "The given credentials do not match those of the player binded to the current facade. Instantiate "
              "another facade to create a session with a new player");
    EXPECT_EQ(sessionPosts(), 1u) << "refused before any request";

    const AsyncResult<void*> sameInCapitals = cstest::createTestSession(facade, emailCredentials("TESTER@Example.COM"));
    EXPECT_TRUE(sameInCapitals.hasSucceeded()) << sameInCapitals.getError().m_message.getUtf8();
    EXPECT_EQ(sessionPosts(), 2u);
}

// After the event client handed out its unsent events at the end of the game, previous event sessions are
// refused; a configuration without them is taken.
TEST_F(AuthenticationClientTest, PreviousEventSessionsAreRefusedOnceTheEventSystemStopped)
{
    Facade facade;
    facade.getFacadeInternal()->getManager().setEventSystemStopped();
    const SessionConfig withPrevious(SessionConfig::EventsParms(Json("{}"), "previous-event-session"));
    const AsyncResult<void*> refused = facade.createSession(emailCredentials(cstest::kTestEmail), withPrevious);
    EXPECT_FALSE(refused.isProcessing());
    EXPECT_EQ(refused.getError().m_code, 2821u);
    EXPECT_EQ(text(refused.getError().m_message),
              "m_previousEventSessions was set despite EventClient::popUnsentEventsEndOfGame() has been called. The "
              "event system is stopped once this function is called, so the previous event session is refused.");
    EXPECT_EQ(sessionPosts(), 0u);

    const AsyncResult<void*> taken = cstest::createTestSession(facade);
    EXPECT_TRUE(taken.hasSucceeded()) << taken.getError().m_message.getUtf8();
}

// Deleting a session that is not valid any more asks nothing of the service, succeeds with its reason and leaves
// the facade without a session.
TEST_F(AuthenticationClientTest, ADeletionWithoutAValidSessionSucceedsAtOnceAndClearsTheSession)
{
    Facade facade;
    const AsyncResult<void*> nothing = facade.deleteSession();
    EXPECT_FALSE(nothing.isProcessing());
    EXPECT_TRUE(nothing.hasSucceeded());
    EXPECT_EQ(text(nothing.getError().m_message), "Delete session unnecessary (invalid session info).");

    ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
    SessionManager& manager = facade.getFacadeInternal()->getManager();
    manager.getSessionInfo().setExpirationTime(0);
    cstest::TestHost::instance().takeLogLines();
    const AsyncResult<void*> expired = facade.deleteSession();
    EXPECT_FALSE(expired.isProcessing());
    EXPECT_TRUE(expired.hasSucceeded());
    EXPECT_EQ(text(expired.getError().m_message), "Delete session unnecessary (invalid session info).");
    bool warned = false;
    for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines()) {
        warned = warned || line.text.find("Delete session unnecessary (invalid session info), i.e. the player is not "
                                          "logged in to CorServices.") != std::string::npos;
    }
    EXPECT_TRUE(warned);
    EXPECT_TRUE(m_services.requestsOf("DELETE", ServicesTestServer::kSessionsPath).empty());
    EXPECT_TRUE(facade.getAuthenticationClient().getSessionInfo().isDefault()) << "the session was cleared";
    EXPECT_TRUE(manager.isReady()) << "clearing keeps the configured mark";
}

}  // namespace
}  // namespace corservices
