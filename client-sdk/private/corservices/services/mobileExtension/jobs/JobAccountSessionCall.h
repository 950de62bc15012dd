// What the mobile extension's account and link jobs share: their answer is a session description that becomes the
// facade's session, and a job that installed a new session for a player who had none then completes the session
// creation (the dynamic updates and the post-login work), as a sign-in would.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/http/HttpPost.h>
#include <corservices/services/authentication/SessionInfo.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

class JobAccountSessionCall : public JobCorservicesCall<void*> {
protected:
    // The names of the two post-login steps are the derived job's ("JobX::processPostLogin",
    // "JobX::onPostLoginResponse"), as are the descriptions of its two inner results.
    struct PostLoginNames {
        const char* processPostLoginStep;
        const char* onPostLoginResponseStep;
        const char* dynamicUpdatesResult;
        const char* postLoginResult;
    };

    JobAccountSessionCall(AsyncResultInternal<void*>& result, const FacadeInterface& facade, const Job::Step& firstStep,
                          const PostLoginNames& names);

    // Makes `session` the facade's session and this job's.
    void installSession(const SessionInfo& session);
    // The answer body as a JSON object read into `session`; false, with "Server returned invalid JSON" logged
    // directly at Info and the job failed with code 10, when it is not one.
    bool readSessionAnswer(SessionInfo& session, LogCategory::Enum category);
    // The last step of the jobs that update the current session: the answer is read over a detached copy of it and
    // installed. An unreadable answer fails the job and leaves the current session as it was.
    void readAnswerOverCurrentSession(LogCategory::Enum category);
    // "Link profile response: " and the answer's status, logged directly at Debug (the body carries a ticket).
    void logLinkResponse(LogCategory::Enum category);
    // Sends the POST of a link: {"otherTicket": ticket} to `url`; `nextMethod` reads its answer.
    template <class J>
    void sendLinkRequest(const String& url, const HttpHeader& headers, const String& ticket, const char* description,
                         LogCategory::Enum category, RestErrorHandler* errorHandler, void (J::*nextMethod)(),
                         const char* nextName)
    {
        const HttpPost request(url, headers, linkBody(ticket));
        getAsyncResultRest() = sendRequest(request, category, description, 2);
        waitAsyncRest(nextMethod, nextName, request, errorHandler);
    }
    // The account session's user id names the account a link joins: false, and the job failed with code 10, when it
    // is not a GUID, so that no request goes to a path without it.
    bool checkAccountUserId(const SessionInfo& accountSession, LogCategory::Enum category);
    // The post-login work after a new session was installed; its failure fails the job with `failureCode` and
    // `failureMessage` (logged at Warning in `category`); the session stays installed whatever the outcome.
    void startPostLogin(Errors::ErrorCode failureCode, const char* failureMessage, LogCategory::Enum category);
    // The users resource's path of an account's profiles: "<users URL>/<user id>/profiles".
    static String linkUrl(const String& usersUrl, const UserId& userId);

private:
    static String linkBody(const String& ticket);
    void processPostLogin();
    void onPostLoginResponse();

    PostLoginNames m_names;
    Errors::ErrorCode m_postLoginFailureCode;
    const char* m_postLoginFailureMessage;
    LogCategory::Enum m_postLoginCategory;
    AsyncResultInternal<Vector<PopulationInfo>> m_dynamicUpdates;
    AsyncResultInternal<void*> m_postLoginResult;
};

}  // namespace corservices
