// What the stats requests share: the failures before anything is sent, the GET with the stats error handler, and
// the reading of the answer: a JSON object whose one expected member goes to the record's reader.
#pragma once

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/stats/StatsErrors.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/json/Json.h>
#include <corservices/services/configuration/FeatureSwitch.h>
#include <corservices/services/stats/StatsRecords.h>

#include <cstring>

namespace corservices {

// How one request's answer is read, and the texts of its failures.
template <class T>
struct StatsAnswerForm {
    // The description the request is sent with.
    const char* description;
    // The name of the reading step in the job's log lines.
    const char* stepName;
    const char* bodyLogPrefix;
    // The member that holds the record, and whether it is an array (otherwise an object).
    const char* key;
    bool isArray;
    bool (*reader)(const Json&, T&);
    const char* invalidText;
    const char* unexpectedText;
};

template <class T>
class JobStatsCall : public JobCorservicesCall<T> {
public:
    // A job that sends no request of its own (it runs batches) has no answer form.
    JobStatsCall(AsyncResultInternal<T>& result, const FacadeInterface& facade, const Job::Step& firstStep,
                 const StatsAnswerForm<T>* form)
        : JobCorservicesCall<T>(result, facade, firstStep, JobCorservicesCall<T>::kInitialWaitMilliseconds),
          m_form(form)
    {
    }

protected:
    // The constructors' checks of what the request needs; a failed one is reported and the job still runs.
    void checkStatsRequirements(const SpaceId& spaceId)
    {
        CORSERVICES_CHECK(this->isSwitchEnabled(FeatureSwitchId::Stats),
                          "Missing requirement. Stats feature switch must be enable for this job to run",
                          "FacadeInterface::isSwitchEnabled(FeatureSwitchId::Stats)");
        CORSERVICES_CHECK(spaceId.isValid(), "Missing requirement. SpaceID is not valid", "m_spaceId.isValid()");
    }

    // Logs `text` and fails the request with `code`.
    void failStats(Errors::ErrorCode code, const String& text)
    {
        this->log(LogLevel::Error, LogCategory::Stats, text);
        this->reportError(ErrorDetails(code, text, CORSERVICES_HERE));
    }

    // For the batch requests, which may start after the switch went off.
    bool refuseWhenSwitchedOff()
    {
        if (this->isSwitchEnabled(FeatureSwitchId::Stats))
            return false;
        const String message = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::Stats);
        this->log(LogLevel::Warning, LogCategory::Stats, message);
        this->reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
        return true;
    }

    void sendStatsRequest(const String& url)
    {
        CORSERVICES_CHECK(m_form != nullptr, "Design expectation", "m_form != 0");
        const HttpGet request(url, this->getRestHeaders());
        this->getAsyncResultRest() = this->sendRequest(request, LogCategory::Stats, m_form->description, 2);
        this->waitAsyncRest(&JobStatsCall::parseResponse, m_form->stepName, request,
                            newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::Stats));
    }

private:
    void parseResponse()
    {
        const String body = this->getAsyncResultRest().getResult().getBodyAsString();
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats, m_form->bodyLogPrefix << body);
        const Json answer(body);
        if (!answer.isTypeObject()) {
            failStats(LibraryErrors::kBadReply, m_form->invalidText + quoteMasked(body));
            return;
        }
        T record;
        for (const Json& member : answer.getItems()) {
            const char* key = member.getKeyFast();
            const bool expected = key != nullptr && std::strcmp(key, m_form->key) == 0 &&
                                  (m_form->isArray ? member.isTypeArray() : member.isTypeObject());
            if (expected && !m_form->reader(member, record)) {
                failStats(LibraryErrors::kBadReply,
                          m_form->unexpectedText + quoteMasked(answer.renderContent(Json::Unformatted)));
                return;
            }
        }
        this->reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), record);
    }

    const StatsAnswerForm<T>* m_form;
};

}  // namespace corservices
