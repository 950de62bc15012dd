// The player logs out while the notification connection that a resume from the suspended mode opens again is on
// its way: before the opening starts, while its ask waits for the notification service, while its websocket upgrade
// waits for its answer or has just been answered, or while a retry after a refused ask waits for its delay. The
// logout ends the opening: the service is asked nothing more for the session that is gone (and never without a
// ticket), no websocket opens for it, an upgrade answered all the same sends nothing but its close, and the host
// hears nothing of it. The player's next login opens its own connection, which a step of the old opening coming
// late leaves alone.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/CacheEmptying.h"
#include "tests/support/client-sdk/LogGate.h"
#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/NotificationGap.h"
#include "tests/support/client-sdk/NotificationService.h"
#include "tests/support/client-sdk/ResultWaits.h"
#include "tests/support/client-sdk/TestHost.h"

#include <corservices/PlatformHelper.h>
#include <corservices/core/chrono/ClockSteady.h>
#include <corservices/core/log/LoggingHelper.h>
#include <corservices/services/notification/NotificationClient.h>
#include <corservices/services/notification/NotificationCorServices.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::NotificationCorServicesType;

const cstest::SessionFixture kReopeningSession;
// A retry of a refused opening waits this long on the library's clock, which the test moves: well above a login's
// time on a slow machine, and below the connection's ping interval, which the move passes over.
constexpr std::uint64_t kRetryDelayMs = 10000;
// Logged by the resume on the scheduler's thread right before it starts the opening.
constexpr const char* kBeforeTheOpening = "Restart Messaging after suspended mode";
// Logged once the session's opening (after a login or a resume) has ended, however it ended.
constexpr const char* kOpeningEnded = "Terminating post login operations.";
// Logged by the websocket's opening on the scheduler's thread once the upgrade was answered, before the session's
// opening takes the connection.
constexpr const char* kUpgradeAnswered = "Websocket connected to";

cstest::ConfigurationFixture reopeningConfiguration()
{
    cstest::ConfigurationFixture configuration;
    cstest::NotificationService::switchOn(configuration);
    cstest::NotificationService::retryOpeningsAfter(configuration, kRetryDelayMs);
    return configuration;
}

class LogoutDuringReopeningTest : public ::testing::Test {
protected:
    LogoutDuringReopeningTest()
    {
        m_clock.follow();
        m_services.serve(kReopeningSession, reopeningConfiguration());
        m_signedIn.emplace(m_services);
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_signedIn->sessionCreated());
        corservices::LoggingHelper::setLevel(corservices::LogLevel::Info);
        ASSERT_TRUE(waitUntilNotificationsArrive()) << "the login opened no connection";
    }

    void TearDown() override { corservices::LoggingHelper::setLevel(corservices::LogLevel::Warning); }

    corservices::Facade& facade() { return m_signedIn->facade(); }

    bool waitUntilNotificationsArrive() { return m_notifications.waitUntilDelivered(facade()); }

    // What the host heard of the connection since the last time it was asked.
    std::vector<std::string> heard()
    {
        std::vector<std::string> types;
        while (m_heard.isNotificationAvailable())
            types.push_back(cstest::connectionStateName(m_heard.popNotification().m_type));
        return types;
    }

    // True once a log line holding `part` was written since the last look.
    static bool logged(const char* part)
    {
        return cstest::eventually([part] {
            for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines()) {
                if (line.text.find(part) != std::string::npos)
                    return true;
            }
            return false;
        });
    }

    std::vector<cstest::ReceivedRequest> asks() const
    {
        return m_services.requestsOf("POST", cstest::NotificationService::kResourcePath);
    }

    // The frames the clients sent since the first `count`.
    std::vector<cstest::ClientFrame> framesSince(std::size_t count)
    {
        const std::vector<cstest::ClientFrame> frames = m_notifications.websocket().frames();
        return std::vector<cstest::ClientFrame>(frames.begin() + static_cast<std::ptrdiff_t>(std::min(count, frames.size())),
                                                frames.end());
    }

    // Before the library, which ends under it.
    cstest::ManualSteadySource m_clock{corservices::ClockSteady::getTimeNano()};
    cstest::ServicesTestServer m_services;
    cstest::NotificationService m_notifications{m_services};
    std::optional<cstest::SignedInFacade> m_signedIn;
    corservices::ListenerHandler<corservices::NotificationCorServices> m_heard;
};

// Where the resume's opening stands when the player logs out.
struct ReopeningPoint {
    const char* name;
    // Resumes and brings the opening to the point; true once it stands there.
    std::function<bool()> reach;
    // Once the player logged out: lets the opening go on from the point; true once its steps ran.
    std::function<bool()> goOn;
    // Whether the steps run once the new login is made (else before it).
    bool goesOnAfterTheNewLogin;
    // Whether the upgrade was answered, so that a socket is open that the close handshake ends.
    bool opensASocket = false;
};

TEST_F(LogoutDuringReopeningTest, ALogoutEndsTheOpeningAtEachPointAndTheNextLoginOpensItsOwn)
{
    std::shared_ptr<cstest::ReplyHold> heldAsk;
    std::shared_ptr<cstest::ReplyHold> heldUpgrade;
    std::optional<cstest::LogGate> gate;
    const ReopeningPoint points[] = {
        {"before the opening's delay ends",
         [&] {
             // The library's clock stands still from the moment the resume starts the opening, whose delay then
             // lasts until the test lets the clock go on.
             gate.emplace(kBeforeTheOpening);
             if (!corservices::PlatformHelper::changeState(corservices::PlatformHelper::Suspended).hasSucceeded())
                 return false;
             const corservices::AsyncResultBatch<corservices::Facade*, void*> resumed =
                 corservices::PlatformHelper::changeState(corservices::PlatformHelper::Foreground);
             if (!gate->waitUntilReached())
                 return false;
             m_clock.hold();
             gate->open();
             return resumed.wait(cstest::kCallDeadlineMs);
         },
         [&] {
             cstest::TestHost::instance().takeLogLines();
             m_clock.follow();
             return logged(kOpeningEnded);
         },
         false},
        {"while its ask waits for the service",
         [&] {
             heldAsk = m_notifications.holdNextOpening();
             return cstest::emptyCachesBy(cstest::CacheEmptying::ResumeFromSuspended) &&
                    heldAsk->waitForHeld(1, cstest::kWaitDeadline);
         },
         [&] {
             cstest::TestHost::instance().takeLogLines();
             heldAsk->release();
             return logged(kOpeningEnded);
         },
         false},
        {"while its websocket upgrade waits for its answer",
         [&] {
             heldUpgrade = m_notifications.websocket().holdNextHandshake();
             return cstest::emptyCachesBy(cstest::CacheEmptying::ResumeFromSuspended) &&
                    heldUpgrade->waitForHeld(1, cstest::kWaitDeadline);
         },
         [&] {
             cstest::TestHost::instance().takeLogLines();
             heldUpgrade->release();
             return logged(kOpeningEnded);
         },
         false, true},
        {"as its websocket upgrade is answered",
         [&] {
             // The scheduler's thread stands where the upgrade's answer was read, before the session's opening
             // takes the connection, until the logout is asked.
             gate.emplace(kUpgradeAnswered);
             return cstest::emptyCachesBy(cstest::CacheEmptying::ResumeFromSuspended) && gate->waitUntilReached();
         },
         [&] {
             cstest::TestHost::instance().takeLogLines();
             gate->open();
             return logged(kOpeningEnded);
         },
         false, true},
        {"while a retry waits for its delay",
         [&] {
             m_notifications.refuseOpenings(503);
             const std::size_t before = asks().size();
             if (!cstest::emptyCachesBy(cstest::CacheEmptying::ResumeFromSuspended))
                 return false;
             // The retry tells the host it reconnects as it begins to wait.
             return cstest::eventually([&] {
                 for (const std::string& type : heard()) {
                     if (type == "Reconnecting")
                         return asks().size() > before;
                 }
                 return false;
             });
         },
         [&] {
             m_clock.advance((kRetryDelayMs + 1000) * 1000 * 1000);
             return true;
         },
         true},
    };
    for (const ReopeningPoint& point : points) {
        SCOPED_TRACE(point.name);
        m_heard = facade().getNotificationClient().createNotificationListenerCorServices();
        ASSERT_TRUE(point.reach());
        m_notifications.serveOpenings();
        const std::size_t asksBefore = asks().size();
        const std::size_t handshakesBefore = m_notifications.websocket().handshakes().size();
        const std::size_t framesBefore = m_notifications.websocket().frames().size();
        heard();

        const corservices::AsyncResult<void*> loggedOut = facade().deleteSession();
        if (!point.goesOnAfterTheNewLogin) {
            ASSERT_TRUE(point.goOn());
        }
        ASSERT_TRUE(loggedOut.wait(cstest::kCallDeadlineMs));
        EXPECT_TRUE(loggedOut.hasSucceeded()) << loggedOut.getError().m_message.getUtf8();
        gate.reset();
        EXPECT_EQ(asks().size(), asksBefore) << "the service was asked for a connection of a session that is gone";
        EXPECT_EQ(m_notifications.websocket().handshakes().size(), handshakesBefore)
            << "a websocket opened for a session that is gone";
        if (point.opensASocket) {
            EXPECT_TRUE(cstest::eventually([&] { return !framesSince(framesBefore).empty(); }))
                << "the socket the upgrade opened was not closed with the close handshake";
        }
        for (const cstest::ClientFrame& frame : framesSince(framesBefore))
            EXPECT_EQ(frame.opcode, 0x8) << "a frame other than the close for a session that is gone";
        EXPECT_EQ(heard(), std::vector<std::string>()) << "the host heard of a connection of a session that is gone";

        ASSERT_TRUE(cstest::createTestSession(facade()).hasSucceeded());
        ASSERT_TRUE(waitUntilNotificationsArrive()) << "the new login's connection does not deliver";
        if (point.goesOnAfterTheNewLogin) {
            ASSERT_TRUE(point.goOn());
            ASSERT_TRUE(waitUntilNotificationsArrive()) << "the old opening's late step broke the new connection";
        }
        const std::vector<cstest::ReceivedRequest> sent = asks();
        ASSERT_GE(sent.size(), asksBefore);
        EXPECT_EQ(sent.size() - asksBefore, 1u) << "only the new login asks for a connection";
        for (const cstest::ReceivedRequest& ask : sent)
            EXPECT_EQ(ask.header("Authorization"), "Cor_v1 t=" + kReopeningSession.ticket) << "an ask without the ticket";
        EXPECT_EQ(m_notifications.websocket().handshakes().size() - handshakesBefore, 1u);
        EXPECT_EQ(heard(), std::vector<std::string>{"Connected"}) << "the host hears only the new connection";
    }
}

}  // namespace
