// The host's facades with a configured library: their registration with the instance, the clients they make
// once on first use (also when two threads ask together), a locale change reaching every facade's caches, the
// server time a session reply sets, and a facade the host forgot to delete before shutting the library down
// (its session calls then fail instead of ending the process).
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "corservices/core/cache/ClearableCache.h"
#include "corservices/core/helpers/FacadesManager.h"
#include "corservices/core/helpers/LocaleCodeHolder.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "tests/support/client-sdk/TestHost.h"

#include <corservices/ServerTimeHelper.h>
#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/notification/NotificationClient.h>
#include <corservices/services/remoteLog/RemoteLogClient.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace corservices {
namespace {

bool isRegistered(const Facade& facade)
{
    const auto facades = InstancesManager::getInstance()->getFacadesManager().getFacades();
    return std::any_of(facades.begin(), facades.end(), [&facade](const SmartPtr<FacadeInternal>& entry) {
        return entry.getPtr() == facade.getFacadeInternal();
    });
}

std::vector<std::string> messagesOf(const std::vector<cstest::HostAssert>& asserts)
{
    std::vector<std::string> messages;
    for (const cstest::HostAssert& reported : asserts)
        messages.push_back(reported.message);
    return messages;
}

TEST(FacadeTest, AFacadeIsRegisteredWhileItLivesAndTheManagerRefusesDoubleOrUnknownEntries)
{
    cstest::ServicesTestServer services;
    cstest::ConfiguredServices configured(services);
    ASSERT_EQ(configured.result(), ConfigureResult::Success);
    FacadesManager& manager = InstancesManager::getInstance()->getFacadesManager();
    {
        Facade facade;
        ASSERT_NE(facade.getFacadeInternal(), nullptr);
        // The facade's reference and the manager's.
        EXPECT_EQ(facade.getFacadeInternal()->getRefCount(), 2);
        EXPECT_TRUE(isRegistered(facade));

        const SmartPtr<FacadeInternal> registered(facade.getFacadeInternal());
        EXPECT_FALSE(manager.registerInstance(registered));
        const SmartPtr<FacadeInternal> stranger(newObject<FacadeInternal>(CORSERVICES_HERE));
        EXPECT_FALSE(manager.unregisterInstance(stranger));
        EXPECT_EQ(messagesOf(cstest::TestHost::instance().takeHostAsserts()),
                  (std::vector<std::string>{"This facade has already been registered.",
                                            "This facade has not been registered?"}));
        EXPECT_TRUE(isRegistered(facade));
    }
    EXPECT_TRUE(manager.getFacades().empty());
    EXPECT_TRUE(cstest::TestHost::instance().takeHostAsserts().empty());
}

TEST(FacadeTest, EachClientIsMadeOnceEvenWhenTwoThreadsAskForItTogether)
{
    cstest::ServicesTestServer services;
    cstest::ConfiguredServices configured(services);
    ASSERT_EQ(configured.result(), ConfigureResult::Success);
    Facade facade;
    const Facade& constFacade = facade;

    struct Seen {
        const void* authentication = nullptr;
        const void* notification = nullptr;
        const void* remoteLog = nullptr;
    };
    Seen seen[2];
    const auto ask = [&facade](Seen& into) {
        into.authentication = &facade.getAuthenticationClient();
        into.notification = &facade.getNotificationClient();
        into.remoteLog = &facade.getRemoteLogClient();
    };
    std::thread other(ask, std::ref(seen[1]));
    ask(seen[0]);
    other.join();

    EXPECT_EQ(seen[0].authentication, seen[1].authentication);
    EXPECT_EQ(seen[0].notification, seen[1].notification);
    EXPECT_EQ(seen[0].remoteLog, seen[1].remoteLog);
    // The const form hands out the same client.
    EXPECT_EQ(&constFacade.getAuthenticationClient(), seen[0].authentication);
    // The host listens to its session's notifications through the facade.
    ListenerHandler<NotificationCustom> listener = facade.getNotificationClient().createNotificationListenerCustom();
    EXPECT_FALSE(listener.isNotificationAvailable());
}

// A cache of one facade that records how it was emptied.
class RecordingCache : public ClearableCache {
public:
    void clearEntries(CacheAction::Enum cacheAction) override { m_clears.push_back(cacheAction); }
    const std::vector<CacheAction::Enum>& clears() const { return m_clears; }

private:
    std::vector<CacheAction::Enum> m_clears;
};

TEST(FacadeTest, ALocaleChangeEmptiesEveryFacadesCachesAndEarlierReadersKeepTheCodeTheyTook)
{
    cstest::ServicesTestServer services;
    cstest::ConfiguredServices configured(services);
    ASSERT_EQ(configured.result(), ConfigureResult::Success);
    InstancesManager& instance = *InstancesManager::getInstance();
    instance.setLocaleCode(String("fr-FR"));
    const SmartPtr<LocaleCodeHolder> earlier = instance.getLocaleCodeHolder();

    RecordingCache caches[2];
    {
        Facade facades[2];
        for (int i = 0; i < 2; ++i)
            facades[i].getFacadeInternal()->registerCache(CacheUnit::Friends, caches[i]);

        instance.setLocaleCode(String("de-DE"));

        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(caches[i].clears(), std::vector<CacheAction::Enum>{CacheAction::ClearAll}) << "facade " << i;
            facades[i].getFacadeInternal()->unregisterCache(CacheUnit::Friends);
        }
    }
    EXPECT_STREQ(earlier->getCode().getUtf8(), "fr-FR");
    EXPECT_STREQ(instance.getLocaleCode().getUtf8(), "de-DE");
}

TEST(FacadeTest, TheServerTimeIsUnknownUntilASessionReplySetsTheServerClock)
{
    EXPECT_FALSE(ServerTimeHelper::getServerTime().isValid()) << "without an instance";
    cstest::ServicesTestServer services;
    const cstest::SessionFixture session;
    services.serve(session, cstest::ConfigurationFixture());
    cstest::ConfiguredServices configured(services);
    ASSERT_EQ(configured.result(), ConfigureResult::Success);
    EXPECT_FALSE(ServerTimeHelper::getServerTime().isValid()) << "before any session reply";

    Facade facade;
    const AsyncResult<void*> created = cstest::createTestSession(facade);
    ASSERT_TRUE(created.hasSucceeded()) << created.getError().m_message.getUtf8();
    // The fixture's reply says 2026-03-01T10:00:00Z; the clock runs on from there.
    const DateTime serverTime = ServerTimeHelper::getServerTime();
    ASSERT_TRUE(serverTime.isValid());
    EXPECT_EQ(serverTime.date, Date(2026, 3, 1));
    EXPECT_EQ(serverTime.time.hour, 10);
    EXPECT_LT(serverTime.time.minute, 2);
    facade.deleteSession().wait(cstest::kCallDeadlineMs);
}

TEST(FacadeTest, AFacadeLeftAliveAtShutDownIsInvalidatedKeepsItsRemoteLogClientAndGoesWithoutALeak)
{
    cstest::ServicesTestServer services;
    cstest::ConfiguredServices configured(services);
    ASSERT_EQ(configured.result(), ConfigureResult::Success);
    auto facade = std::make_unique<Facade>();
    const RemoteLogClient* remoteLog = &facade->getRemoteLogClient();
    facade->getAuthenticationClient();

    // The facade still holds JSON values of the library, so the last release may answer "retry"; the instance
    // goes all the same.
    cstest::eventually([] {
        uninitializeSdk();
        return !isCorServicesSdkInitialized();
    });
    ASSERT_FALSE(isCorServicesSdkInitialized());
    EXPECT_FALSE(facade->getFacadeInternal()->isValid());

    // Without an instance the checks go straight to the system check.
    EXPECT_EQ(&facade->getRemoteLogClient(), remoteLog);
    EXPECT_EQ(cstest::TestHost::instance().takeSystemChecks().size(), 1u);
    // Its session calls fail with the report instead of asking for the clients the shut-down deleted.
    for (const AsyncResult<void*>& refused : {cstest::createTestSession(*facade), facade->deleteSession()}) {
        ASSERT_TRUE(refused.hasFailed());
        EXPECT_EQ(std::string(refused.getError().m_message.getUtf8()),
                  "The facade instance cannot be used anymore. The invalidate() method has been called.");
    }
    std::vector<std::string> refusals;
    for (const cstest::SystemCheck& check : cstest::TestHost::instance().takeSystemChecks())
        refusals.push_back(check.expression);
    EXPECT_EQ(refusals, (std::vector<std::string>{"m_valid", "m_valid"}));
    facade.reset();
    std::vector<std::string> expressions;
    for (const cstest::SystemCheck& check : cstest::TestHost::instance().takeSystemChecks())
        expressions.push_back(check.expression);
    EXPECT_EQ(expressions, (std::vector<std::string>{"s_instance != 0", "false"}));
    EXPECT_TRUE(configured.uninitialize());
}

}  // namespace
}  // namespace corservices
