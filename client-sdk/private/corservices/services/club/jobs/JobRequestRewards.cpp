// The rewards request and the reading of its "rewards" list; a reward the reader refuses is left out with a
// Warning. Image addresses get the club's media base, as configured, in front.
#include "corservices/services/club/jobs/JobRequestRewards.h"

#include "corservices/core/log/SecretMask.h"
#include "corservices/services/club/RewardInfoReader.h"
#include "corservices/services/club/jobs/ClubListQuery.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/configuration/FeatureSwitchId.h>

namespace corservices {

JobRequestRewards::JobRequestRewards(AsyncResultInternal<Vector<RewardInfo>>& result, const FacadeInterface& facade,
                                     const SpaceId& spaceId)
    : JobClubCall<Vector<RewardInfo>>(result, facade), m_spaceId(spaceId)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::ClubRewards), "Requirement missing",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::ClubRewards)");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Pre-requirement missing", "spaceId.isValid()");
}

void JobRequestRewards::startRequest()
{
    sendClubGet(ResourceId::ProfilesRewards,
                clubListQuery(*this, m_spaceId) + "&fields=requiredActions,requiredForActions,requiredSpaces",
                "JobRequestRewards", &JobRequestRewards::reportOutcome, "JobRequestRewards::reportOutcome");
}

void JobRequestRewards::reportOutcome()
{
    const String body = responseBody();
    const Json answer(body);
    if (!answer.isValid() || !answer.isTypeObject()) {
        failClub(LibraryErrors::kBadReply, "Request rewards failed. Invalid JSON in response's body: " + quoteMasked(body));
        return;
    }
    const Json rewardsJson = answer["rewards"];
    if (!rewardsJson.isValid() || !rewardsJson.isTypeArray()) {
        failClub(LibraryErrors::kBadReply,
                 "Request rewards failed. The 'rewards' field is not a valid JSON in response's body: " +
                     quoteMasked(body));
        return;
    }
    const String movieBaseUrl = getClubServicesUrl("MovieBaseUrl");
    const Vector<Json> items = rewardsJson.getItems();
    const Vector<RewardInfo> rewards =
        readClubItems<RewardInfo>(items, getClubServicesUrl("MovieBaseUrl"), &RewardInfoPrivate::extractData,
                                  LogLevel::Warning, "Unexpected RewardInfo Json format (ignored): ");
    reportSuccess(clubListOutcome(items.size(), "JobRequestRewards"), rewards);
}

}  // namespace corservices
