// What the four leaderboard requests share: the failure when their URL cannot be built, the GET with the
// leaderboard error handler, and the reading of the answer into the job's record.
#pragma once

#include "corservices/core/http/URLInfo.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/leaderboard/LeaderboardErrorHandler.h"
#include "corservices/services/leaderboard/LeaderboardReaders.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/json/Json.h>

#include <type_traits>

namespace corservices {

template <class T>
class JobLeaderboardCall : public JobCorservicesCall<T> {
public:
    JobLeaderboardCall(AsyncResultInternal<T>& result, const FacadeInterface& facade)
        : JobCorservicesCall<T>(result, facade, Job::Step(), JobCorservicesCall<T>::kInitialWaitMilliseconds)
    {
    }

protected:
    // "<resource URL>/<name>", the name one segment of the path whatever it holds.
    static String leaderboardUrl(const String& resourceUrl, const String& name)
    {
        return resourceUrl + "/" + URLInfo::encodePathSegment(name);
    }

    // Logs `cause` and fails the request with `failure`, before anything is sent.
    void failBuild(const char* cause, const char* failure)
    {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Leaderboard, cause);
        this->log(LogLevel::Error, LogCategory::Leaderboard, failure);
        this->reportError(ErrorDetails(LeaderboardErrorHandler::kLeaderboardInvalidRequest, failure, CORSERVICES_HERE));
    }

    // `nextName` names the job's reading step in its log lines.
    void sendLeaderboardRequest(const String& url, const char* description, const char* nextName)
    {
        const HttpGet request(url, this->getRestHeaders());
        this->getAsyncResultRest() = this->sendRequest(request, LogCategory::Leaderboard, description, 2);
        this->waitAsyncRest(&JobLeaderboardCall::reportOutcome, nextName, request,
                            newObject<LeaderboardErrorHandler>(CORSERVICES_HERE));
    }

private:
    static bool readLeaderboardAnswer(const Json& json, T& record)
    {
        if constexpr (std::is_same_v<T, LeaderboardPrediction>)
            return LeaderboardPredictionPrivate_BF::extractData(json, record);
        else
            return LeaderboardInfoPrivate_BF::extractData(json, record);
    }

    void reportOutcome()
    {
        const String body = this->getAsyncResultRest().getResult().getBodyAsString();
        const Json answer(body);
        if (!answer.isTypeObject()) {
            failOutcome("Request items failed. Invalid JSON in response's body: " + quoteMasked(body));
            return;
        }
        T record;
        if (!readLeaderboardAnswer(answer, record)) {
            failOutcome("Request Leaderboard failed. Unexpected JSON in response's body: " +
                        quoteMasked(answer.renderContent(Json::Unformatted)));
            return;
        }
        this->reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), record);
    }

    void failOutcome(const String& text)
    {
        this->log(LogLevel::Error, LogCategory::Leaderboard, text);
        this->reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
    }
};

}  // namespace corservices
