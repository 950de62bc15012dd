// The request of chosen players' standings.
#include "corservices/services/leaderboard/jobs/JobRequestLeaderboardProfiles.h"

#include "corservices/core/http/HttpHelper.h"

namespace corservices {

// Asks for the standings of a given list of players on one leaderboard. startRequest needs both a
// resource URL and at least one usable profile id, and fails the job before sending when either is
// lacking. Otherwise the ids travel as one comma-separated query parameter, and the base class
// sends the GET and reads the answer.
JobRequestLeaderboardProfiles::JobRequestLeaderboardProfiles(AsyncResultInternal<LeaderboardInfo>& result,
                                                             const FacadeInterface& facade,
                                                             const String& leaderboardName,
                                                             const Vector<ProfileId>& profileIds, std::int32_t period,
                                                             const SpaceId& spaceId)
    : JobLeaderboardCall<LeaderboardInfo>(result, facade),
      m_leaderboardName(leaderboardName),
      m_profileIds(profileIds),
      m_spaceId(spaceId),
      m_period(period)
{
}

void JobRequestLeaderboardProfiles::startRequest()
{
    const String resourceUrl = getResourceUrl(ResourceId::ProfilesLeaderboard);
    if (resourceUrl.isEmpty()) {
        failBuild("Couldn't retrieve LeaderboardCentered resource url. Cannot find Leaderboard.",
                  "Couldn't build url to retrieve Leaderboards");
        return;
    }
    // Runs before the list is built, so the warnings are logged even when no id is left and the
    // request fails.
    JobRequestLeaderboardProfilesPrivate_BF::logInvalidProfileIds(m_profileIds);
    const String profileIds = m_profileIds.empty() ? String() : HttpHelper::buildCommaSeparatedList(m_profileIds);
    // One test covers two cases: an empty vector, and a vector whose ids give an empty text.
    if (profileIds.isEmpty()) {
        failBuild("No valid ProfileId given. Cannot retrieve leaderboard", "Couldn't build url to retrieve Leaderboards");
        return;
    }
    // The resource URL is looked up without the space, so the space is a query parameter here.
    String url = HttpHelper::generateQuery(leaderboardUrl(resourceUrl, m_leaderboardName), "spaceId", m_spaceId);
    url = HttpHelper::generateQuery(url, "period", m_period);
    url = HttpHelper::generateQuery(url, "profileIds", profileIds);
    sendLeaderboardRequest(url, "JobRequestLeaderboardProfiles", "JobRequestLeaderboardProfiles::reportOutcome");
}

// Only logs: the vector is const and keeps its invalid ids, so leaving them out is up to the
// building of the list.
void JobRequestLeaderboardProfilesPrivate_BF::logInvalidProfileIds(const Vector<ProfileId>& profileIds)
{
    for (const ProfileId& id : profileIds) {
        if (!id.isValid())
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Leaderboard,
                            "Invalid Profile Id removed from the request: " << id);
    }
}

}  // namespace corservices
