// The request of the player's localization.
#include "corservices/services/profile/jobs/JobRequestOwnUserLocalization.h"
#include "corservices/services/profile/jobs/UserRequestCodes.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/http/URLInfo.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

JobRequestOwnUserLocalization::JobRequestOwnUserLocalization(AsyncResultInternal<UserLocalization>& result,
                                                             const FacadeInterface& facade)
    : JobCorservicesCall<UserLocalization>(result, facade, Job::Step(), kInitialWaitMilliseconds)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::Users), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::Users)");
}

void JobRequestOwnUserLocalization::startRequest()
{
    if (!hasValidSession()) {
        reportError(ErrorDetails(LibraryErrors::kNoSession, "Perform a login before calling this function", CORSERVICES_HERE));
        return;
    }
    const UserId userId = getSessionInfo().getUserId();
    if (!userId.isValid()) {
        reportError(ErrorDetails(UserRequestCodes::kNoUserAccount, "The logged in player has no user account linked to his profile",
                                 CORSERVICES_HERE));
        return;
    }
    const HttpGet request(getResourceUrl(ResourceId::Users) + "/" + URLInfo::encodePathSegment(userId) +
                              "?fields=country,preferredLanguage",
                          getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::User, "JobRequestOwnUserLocalization", 2);
    waitAsyncRest(&JobRequestOwnUserLocalization::reportOutcome, "JobRequestOwnUserLocalization::reportOutcome",
                  request, newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::User));
}

void JobRequestOwnUserLocalization::reportOutcome()
{
    const Json answer(getAsyncResultRest().getResult().getBodyAsString());
    UserLocalization localization;
    if (!answer.isTypeObject() || !localization.parseJson(answer)) {
        const char* text = "Invalid JSON returned by server";
        log(LogLevel::Error, LogCategory::User, text);
        reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
        return;
    }
    StringStream printed;
    printed << "User Localization: " << localization;
    log(LogLevel::Info, LogCategory::User, printed.getContent());
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), localization);
}

}  // namespace corservices
