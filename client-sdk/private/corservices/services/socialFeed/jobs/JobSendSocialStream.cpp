// Sending a post, a comment or a like.
#include "corservices/services/socialFeed/jobs/JobSendSocialStream.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/socialFeed/SocialFeedErrorHandler.h"
#include "corservices/services/socialFeed/WallPostPrivate.h"

#include <corservices/core/http/HttpPost.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

JobSendSocialStream::JobSendSocialStream(AsyncResultInternal<WallPost>& result, const FacadeInterface& facade)
    : JobCorservicesCall<WallPost>(result, facade,
                                   Job::Step(&JobSendSocialStream::sendRequest, "JobSendSocialStream::sendRequest"),
                                   kInitialWaitMilliseconds)
{
}

JobSendSocialStream::JobSendSocialStream(AsyncResultInternal<WallPost>& result, const FacadeInterface& facade,
                                         const String& url, const String& body)
    : JobSendSocialStream(result, facade)
{
    m_url = url;
    m_body = body;
    if (m_url.isEmpty())
        refuse("Couldn't send request with given parameters.");
}

void JobSendSocialStream::refuse(const char* text)
{
    if (m_failure.m_code != Errors::NOT_SET)
        return;
    m_failure = ErrorDetails(SocialFeedErrorHandler::kInvalidRequest, text, CORSERVICES_HERE);
    setStep(&JobSendSocialStream::reportOutcomeError, "JobSendSocialStream::reportOutcomeError");
}

void JobSendSocialStream::reportOutcomeError()
{
    log(LogLevel::Error, LogCategory::SocialFeed, m_failure.m_message);
    reportError(m_failure);
}

void JobSendSocialStream::sendRequest()
{
    const HttpPost request(buildUrl(), getRestHeaders(), m_body);
    getAsyncResultRest() =
        JobCorservicesCall::sendRequest(request, LogCategory::SocialFeed, "corservices::JobSendSocialStream::sendRequest", 2);
    waitAsyncRest(&JobSendSocialStream::reportOutcome, "JobSendSocialStream::reportOutcome", request,
                  newObject<SocialFeedErrorHandler>(CORSERVICES_HERE));
}

void JobSendSocialStream::reportOutcome()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    const Json answer(body);
    WallPost post;
    if (!answer.isTypeObject() || !WallPostPrivate::extractData(answer["post"], post)) {
        const String text = "Invalid JSON from the server: " + quoteMasked(body);
        log(LogLevel::Error, LogCategory::SocialFeed, text);
        reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
        return;
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::SocialFeed,
                    "corservices::JobSendSocialStream::reportOutcome Receiving Post: " << post);
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), post);
}

}  // namespace corservices
