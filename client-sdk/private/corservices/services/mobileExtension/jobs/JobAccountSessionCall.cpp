// The session answers of the mobile extension's account and link jobs, and the post-login work after them.
#include "corservices/services/mobileExtension/jobs/JobAccountSessionCall.h"

#include "corservices/core/http/URLInfo.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/authentication/jobs/JobPostLogin.h"
#include "corservices/services/profile/jobs/JobApplyDynamicUpdates.h"

#include <corservices/core/types/StringStream.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>
#include <corservices/services/profile/DynamicPopulationCustomParams.h>

namespace corservices {

namespace {

constexpr const char* kAccountSessionInvalidJson = "Server returned invalid JSON";

}  // namespace

JobAccountSessionCall::JobAccountSessionCall(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                             const Job::Step& firstStep, const PostLoginNames& names)
    : JobCorservicesCall<void*>(result, facade, firstStep, kInitialWaitMilliseconds),
      m_names(names),
      m_postLoginFailureCode(0),
      m_postLoginFailureMessage(""),
      m_postLoginCategory(LogCategory::MobileExtension),
      m_dynamicUpdates(names.dynamicUpdatesResult),
      m_postLoginResult(names.postLoginResult)
{
}

void JobAccountSessionCall::installSession(const SessionInfo& session)
{
    getSessionManager().setSessionInfo(session, false);
    refreshSessionInfo();
}

bool JobAccountSessionCall::readSessionAnswer(SessionInfo& session, LogCategory::Enum category)
{
    const Json answer(getAsyncResultRest().getResult().getBodyAsString());
    if (answer.isTypeObject() && SessionInfo::parseJson(answer, session))
        return true;
    CORSERVICES_LOG(LogLevel::Info, category, kAccountSessionInvalidJson);
    reportError(ErrorDetails(LibraryErrors::kBadReply, kAccountSessionInvalidJson, CORSERVICES_HERE));
    return false;
}

void JobAccountSessionCall::readAnswerOverCurrentSession(LogCategory::Enum category)
{
    SessionInfo session = getSessionInfo().makeDetachedCopy();
    if (!readSessionAnswer(session, category))
        return;
    installSession(session);
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

void JobAccountSessionCall::logLinkResponse(LogCategory::Enum category)
{
    CORSERVICES_LOG(LogLevel::Debug, category,
                    "Link profile response: " << static_cast<unsigned int>(getAsyncResultRest().getResult().getStatusCode()));
}

bool JobAccountSessionCall::checkAccountUserId(const SessionInfo& accountSession, LogCategory::Enum category)
{
    if (accountSession.getUserId().isValid())
        return true;
    const char* text = "The account's session has no valid user id";
    log(LogLevel::Error, category, text);
    reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
    return false;
}

void JobAccountSessionCall::startPostLogin(Errors::ErrorCode failureCode, const char* failureMessage,
                                           LogCategory::Enum category)
{
    m_postLoginFailureCode = failureCode;
    m_postLoginFailureMessage = failureMessage;
    m_postLoginCategory = category;
    launchAndWait<JobApplyDynamicUpdates>(Job::Step(&JobAccountSessionCall::processPostLogin, m_names.processPostLoginStep),
                                          m_dynamicUpdates, Vector<PrimaryStoreInventoryItem>(),
                                          DynamicPopulationCustomParams());
}

void JobAccountSessionCall::processPostLogin()
{
    const Job::Step next(&JobAccountSessionCall::onPostLoginResponse, m_names.onPostLoginResponseStep);
    if (!m_dynamicUpdates.hasSucceeded()) {
        m_postLoginResult.setToComplete(m_dynamicUpdates.getError());
        waitAsync(m_postLoginResult, next);
        return;
    }
    launchAndWait<JobPostLogin>(next, m_postLoginResult, Vector<PrimaryStoreInventoryItem>(), m_dynamicUpdates.getResult(),
                                DynamicPopulationCustomParams(getSessionInfo().getSpaceId()));
}

void JobAccountSessionCall::onPostLoginResponse()
{
    if (!m_postLoginResult.hasSucceeded()) {
        log(LogLevel::Warning, m_postLoginCategory, m_postLoginFailureMessage);
        reportError(ErrorDetails(m_postLoginFailureCode, m_postLoginFailureMessage, CORSERVICES_HERE));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

String JobAccountSessionCall::linkUrl(const String& usersUrl, const UserId& userId)
{
    return usersUrl + "/" + URLInfo::encodePathSegment(userId) + "/profiles";
}

String JobAccountSessionCall::linkBody(const String& ticket)
{
    JsonWriter body(JsonWriterType::Object);
    body["otherTicket"] = ticket;
    return body.renderContent(JsonWriter::Unformatted);
}

}  // namespace corservices
