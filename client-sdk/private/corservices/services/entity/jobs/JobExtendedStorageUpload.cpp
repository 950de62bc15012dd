// The steps of an extended storage upload.
#include "corservices/services/entity/jobs/JobExtendedStorageUpload.h"

#include "corservices/services/entity/EntityErrors.h"
#include "corservices/services/entity/jobs/ExtendedStorageChecks.h"

#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/http/HttpStreamPut.h>

#include <algorithm>

namespace corservices {

namespace {

constexpr std::uint32_t kUploadPieceBytes = 8192;
constexpr std::uint64_t kUploadPollMilliseconds = 10;

}  // namespace

JobExtendedStorageUpload::JobExtendedStorageUpload(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                                   ExtendedStorageProvider::Enum provider,
                                                   const ExtendedStorageInfo* storage,
                                                   const Vector<unsigned char>& data)
    : JobCorservicesCall<void*>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_provider(provider),
      m_storage(storage ? newObject<ExtendedStorageInfo>(CORSERVICES_HERE, *storage) : nullptr),
      m_bytesPushed(0),
      m_data(data)
{
}

JobExtendedStorageUpload::~JobExtendedStorageUpload()
{
    deleteObject(m_storage, CORSERVICES_HERE);
}

void JobExtendedStorageUpload::failUpload(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::Entity, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobExtendedStorageUpload::startRequest()
{
    if (!ExtendedStorageChecks::checkTransfer(*this, *this, m_provider, m_storage,
                                              m_storage ? m_storage->putUrl : String(),
                                              "The entity doesn't have extended storage capacity.",
                                              "ExtendedStorageInfo shall not be NULL", false))
        return;
    const HttpStreamPut request(m_storage->putUrl, static_cast<std::uint32_t>(m_data.size()), HttpHeader(),
                                m_streamContext);
    getAsyncResultRest() = sendRequest(request, LogCategory::Entity, "corservices::JobExtendedStorageUpload::startRequest", 2);
    setStep(&JobExtendedStorageUpload::manageStream, "JobExtendedStorageUpload::manageStream");
}

void JobExtendedStorageUpload::manageStream()
{
    for (HttpStreamNotification::Code code = m_streamContext.popNotification(); code != HttpStreamNotification::None;
         code = m_streamContext.popNotification()) {
        if (code == HttpStreamNotification::BufferReturned) {
            m_streamContext.popBuffer();
        } else if (code == HttpStreamNotification::BufferWanted) {
            const std::uint32_t left = static_cast<std::uint32_t>(m_data.size()) - m_bytesPushed;
            const std::uint32_t piece = std::min(kUploadPieceBytes, left);
            m_streamContext.pushBuffer(HttpBuffer(m_data.data() + m_bytesPushed, piece));
            m_bytesPushed += piece;
        }
    }
    if (getAsyncResultRest().isProcessing()) {
        setToWaiting(kUploadPollMilliseconds);
        return;
    }
    setStep(&JobExtendedStorageUpload::reportOutcome, "JobExtendedStorageUpload::reportOutcome");
}

void JobExtendedStorageUpload::reportOutcome()
{
    const AsyncResult<HttpResponse>& rest = getAsyncResultRest();
    if (rest.hasFailed()) {
        log(LogLevel::Error, LogCategory::Entity, "Extended Storage Upload Request transfer failure: " +
                                                      rest.getError().m_message);
        reportError(ErrorDetails(rest.getError().m_code, "Extended Storage Upload Request transfer failure.",
                                 CORSERVICES_HERE));
        return;
    }
    const HttpResponse& response = rest.getResult();
    if (response.isSuccessStatusCode()) {
        log(LogLevel::Debug, LogCategory::Entity,
            "corservices::JobExtendedStorageUpload::reportOutcome ExtendedStorage successfully streamed.");
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    if (response.getStatusCode() == 404) {
        failUpload(EntityErrors::kExtendedStorageUploadFailed, "The extended storage doesn't seem to exists.");
        return;
    }
    failUpload(EntityErrors::kEntityFailure,
               "The extended storage request failed. Received HTTP status code: " +
                   String::getText(static_cast<unsigned int>(response.getStatusCode())));
}

void JobExtendedStorageUpload::cancelImpl()
{
    if (getAsyncResultRest().isProcessing())
        getAsyncResultRest().cancel();
}

}  // namespace corservices
