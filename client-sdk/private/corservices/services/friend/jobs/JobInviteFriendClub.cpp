// Sending club invitations.
#include "corservices/services/friend/jobs/JobInviteFriendClub.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"

#include <corservices/core/http/HttpPost.h>
#include <corservices/core/json/JsonWriter.h>
#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

// Sends all invitations in one POST whose "friends" array holds the ids. startRequest() goes
// through the switch, the empty list, the session and the ids in that order, and each early return
// has already reported its outcome. The answer is judged by reportOutcome().
JobInviteFriendClub::JobInviteFriendClub(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                         const Vector<ProfileId>& newFriends)
    : JobFriendChange(result, facade, "Friends invitation failed for the following error: '", "Friends invite failed."),
      m_newFriends(newFriends)
{
}

void JobInviteFriendClub::startRequest()
{
    // Tested again although the client did so before the launch, as the switch may have changed by
    // the time the job runs.
    if (!isSwitchEnabled(FeatureSwitchId::ClubFriends)) {
        const String message = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::ClubFriends);
        log(LogLevel::Warning, LogCategory::Friend, message);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
        return;
    }
    // Placed before the session check, so an empty list succeeds even without a session.
    if (m_newFriends.empty()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    if (!hasSessionOrFail("Player has been disconnected while requesting Club friends"))
        return;
    JsonWriter body(JsonWriterType::Object);
    Vector<String> ids;
    for (const ProfileId& profileId : m_newFriends) {
        // One bad id fails the whole job before anything is sent: with three ids and the second
        // invalid, the first is not invited either.
        if (!profileId.isValid()) {
            const String text = "Failed to invite Club friend to invalid profile " + static_cast<const String&>(profileId);
            log(LogLevel::Error, LogCategory::Friend, text);
            reportError(ErrorDetails(FriendRequestCodes::kInvalidProfileId, text, CORSERVICES_HERE));
            return;
        }
        ids.push_back(profileId);
    }
    body["friends"] = ids;
    log(LogLevel::Info, LogCategory::Friend, "Batching " + String::getText(static_cast<unsigned int>(ids.size())));
    const HttpPost request(getResourceUrl(ResourceId::Friends, getSessionInfo().getProfileId()), getRestHeaders(),
                           body.renderContent(JsonWriter::Unformatted));
    getAsyncResultRest() = sendRequest(request, LogCategory::Friend, "JobInviteFriendClub", 2);
    waitAsyncRest(&JobInviteFriendClub::reportOutcome, "JobInviteFriendClub::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::Friend));
}

// A body that comes with status 200 is logged as a warning, yet the change still succeeds. Only
// 200 is accepted here: a 201 would end as kChangeFailed.
void JobInviteFriendClub::reportOutcome()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    if (getAsyncResultRest().getResult().getStatusCode() == 200 && !body.isEmpty())
        log(LogLevel::Warning, LogCategory::Friend, "Club Friend Invitation Server Response: " + body);
    reportChange(200);
}

}  // namespace corservices
