// The application's state as the host reports it, against the services test server over HTTPS: the state table's
// answers and the state listeners, the resume batches keyed by the host's facades, a second return to the
// foreground while the first still runs, a background request during the resume from a suspension, and the
// session snapshot that views take while the session manager republishes it.
#include "tests/client-sdk/services/ServicesTestSupport.h"
#include "tests/support/client-sdk/TestHost.h"

#include "corservices/core/log/EventLog.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/PlatformHelper.h>
#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/services/authentication/AuthenticationClient.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace corservices {
namespace {

using cstest::anyContains;
using cstest::ConfigurationFixture;
using cstest::ServicesTestServer;
using cstest::SessionFixture;

using Batch = AsyncResultBatch<Facade*, void*>;

std::vector<std::int32_t> takeStateNotifications(ListenerHandler<StateNotification>& listener)
{
    std::vector<std::int32_t> types;
    while (listener.isNotificationAvailable())
        types.push_back(listener.popNotification().m_type);
    return types;
}

class SuspendedModeTest : public ::testing::Test {
protected:
    SuspendedModeTest() { m_services.serve(SessionFixture(), ConfigurationFixture()); }

    ~SuspendedModeTest() override
    {
        // Whatever a test left, the library goes back to the foreground before it is released.
        Batch back = PlatformHelper::changeState(PlatformHelper::Foreground);
        back.wait(cstest::kCallDeadlineMs);
    }

    ServicesTestServer m_services;
    cstest::ConfiguredServices m_library{m_services};
};

// Each request in each state: the answer, the state the host reads afterwards, and the notification that the
// listeners receive before the transition, whatever its outcome.
TEST_F(SuspendedModeTest, EachRequestIsAnsweredByTheStateTableAfterTheListenersHearOfIt)
{
    struct Case {
        PlatformHelper::State request;
        std::int32_t notification;
        std::uint32_t code;
        const char* message;
        PlatformHelper::State after;
    };
    const Case cases[] = {
        {PlatformHelper::Foreground, 1, 0, "Success", PlatformHelper::Foreground},
        {PlatformHelper::Background, 2, 0, "Success", PlatformHelper::Background},
        {PlatformHelper::Background, 2, 0, "Success", PlatformHelper::Background},
        {PlatformHelper::Suspended, 3, 0, "Success", PlatformHelper::Suspended},
        {PlatformHelper::Background, 2, 7, "Transition to Foreground is required", PlatformHelper::Suspended},
        {PlatformHelper::Suspended, 3, 0, "Success", PlatformHelper::Suspended},
        {static_cast<PlatformHelper::State>(5), 0, 8, "Destination state is not valid: 5", PlatformHelper::Suspended},
    };
    ListenerHandler<StateNotification> listener = InstancesManager::getInstance()->createNotificationListener();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("request ") + std::to_string(c.request) + " then " + std::to_string(c.after));
        const Batch answer = PlatformHelper::changeState(c.request);
        EXPECT_FALSE(answer.isProcessing()) << "every request here is answered at once";
        EXPECT_EQ(answer.getError().m_code, c.code);
        EXPECT_EQ(std::string(answer.getError().m_message.getUtf8()), c.message);
        EXPECT_EQ(PlatformHelper::getState(), c.after);
        EXPECT_EQ(takeStateNotifications(listener), std::vector<std::int32_t>{c.notification});
    }
    const std::vector<cstest::HostAssert> asserts = cstest::TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u) << "the invalid destination is a failed check as well";
    EXPECT_EQ(asserts[0].message, "Destination state is not valid: 5");
    const std::vector<std::string> lines = cstest::takeLogTexts();
    EXPECT_TRUE(anyContains(lines, "Previous transition already led to Foreground  (Current state : Foreground). "
                                   "New call to transitionTo(Foreground) has no effect."));
    EXPECT_TRUE(anyContains(lines, "Previous transition already led to Background  (Current state : Background). "
                                   "New call to transitionTo(Background) has no effect."));
    EXPECT_TRUE(anyContains(lines, "Previous transition already led to Suspended (Current state : Suspended). New "
                                   "call to transitionTo(Suspended) has no effect."));

    Batch resumed = PlatformHelper::changeState(PlatformHelper::Foreground);
    ASSERT_TRUE(resumed.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(resumed.hasSucceeded()) << resumed.getError().m_message.getUtf8();
    EXPECT_TRUE(resumed.getResult().empty()) << "no facade, nothing to resume";
    EXPECT_EQ(PlatformHelper::getState(), PlatformHelper::Foreground);
}

// A return from the background and from a suspension over a facade with a session and one without: one entry per
// facade, under the host's Facade; the facade without a session is resumed at once, and a facade the suspension
// did not record gets its periodic event sending restarted.
TEST_F(SuspendedModeTest, AResumeAnswersForEveryFacadeUnderTheHostsFacade)
{
    InstancesManager::getInstance()->getEventLog().setLogLevel(LogLevel::Info);
    Facade withSession;
    ASSERT_TRUE(cstest::createTestSession(withSession).hasSucceeded());
    Facade withoutSession;

    ASSERT_TRUE(PlatformHelper::changeState(PlatformHelper::Background).hasSucceeded());
    Batch first = PlatformHelper::changeState(PlatformHelper::Foreground);
    const Batch second = PlatformHelper::changeState(PlatformHelper::Foreground);
    EXPECT_TRUE(first == second) << "a second request while the first runs answers with the running resume";
    EXPECT_EQ(PlatformHelper::getState(), PlatformHelper::Background) << "the resume is still running";
    ASSERT_TRUE(first.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(first.hasSucceeded()) << first.getError().m_message.getUtf8();
    EXPECT_EQ(PlatformHelper::getState(), PlatformHelper::Foreground);
    ASSERT_EQ(first.getResult().size(), 2u);
    ASSERT_EQ(first.getResult().count(&withSession), 1u);
    EXPECT_TRUE(first.getResult().at(&withSession).hasSucceeded());
    ASSERT_EQ(first.getResult().count(&withoutSession), 1u);
    EXPECT_TRUE(first.getResult().at(&withoutSession).hasFailed()) << "no session link to detect";
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(),
                            "Transition Background -> Foreground already processing. Return the AsyncResult of the "
                            "previous transition"));

    ASSERT_TRUE(PlatformHelper::changeState(PlatformHelper::Suspended).hasSucceeded());
    Facade registeredWhileSuspended;
    Batch resumed = PlatformHelper::changeState(PlatformHelper::Foreground);
    EXPECT_EQ(PlatformHelper::getState(), PlatformHelper::Suspended) << "the resume is still running";
    ASSERT_TRUE(resumed.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(resumed.hasSucceeded()) << resumed.getError().m_message.getUtf8();
    EXPECT_EQ(PlatformHelper::getState(), PlatformHelper::Foreground);
    ASSERT_EQ(resumed.getResult().size(), 3u);
    for (Facade* facade : {&withSession, &withoutSession, &registeredWhileSuspended}) {
        ASSERT_EQ(resumed.getResult().count(facade), 1u);
        const AsyncResult<void*>& entry = resumed.getResult().at(facade);
        EXPECT_TRUE(entry.hasSucceeded()) << entry.getError().m_message.getUtf8();
    }
    EXPECT_TRUE(withSession.getAuthenticationClient().getSessionInfo().isValid());
    const std::vector<std::string> lines = cstest::takeLogTexts();
    EXPECT_TRUE(anyContains(lines, "Event periodic job to be resumed : true (facade not found)"));
    EXPECT_TRUE(anyContains(lines, "Terminate connection after suspended mode"));
    EXPECT_TRUE(anyContains(lines, "Restart Messaging after suspended mode"));
}

// The host asks for the background while the resume from a suspension runs: the state stays Suspended while it
// runs, the request answers with the running resume, and when the resume ends the state settles to the
// background.
TEST_F(SuspendedModeTest, ABackgroundRequestDuringTheResumeFromASuspensionSettlesToTheBackground)
{
    Facade facade;
    ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
    ASSERT_TRUE(PlatformHelper::changeState(PlatformHelper::Suspended).hasSucceeded());

    Batch resumed = PlatformHelper::changeState(PlatformHelper::Foreground);
    const Batch background = PlatformHelper::changeState(PlatformHelper::Background);
    EXPECT_TRUE(background == resumed);
    const Batch again = PlatformHelper::changeState(PlatformHelper::Background);
    EXPECT_TRUE(again == resumed);
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(),
                            "Previous transition already leads to Background (Current state : Suspended). New call to "
                            "transitionTo(Background) has no effect."));
    // The resume runs on the library's threads and may have ended already: until it has, the state is Suspended.
    const PlatformHelper::State during = PlatformHelper::getState();
    EXPECT_TRUE(during == PlatformHelper::Suspended || (during == PlatformHelper::Background && !resumed.isProcessing()))
        << during;
    ASSERT_TRUE(resumed.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(resumed.hasSucceeded()) << resumed.getError().m_message.getUtf8();
    EXPECT_EQ(PlatformHelper::getState(), PlatformHelper::Background);
}

// Views take the session snapshot on the host's threads while the session manager publishes new ones on others:
// every view sees a whole session.
TEST_F(SuspendedModeTest, ViewsTakeAWholeSessionSnapshotWhileTheSessionManagerRepublishesIt)
{
    Facade facade;
    ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
    SessionManager& manager = facade.getFacadeInternal()->getManager();
    const String ticket = manager.getSessionInfo().getTicket();

    std::atomic<bool> stop{false};
    std::thread publisher([&] {
        while (!stop.load()) {
            const SmartPtr<ConfigInfo> config = manager.getConfigInfo();
            manager.setConfig(*config);
        }
    });
    int whole = 0;
    for (int i = 0; i < 2000; ++i) {
        const FacadeInterface view(*facade.getFacadeInternal());
        whole += view.getSessionInfo().getTicket() == ticket ? 1 : 0;
    }
    stop.store(true);
    publisher.join();
    EXPECT_EQ(whole, 2000);
    EXPECT_TRUE(manager.isReady());
}

}  // namespace
}  // namespace corservices
