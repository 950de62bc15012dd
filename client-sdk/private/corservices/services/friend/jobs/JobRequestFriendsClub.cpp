// The club friend list's steps.
#include "corservices/services/friend/jobs/JobRequestFriendsClub.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/friend/FriendInfoClubPrivate.h"
#include "corservices/services/friend/jobs/FriendRequestCodes.h"
#include "corservices/services/friend/jobs/JobLookupFriendsInfoConsole.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

JobRequestFriendsClub::JobRequestFriendsClub(AsyncResultInternal<Vector<FriendInfo>>& result,
                                             const FacadeInterface& facade, FriendInfoClub::Relationship filter,
                                             bool withConsoleInfo)
    : JobCorservicesCall<Vector<FriendInfo>>(
          result, facade, Job::Step(&JobRequestFriendsClub::sendRequest, "JobRequestFriendsClub::sendRequest"),
          kInitialWaitMilliseconds),
      m_filter(filter),
      m_jobManager(1, "JobRequestFriendsClub"),
      m_withConsoleInfo(withConsoleInfo),
      m_consoleResult("JobLookupFriendsInfoConsole")
{
}

bool JobRequestFriendsClub::readFriends(const String& body, FriendInfoClub::Relationship filter,
                                        Vector<FriendInfo>& friends)
{
    const Json answer(body);
    if (!answer.isTypeObject())
        return false;
    for (const Json& member : answer.getItems()) {
        if (!member.isTypeArray() || member.getKey() != "friends")
            continue;
        friends.reserve(friends.size() + static_cast<std::size_t>(member.getItemsCount()));
        for (const Json& element : member.getItems()) {
            SmartPtr<FriendInfoClub> club(newObject<FriendInfoClub>(CORSERVICES_HERE));
            if (!FriendInfoClubPrivate::extractData(element, *club)) {
                CORSERVICES_LOG(LogLevel::Warning, LogCategory::Friend,
                                "Unexpected JSON item. Ignoring friend: " << quoteMasked(element.renderContent(Json::Unformatted)));
                continue;
            }
            if (filter != FriendInfoClub::Unspecified && filter != club->m_relationship)
                continue;
            FriendInfo friendInfo;
            friendInfo.m_infoClub = club;
            friends.push_back(friendInfo);
        }
    }
    return true;
}

void JobRequestFriendsClub::sendRequest()
{
    for (const FeatureSwitchId::Enum id : {FeatureSwitchId::FriendsRequest, FeatureSwitchId::ClubFriends}) {
        if (!isSwitchEnabled(id)) {
            const String message = FeatureSwitch::getSwitchOffErrorMessage(id);
            log(LogLevel::Warning, LogCategory::Club, message);
            reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
            return;
        }
    }
    if (!hasValidSession()) {
        const char* text = "Player has been disconnected while requesting Club friends";
        log(LogLevel::Error, LogCategory::Friend, text);
        reportError(ErrorDetails(LibraryErrors::kNoSession, text, CORSERVICES_HERE));
        return;
    }
    const HttpGet request(getResourceUrl(ResourceId::Friends, getSessionInfo().getProfileId()), getRestHeaders());
    getAsyncResultRest() = JobCorservicesCall::sendRequest(request, LogCategory::Friend, "JobRequestFriendsClub", 2);
    waitAsyncRest(&JobRequestFriendsClub::reportOutcome, "JobRequestFriendsClub::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::Friend));
}

void JobRequestFriendsClub::reportOutcome()
{
    const HttpResponse& response = getAsyncResultRest().getResult();
    if (response.getStatusCode() != 200) {
        const String text = "Expected HTTP status code OK (200). Received " +
                            String::getText(static_cast<unsigned int>(response.getStatusCode()));
        log(LogLevel::Error, LogCategory::Friend, text);
        reportError(ErrorDetails(FriendRequestCodes::kUnexpectedStatus, text, CORSERVICES_HERE));
        return;
    }
    const String body = response.getBodyAsString();
    if (!readFriends(body, m_filter, m_friends)) {
        const String text = "Club friends request failed. Invalid JSON in response's body: " + quoteMasked(body);
        log(LogLevel::Error, LogCategory::Friend, text);
        reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
        return;
    }
    if (!m_withConsoleInfo || m_friends.empty()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_friends);
        return;
    }
    m_jobManager.launch(m_consoleResult,
                        SmartPtr<Job>(newObject<JobLookupFriendsInfoConsole>(
                            CORSERVICES_HERE, m_consoleResult, static_cast<const FacadeInterface&>(*this), m_friends)));
    waitAsync(m_consoleResult, &JobRequestFriendsClub::reportFriendsConsole, "JobRequestFriendsClub::reportFriendsConsole");
}

void JobRequestFriendsClub::reportFriendsConsole()
{
    if (m_consoleResult.hasSucceeded()) {
        m_friends = m_consoleResult.getResult();
    } else {
        log(LogLevel::Warning, LogCategory::Friend,
            "Club friends request failed while requesting the console information for the following reason: " +
                m_consoleResult.getError().m_message);
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_friends);
}

}  // namespace corservices
