// The sign-in request and the reading of its reply.
#include "corservices/services/authentication/jobs/JobGetSessionInfo.h"

#include "corservices/core/errors/LibraryErrors.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/authentication/HttpHeadersHelper.h"
#include "corservices/services/authentication/LoginHelper.h"
#include "corservices/services/authentication/SessionErrorHandler.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/http/HttpPost.h>
#include <corservices/services/authentication/AccessTokenGenerator.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kInvalidArguments = 256;
constexpr Errors::ErrorCode kInvalidToken = 261;
constexpr const char* kInvalidArgumentsText = "Login failed because of invalid input arguments.";
constexpr const char* kInvalidTokenText = "Couldn't create session from external token due to invalid parameters";

}  // namespace

JobGetSessionInfo::JobGetSessionInfo(AsyncResultInternal<SessionInfo>& result, const FacadeInterface& facade,
                                     CreateSessionParamsType type)
    : JobCorservicesCall<SessionInfo>(result, facade,
                                      Job::Step(&JobGetSessionInfo::createSession, "JobGetSessionInfo::createSession"),
                                      kInitialWaitMilliseconds),
      m_createSessionParamsType(type),
      m_requestVantapassSession(false),
      m_requestFirstPartyPlatform(false)
{
}

JobGetSessionInfo::JobGetSessionInfo(AsyncResultInternal<SessionInfo>& result, const FacadeInterface& facade,
                                     const String& loginName, const String& password)
    : JobGetSessionInfo(result, facade, LoginAndPassword)
{
    m_loginName = loginName;
    m_password = password;
}

JobGetSessionInfo::JobGetSessionInfo(AsyncResultInternal<SessionInfo>& result, const FacadeInterface& facade,
                                     const PlayerCredentials& credentials, bool requestVantapassSession)
    : JobGetSessionInfo(result, facade, Credentials)
{
    m_credentials = credentials;
    m_requestVantapassSession = requestVantapassSession;
}

JobGetSessionInfo::JobGetSessionInfo(AsyncResultInternal<SessionInfo>& result, const FacadeInterface& facade,
                                     const CredentialsExternalToken& token, bool requestFirstPartyPlatform)
    : JobGetSessionInfo(result, facade, ExternalToken)
{
    m_externalToken = token;
    m_requestFirstPartyPlatform = requestFirstPartyPlatform;
}

bool JobGetSessionInfo::prepareCredentials(HttpHeader& headers, JsonWriter& body)
{
    bool prepared = m_accessToken.isEmpty() ? LoginHelper::prepareCredentialsLogin(m_credentials, headers, body)
                                            : LoginHelper::prepareAccessTokenLogin(m_credentials, m_accessToken, headers, body);
    if (prepared) {
        if (m_requestVantapassSession)
            headers["Cor-RequestedPlatformType"] = "vantapass";
        else if (m_accessToken.isEmpty())
            prepared = LoginHelper::setRequestedPlatformTypeForCredentials(m_credentials, headers);
        else
            prepared = LoginHelper::setRequestedPlatformType(CredentialsExternalToken(m_accessToken, CredentialsType::CorMobile),
                                                             headers);
    }
    if (!prepared)
        reportError(ErrorDetails(kInvalidArguments, kInvalidArgumentsText, CORSERVICES_HERE));
    return prepared;
}

bool JobGetSessionInfo::prepareExternalToken(HttpHeader& headers)
{
    bool prepared = HttpHeadersHelper::prepareAuthorizationHeader(m_externalToken, headers);
    if (prepared && m_requestFirstPartyPlatform) {
        const CredentialsType::Enum type = m_externalToken.m_credentialsType;
        if (type == CredentialsType::XblXtoken) {
            headers["Cor-RequestedPlatformType"] = "xbl";
        } else if (type == CredentialsType::PsnAccessToken || type == CredentialsType::PsnAuthorizationCode) {
            headers["Cor-RequestedPlatformType"] = "psn";
        } else {
            reportError(ErrorDetails(kInvalidToken, "This kind of token is not supported. Only Xbox One and PSN2.x are supported",
                                     CORSERVICES_HERE));
            return false;
        }
    } else if (prepared) {
        prepared = LoginHelper::setRequestedPlatformType(m_externalToken, headers);
    }
    if (!prepared)
        reportError(ErrorDetails(kInvalidToken, kInvalidTokenText, CORSERVICES_HERE));
    return prepared;
}

void JobGetSessionInfo::createSession()
{
    CORSERVICES_CHECK(InstancesManager::getInstanceNoCheck() != nullptr, "InstancesManager is not created.",
                      "InstancesManager::getInstance() != 0");
    HttpHeader headers = getRestHeaders();
    JsonWriter body(JsonWriterType::Object);
    switch (m_createSessionParamsType) {
    case LoginAndPassword:
        headers["Cor-RequestedPlatformType"] = "vantapass";
        LoginHelper::setBasicAuthorization(m_loginName, m_password, headers);
        break;
    case Credentials:
        if (m_credentials.isSilentLoginEnabled() && m_accessToken.isEmpty()) {
            CORSERVICES_CHECK(m_credentials.getExternalToken().isEmpty(), "Logic", "m_credentials.getExternalToken().isEmpty()");
            log(LogLevel::Debug, LogCategory::Authentication, "Silent login: Initiating...");
            setStep(&JobGetSessionInfo::loadAccessToken, "JobGetSessionInfo::loadAccessToken");
            return;
        }
        if (!prepareCredentials(headers, body))
            return;
        break;
    case ExternalToken:
        if (!prepareExternalToken(headers))
            return;
        break;
    default:
        log(LogLevel::Error, LogCategory::Authentication, "This createSessionParamsType is not supported");
        reportError(ErrorDetails(kInvalidArguments, "This createSessionParamsType is not supported", CORSERVICES_HERE));
        return;
    }
    const HttpPost request(getHardcodedResourceUrl(ResourceId::Sessions), headers,
                           body.renderContent(JsonWriter::Unformatted));
    getAsyncResultRest() = sendRequest(request, LogCategory::Authentication, "JobLogin::performLogin", 2);
    waitAsyncRest(&JobGetSessionInfo::reportOutcome, "JobGetSessionInfo::reportOutcome", request,
                  newObject<SessionErrorHandler>(CORSERVICES_HERE));
}

void JobGetSessionInfo::loadAccessToken()
{
    log(LogLevel::Debug, LogCategory::Authentication, "Silent login: Loading access token from device storage");
    if (m_accessToken.isEmpty())
        setStep(&JobGetSessionInfo::generateAccessToken, "JobGetSessionInfo::generateAccessToken");
    else
        setStep(&JobGetSessionInfo::createSession, "JobGetSessionInfo::createSession");
}

void JobGetSessionInfo::generateAccessToken()
{
    log(LogLevel::Debug, LogCategory::Authentication, "Silent login: Generating access token");
    CORSERVICES_CHECK(m_accessToken.isEmpty(), "logic", "m_accessToken.isEmpty()");
    m_accessToken = AccessTokenGenerator(m_credentials).generateToken();
    if (m_accessToken.isEmpty()) {
        reportError(ErrorDetails(kInvalidArguments, kInvalidArgumentsText, CORSERVICES_HERE));
        return;
    }
    setStep(&JobGetSessionInfo::createSession, "JobGetSessionInfo::createSession");
}

void JobGetSessionInfo::reportOutcome()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    SessionInfo session(m_credentials);
    if (SessionInfo::parseJson(Json(body), session)) {
        log(LogLevel::Debug, LogCategory::Authentication,
            String::formatText("JobGetSessionInfo succeeded in %llu ns.", static_cast<unsigned long long>(m_chrono.getElapsed())));
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), session);
        return;
    }
    // The reply may hold the session's credentials: they never reach the message, the log or the remote log.
    const String text = "Failed to parse profile/sessions response. JSON: " + quoteMasked(body);
    log(LogLevel::Error, LogCategory::Authentication, text);
    reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
}

}  // namespace corservices
