// A batch of a user-information lookup.
#include "corservices/services/profile/jobs/JobRequestUsersBatch.h"
#include "corservices/services/profile/jobs/UserRequestCodes.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/services/profile/ProfilesLookupHelper.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

JobRequestUsersBatch::JobRequestUsersBatch(AsyncResultInternal<Map<UserId, UserInfo>>& result,
                                           const FacadeInterface& facade, const Vector<UserId>& userIds)
    : JobCorservicesCall<Map<UserId, UserInfo>>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_userIds(userIds)
{
}

void JobRequestUsersBatch::startRequest()
{
    if (!isSwitchEnabled(FeatureSwitchId::Users)) {
        const String message = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::Users);
        log(LogLevel::Warning, LogCategory::User, message);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
        return;
    }
    if (m_userIds.empty()) {
        reportError(ErrorDetails(UserRequestCodes::kInvalidParameter, "Invalid parameter: empty list", CORSERVICES_HERE));
        return;
    }
    String ids;
    for (const UserId& userId : m_userIds)
        ids += (ids.isEmpty() ? "" : ",") + URLInfo::escapeEncoding(userId);
    const HttpGet request(getResourceUrl(ResourceId::Profiles) + "?userId=" + ids, getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::User, "JobRequestProfilesBatch", 2);
    waitAsyncRest(&JobRequestUsersBatch::reportOutcome, "JobRequestUsersBatch::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, UserRequestCodes::kBatchServiceError, LogLevel::Error,
                                                   LogCategory::User));
}

void JobRequestUsersBatch::reportOutcome()
{
    Vector<Map<String, String>> profiles;
    StringStream message;
    if (!ProfilesLookupHelper::readProfiles(getAsyncResultRest().getResult().getBodyAsString(), profiles, message)) {
        log(LogLevel::Info, LogCategory::User, "Invalid JSON. Exiting.");
        reportError(ErrorDetails(LibraryErrors::kBadReply, message.getContent(), CORSERVICES_HERE));
        return;
    }
    if (profiles.empty())
        log(LogLevel::Info, LogCategory::User, "Empty JSON");
    Map<UserId, UserInfo> users;
    for (const Map<String, String>& texts : profiles) {
        const String userText = ProfilesLookupHelper::textOf(texts, "userId");
        if (!Guid::isValid(userText, false)) {
            log(LogLevel::Error, LogCategory::User, "userId should be a valid GUID");
            continue;
        }
        const UserId userId(userText);
        const ProfileInfo profile = ProfilesLookupHelper::makeProfile(texts);
        UserInfo& user = users[userId];
        user.m_userId = userId;
        user.m_profiles.push_back(profile);
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), users);
}

}  // namespace corservices
