// The DELETE that removes a club friend or declines an invitation.
#include "corservices/services/friend/jobs/JobRemoveFriendClub.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/http/URLInfo.h"

#include <corservices/core/http/HttpDelete.h>

namespace corservices {

JobRemoveFriendClub::JobRemoveFriendClub(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                         const ProfileId& profileId)
    : JobFriendChange(result, facade, "Friends removal failed for the following error: '", "Friends removal failed."),
      m_profileId(profileId)
{
}

void JobRemoveFriendClub::startRequest()
{
    if (!hasSessionOrFail("Player has been disconnected while requesting Club friends"))
        return;
    const HttpDelete request(getResourceUrl(ResourceId::Friends, getSessionInfo().getProfileId()) + "/" +
                                 URLInfo::encodePathSegment(static_cast<const String&>(m_profileId)),
                             getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::Friend, "JobRemoveFriendClub", 2);
    waitAsyncRest(&JobRemoveFriendClub::reportOutcome, "JobRemoveFriendClub::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::Friend));
}

}  // namespace corservices
