// The steps of reading a first-party account's personal data.
#include "corservices/services/mobileExtension/jobs/JobRequestProfileInfoExternal.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/services/authentication/HttpHeadersHelper.h"
#include "corservices/services/authentication/jobs/JobGetExternalSessionInfo.h"
#include "corservices/services/mobileExtension/MobileExtensionCodes.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

JobRequestProfileInfoExternal::JobRequestProfileInfoExternal(AsyncResultInternal<ProfileInfoExternal>& result,
                                                             const FacadeInterface& facade,
                                                             const CredentialsExternalToken& token)
    : JobCorservicesCall<ProfileInfoExternal>(result, facade,
                                              Job::Step(&JobRequestProfileInfoExternal::checkConditions,
                                                        "JobRequestProfileInfoExternal::checkConditions"),
                                              kInitialWaitMilliseconds),
      m_token(token),
      m_tokenSession("JobRequestProfileInfoExternal/JobGetExternalSessionInfo")
{
}

void JobRequestProfileInfoExternal::failWith(const String& text)
{
    log(LogLevel::Error, LogCategory::MobileExtension, text);
    reportError(ErrorDetails(MobileExtensionCodes::kRequestOrAnswerFailed, text, CORSERVICES_HERE));
}

void JobRequestProfileInfoExternal::checkConditions()
{
    switch (m_token.m_credentialsType) {
    case CredentialsType::XblXtoken:
    case CredentialsType::PsnAccessToken:
    case CredentialsType::PsnAuthorizationCode:
        setStep(&JobRequestProfileInfoExternal::getExternalSessionInfo,
                "JobRequestProfileInfoExternal::getExternalSessionInfo");
        setToWaiting(kInitialWaitMilliseconds);
        return;
    default: {
        const char* text = "Invalid credential type to retrieve profile external information. Only Xbox One and PS4 "
                           "credentials supported";
        log(LogLevel::Error, LogCategory::MobileExtension, text);
        reportError(ErrorDetails(MobileExtensionCodes::kCredentialTypeNotUsable, text, CORSERVICES_HERE));
        return;
    }
    }
}

void JobRequestProfileInfoExternal::getExternalSessionInfo()
{
    launchAndWait<JobGetExternalSessionInfo>(&JobRequestProfileInfoExternal::getExternalSessionResult,
                                             "JobRequestProfileInfoExternal::getExternalSessionResult", m_tokenSession,
                                             m_token);
}

void JobRequestProfileInfoExternal::getExternalSessionResult()
{
    if (!m_tokenSession.hasSucceeded()) {
        const ErrorDetails& error = m_tokenSession.getError();
        log(LogLevel::Error, LogCategory::MobileExtension, error.m_message);
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    if (!m_tokenSession.getResult().m_featureSwitch.isEnabled(FeatureSwitchId::MobileExtensionProfilesExternal)) {
        const String text = FeatureSwitch::getSwitchOffErrorMessage("Profiles");
        log(LogLevel::Warning, LogCategory::MobileExtension, text);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, text, CORSERVICES_HERE));
        return;
    }
    setStep(&JobRequestProfileInfoExternal::sendRequest, "JobRequestProfileInfoExternal::sendRequest");
}

void JobRequestProfileInfoExternal::sendRequest()
{
    const String url = getResourceUrl(ResourceId::ProfilesExternal, m_tokenSession.getResult().m_environmentCode);
    if (url.isEmpty()) {
        failWith("Couldn't generate the url to request the profile external information");
        return;
    }
    HttpHeader headers = getRestHeaders();
    // Every kind the first step lets through has a scheme.
    HttpHeadersHelper::prepareAuthorizationHeader(m_token, headers);
    const HttpGet request(url, headers);
    getAsyncResultRest() =
        JobCorservicesCall::sendRequest(request, LogCategory::MobileExtension, "JobRequestProfileInfoExternal::createSession", 2);
    waitAsyncRest(&JobRequestProfileInfoExternal::reportOutcome, "JobRequestProfileInfoExternal::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, MobileExtensionCodes::kRequestOrAnswerFailed,
                                                   LogCategory::MobileExtension));
}

void JobRequestProfileInfoExternal::reportOutcome()
{
    ProfileInfoExternal profile;
    if (!profile.parseJson(Json(getAsyncResultRest().getResult().getBodyAsString()))) {
        failWith("Couldn't retrieve a valid profile external information from the server response");
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), profile);
}

}  // namespace corservices
