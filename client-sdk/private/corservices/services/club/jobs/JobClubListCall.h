// What the club's challenge list requests share: one GET with the club's error handler, and the reading of an
// answer that is a JSON array of records. An element the record's reader refuses is left out with a Warning; an
// answer that is not an array fails the request with code 10.
#pragma once

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/club/ClubErrorHandler.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/json/Json.h>
#include <corservices/services/configuration/FeatureSwitchId.h>

namespace corservices {

// How one request is sent and its answer read.
template <class Record>
struct ClubListForm {
    // The description the request is sent with.
    const char* description;
    // The name of the job's own reading step; null: the shared step reads the body first.
    const char* readStepName;
    bool (*reader)(const Json&, Record&);
    // Followed by the body when the answer is not an array.
    const char* failureText;
    // Followed by an element the reader refused.
    const char* warningText;
};

template <class Record>
class JobClubListCall : public JobCorservicesCall<Vector<Record>> {
public:
    using Base = JobCorservicesCall<Vector<Record>>;

    JobClubListCall(AsyncResultInternal<Vector<Record>>& result, const FacadeInterface& facade,
                    const ClubListForm<Record>& form, const SpaceId& spaceId)
        : Base(result, facade, Job::Step(), Base::kInitialWaitMilliseconds), m_form(form), m_spaceId(spaceId)
    {
        CORSERVICES_CHECK(this->isSwitchEnabled(FeatureSwitchId::ClubChallenges), "Requirement missing",
                          "FacadeInterface::isSwitchEnabled(FeatureSwitchId::ClubChallenges)");
        CORSERVICES_CHECK(m_spaceId.isValid(), "Pre-requirement missing", "space.isValid()");
    }

protected:
    // Logs `text` and fails the request with `code`.
    void failClub(Errors::ErrorCode code, const String& text)
    {
        this->log(LogLevel::Error, LogCategory::Club, text);
        this->reportError(ErrorDetails(code, text, CORSERVICES_HERE));
    }

    // Sends the GET; a resource missing from the configuration leaves an empty URL, and nothing is sent.
    void sendClubGet(const String& url)
    {
        if (url.isEmpty()) {
            failClub(ClubErrorHandler::kClubErrorBase,
                     String(m_form.description) + ": the resource's URL is missing from the configuration");
            return;
        }
        const HttpGet request(url, this->getRestHeaders());
        this->getAsyncResultRest() = this->sendRequest(request, LogCategory::Club, m_form.description, 2);
        if (m_form.readStepName)
            this->waitAsyncRest(&JobClubListCall::readOwnStep, m_form.readStepName, request,
                                newObject<ClubErrorHandler>(CORSERVICES_HERE));
        else
            this->waitAsyncRest(request, newObject<ClubErrorHandler>(CORSERVICES_HERE));
    }

    const SpaceId& spaceId() const { return m_spaceId; }

private:
    bool reportOutcomeJson(const Json& answer) override { return readList(answer); }

    void readOwnStep()
    {
        if (readList(Json(this->getAsyncResultRest().getResult().getBodyAsString())))
            this->reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
    }

    // Stores the records of an array and answers true; fails the request and answers false for anything else.
    bool readList(const Json& answer)
    {
        if (!answer.isValid() || !answer.isTypeArray()) {
            failClub(LibraryErrors::kBadReply,
                     m_form.failureText + quoteMasked(this->getAsyncResultRest().getResult().getBodyAsString()));
            return false;
        }
        const Vector<Json> items = answer.getItems();
        Vector<Record> records;
        records.reserve(items.size());
        for (const Json& item : items) {
            Record record;
            if (m_form.reader(item, record)) {
                records.push_back(record);
                continue;
            }
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club,
                            m_form.warningText << quoteMasked(item.renderContent(Json::Unformatted)));
        }
        this->setCallerResult(records);
        return true;
    }

    const ClubListForm<Record>& m_form;
    SpaceId m_spaceId;
};

}  // namespace corservices
