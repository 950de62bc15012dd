// The PUT that accepts a club invitation.
#include "corservices/services/friend/jobs/JobAcceptInviteClub.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/http/URLInfo.h"

#include <corservices/core/http/HttpPut.h>

namespace corservices {

// Accepts an invitation with a PUT to the player's own friends resource, the other player's id
// being the last path segment and the body an empty JSON object. The constructor requires the
// ClubFriends switch and a valid id, so the caller tests both beforehand. The answer goes to
// reportOutcome(), which ends the job.
JobAcceptInviteClub::JobAcceptInviteClub(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                         const ProfileId& profileId)
    : JobFriendChange(result, facade, "Friends accept/invite for the following error: '", "Friend accept/invite failed."),
      m_profileId(profileId)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::ClubFriends), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::ClubFriends)");
    CORSERVICES_CHECK(m_profileId.isValid(), "Missing requirement", "m_profileId.isValid()");
}

void JobAcceptInviteClub::startRequest()
{
    // Comes first because the address below is built from the session's profile id. The error is
    // already reported when this is false, so returning is enough.
    if (!hasSessionOrFail("Player not connected to Vantapass (disconnected?)"))
        return;
    const HttpPut request(getResourceUrl(ResourceId::Friends, getSessionInfo().getProfileId()) + "/" +
                              URLInfo::encodePathSegment(static_cast<const String&>(m_profileId)),
                          getRestHeaders(), "{}");
    getAsyncResultRest() = sendRequest(request, LogCategory::Friend, "JobAcceptInviteClub", 2);
    waitAsyncRest(&JobAcceptInviteClub::reportOutcome, "JobAcceptInviteClub::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::Friend));
}

}  // namespace corservices
