// The road both store searches share after their request is built: the reply kept once, its records array found,
// its elements read at most 50 a step with a short wait between steps, and the whole list reported at the end. A
// reply without the array, or an element that cannot be read, fails the search with nothing returned.
#pragma once

#include "corservices/core/log/SecretMask.h"
#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/secondaryStore/SecondaryStoreErrorHandler.h"
#include "corservices/services/secondaryStore/StoreRecordBatches.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/types/GuidBasedIds.h>

namespace corservices {

// The names and texts of one search.
struct StoreSearchTexts {
    const char* requestName;
    const char* parseResponseStep;
    const char* parseFieldStep;
    const char* parseRecordsStep;
    const char* reportResultStep;
    const char* arrayKey;
    const char* invalidBody;
    const char* refusedElement;
    const char* missingArray;
    const char* unexpectedReply;
};

template <class Record>
class JobSearchStoreRecords : public JobCorservicesCall<Vector<Record>> {
protected:
    using RecordReader = bool (*)(const Json& element, Record& record);
    using Base = JobCorservicesCall<Vector<Record>>;

    static constexpr std::uint64_t kParseWaitMilliseconds = 10;
    static constexpr std::uint64_t kBatchWaitMilliseconds = 1;

    JobSearchStoreRecords(AsyncResultInternal<Vector<Record>>& result, FacadeInternal& facade,
                          const StoreSearchTexts& texts, RecordReader readRecord, const SpaceId& spaceId)
        : Base(result, facade, Job::Step(), Base::kInitialWaitMilliseconds),
          m_spaceId(spaceId),
          m_texts(texts),
          m_readRecord(readRecord)
    {
        CORSERVICES_CHECK(this->isSwitchEnabled(FeatureSwitchId::SecondaryStore), "Missing requirement",
                          "FacadeInterface::isSwitchEnabled(FeatureSwitchId::SecondaryStore)");
        CORSERVICES_CHECK(m_spaceId.isValid(), "Missing requirement", "m_spaceId.isValid()");
    }

    void failWith(Errors::ErrorCode code, const String& text)
    {
        this->log(LogLevel::Error, LogCategory::SecondaryStore, text);
        this->reportError(ErrorDetails(code, text, CORSERVICES_HERE));
    }

    void sendSearch(const String& url)
    {
        const HttpGet request(url, this->getRestHeaders());
        this->getAsyncResultRest() = this->sendRequest(request, LogCategory::SecondaryStore, m_texts.requestName, 2);
        this->waitAsyncRest(&JobSearchStoreRecords::parseResponse, m_texts.parseResponseStep, request,
                            newObject<SecondaryStoreErrorHandler>(CORSERVICES_HERE));
    }

    SpaceId m_spaceId;

private:
    void parseResponse()
    {
        const String body = this->getAsyncResultRest().getResult().getBodyAsString();
        m_reply = Json(body);
        if (!m_reply.isTypeObject()) {
            failWith(LibraryErrors::kBadReply, m_texts.invalidBody + quoteMasked(body));
            return;
        }
        waitThen(&JobSearchStoreRecords::parseField, m_texts.parseFieldStep, kParseWaitMilliseconds);
    }

    void parseField()
    {
        m_found = m_batches.take(m_reply, m_texts.arrayKey);
        if (m_found)
            waitThen(&JobSearchStoreRecords::parseRecordsOnField, m_texts.parseRecordsStep, kParseWaitMilliseconds);
        else
            waitThen(&JobSearchStoreRecords::reportResult, m_texts.reportResultStep, kParseWaitMilliseconds);
    }

    void parseRecordsOnField()
    {
        const auto pass = m_batches.readNextBatch(m_readRecord);
        if (pass == StoreRecordBatches<Record>::Pass::More) {
            waitThen(&JobSearchStoreRecords::parseRecordsOnField, m_texts.parseRecordsStep, kBatchWaitMilliseconds);
            return;
        }
        if (pass == StoreRecordBatches<Record>::Pass::Refused) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::SecondaryStore,
                            m_texts.refusedElement << m_batches.getRefused().renderContent(Json::Unformatted));
            m_failed = true;
        }
        waitThen(&JobSearchStoreRecords::reportResult, m_texts.reportResultStep, kParseWaitMilliseconds);
    }

    void reportResult()
    {
        const String rendered = m_reply.renderContent(Json::Unformatted);
        if (!m_found) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::SecondaryStore,
                            m_texts.missingArray << quoteMasked(rendered));
        }
        if (!m_found || m_failed) {
            failWith(LibraryErrors::kBadReply, m_texts.unexpectedReply + quoteMasked(rendered));
            return;
        }
        this->reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_batches.getRecords());
    }

    void waitThen(void (JobSearchStoreRecords::*step)(), const char* name, std::uint64_t milliseconds)
    {
        this->setStep(step, name);
        this->setToWaiting(milliseconds);
    }

    const StoreSearchTexts& m_texts;
    RecordReader m_readRecord;
    Json m_reply;
    StoreRecordBatches<Record> m_batches;
    bool m_found = false;
    bool m_failed = false;
};

}  // namespace corservices
