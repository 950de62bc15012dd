// The badges request and the reading of its "actions" list; an item the badge reader refuses is left out with an
// Info line.
#include "corservices/services/club/jobs/JobRequestBadges.h"

#include "corservices/core/log/SecretMask.h"
#include "corservices/services/club/ProgressionReaders.h"
#include "corservices/services/club/jobs/ClubListQuery.h"

#include <corservices/core/json/Json.h>

namespace corservices {

// Fetches a space's badges in one GET and turns the answer into a list. startRequest names
// reportOutcome as the step that reads the body. A body without a usable "actions" array fails the
// whole request, while a single unreadable item costs only itself.
JobRequestBadges::JobRequestBadges(AsyncResultInternal<Vector<BadgeInfo>>& result, const FacadeInterface& facade,
                                   const SpaceId& spaceId)
    : JobClubCall<Vector<BadgeInfo>>(result, facade), m_spaceId(spaceId)
{
}

void JobRequestBadges::startRequest()
{
    // The helper's part of the query stands between two fixed parts, so the "&" on either side of
    // it is written here.
    sendClubGet(ResourceId::ProfilesActions,
                "fields=requiredActions,requiredRewards,requiredSpace,requiredForRewards&" +
                    clubListQuery(*this, m_spaceId) + "&onlyBadges=true",
                "JobRequestBadges", &JobRequestBadges::reportOutcome, "JobCorservicesCall<T>::reportOutcomeRest");
}

void JobRequestBadges::reportOutcome()
{
    const String body = responseBody();
    const Json answer(body);
    if (!answer.isValid()) {
        failClub(LibraryErrors::kBadReply, "Invalid JSON in response's body: " + quoteMasked(body));
        return;
    }
    // Valid JSON that is no object gives an empty Json here, so the check below covers that case
    // and a missing field alike.
    const Json actions = answer.isTypeObject() ? answer["actions"] : Json();
    if (!actions.isValid() || !actions.isTypeArray()) {
        failClub(LibraryErrors::kBadReply,
                 "Request action failed. The 'actions' field is not a valid JSON in response's body: " +
                     quoteMasked(body));
        return;
    }
    const String imageBase = getClubServicesUrl("MovieBaseUrl", getSessionInfo().getEnvironmentCode());
    const Vector<Json> items = actions.getItems();
    const Vector<BadgeInfo> badges = readClubItems<BadgeInfo>(items, imageBase, &BadgeInfoPrivate::extractData,
                                                              LogLevel::Info, "Unexpected JSON format. Ignoring BadgeInfo: ");
    // The outcome is judged by the number of items received, not of badges read: with 5 items of
    // which 2 are refused, it is given 5 while the list holds 3.
    reportSuccess(clubListOutcome(items.size(), "JobRequestBadges"), badges);
}

}  // namespace corservices
