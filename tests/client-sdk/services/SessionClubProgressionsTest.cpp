// The session's club progressions against the player's actions resource of the services test server over HTTPS in
// a real session: callers of a space share one request and its cached answer, the cache manager's pass keeps it,
// its own proxy empties it, and its job manager runs four requests at a time.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/ChallengeFixtures.h"
#include "tests/support/client-sdk/NumberedGuid.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/cacheManager/CacheManager.h"
#include "corservices/services/club/SessionManagerClub.h"
#include "corservices/services/club/SessionManagerClubProxy.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace {

using corservices::AsyncResult;
using corservices::CacheUnit;
using corservices::ClubProgressions;
using corservices::SessionManagerClub;
using corservices::SpaceId;
using corservices::String;
using cstest::ScriptedResponse;

const cstest::SessionFixture kSessionClubSession;

class SessionClubProgressionsTest : public ::testing::Test {
protected:
    SessionClubProgressionsTest()
    {
        cstest::ConfigurationFixture configuration;
        configuration.resourceUrls = cstest::clubUrlTemplates(m_services, true);
        m_services.serve(kSessionClubSession, configuration);
        const nlohmann::json items = {{"actions",
                                       {cstest::progressionItemJson(5, 10, false, "u1"),
                                        cstest::progressionItemJson(0, 50, false, "x1"),
                                        cstest::progressionItemJson(0, 0, false, "c1")}}};
        m_answer = ScriptedResponse::withBody(200, items.dump());
        m_services.http().route(cstest::profileActionsPath(), {m_answer});
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::FacadeInternal& facade() { return *m_signedIn->facade().getFacadeInternal(); }
    SessionManagerClub& session() { return facade().getManager().getSessionManagerClub(); }
    std::size_t actionRequests() const { return m_services.requestsOf("GET", cstest::profileActionsPath()).size(); }

    cstest::ServicesTestServer m_services;
    ScriptedResponse m_answer;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// Two callers of a space share one request; the answer holds the three lists, and a later caller is answered from
// it. The cache manager's pass empties it with the lists cut from it, and so does its proxy: after either, the next
// caller asks the service again.
TEST_F(SessionClubProgressionsTest, CallersShareOneCachedAnswerUntilTheCachePassOrItsProxyEmptiesIt)
{
    const SpaceId space(String(kSessionClubSession.spaceId.c_str()));
    const AsyncResult<ClubProgressions> first = session().requestProgressions(space);
    const AsyncResult<ClubProgressions> second = session().requestProgressions(space);
    const ClubProgressions progressions = cstest::succeeded(first);
    EXPECT_TRUE(cstest::completes(second));
    EXPECT_EQ(progressions.m_actionsUnit.size(), 1u);
    EXPECT_EQ(progressions.m_actionsXp.size(), 1u);
    EXPECT_EQ(progressions.m_conditions.size(), 1u);
    EXPECT_EQ(actionRequests(), 1u);
    EXPECT_TRUE(cstest::completes(session().requestProgressions(space)));
    EXPECT_EQ(actionRequests(), 1u);

    corservices::CacheManager::clearCaches(facade(), nullptr);
    EXPECT_FALSE(corservices::SessionManagerClubProxy::isCacheFilled(session(), CacheUnit::ClubProgressions));
    EXPECT_TRUE(cstest::completes(session().requestProgressions(space)));
    EXPECT_EQ(actionRequests(), 2u) << "the cache manager's pass empties the session's progressions";

    corservices::SessionManagerClubProxy::invalidateCache(session(), CacheUnit::ClubProgressions);
    EXPECT_FALSE(corservices::SessionManagerClubProxy::isCacheFilled(session(), CacheUnit::ClubProgressions));
    EXPECT_TRUE(cstest::completes(session().requestProgressions(space)));
    EXPECT_EQ(actionRequests(), 3u);
}

// Four spaces' requests run at once; a fifth space's is refused at once, and its entry is tried again later.
TEST_F(SessionClubProgressionsTest, FourRequestsRunAtOnceAndAFifthIsRefused)
{
    ScriptedResponse held = m_answer;
    held.hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route(cstest::profileActionsPath(), {held});
    std::vector<AsyncResult<ClubProgressions>> running;
    for (unsigned n = 1; n <= 4; ++n)
        running.push_back(session().requestProgressions(SpaceId(String(cstest::numberedGuid(n, 0x5151).c_str()))));
    const SpaceId fifth(String(cstest::numberedGuid(5, 0x5151).c_str()));
    EXPECT_TRUE(cstest::failedWith(session().requestProgressions(fifth), 11, "Couldn't queue a new job."));
    held.hold->release();
    for (const AsyncResult<ClubProgressions>& result : running)
        cstest::succeeded(result);
    EXPECT_EQ(cstest::succeeded(session().requestProgressions(fifth)).m_actionsUnit.size(), 1u)
        << "the refused entry is not served again";
}

}  // namespace
