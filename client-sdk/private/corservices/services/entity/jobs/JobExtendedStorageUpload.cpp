// The steps of an extended storage upload.
#include "corservices/services/entity/jobs/JobExtendedStorageUpload.h"

#include "corservices/services/entity/EntityErrors.h"
#include "corservices/services/entity/jobs/ExtendedStorageChecks.h"
#include "corservices/services/entity/jobs/ExtendedStorageOutcome.h"

#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/http/HttpStreamPut.h>

#include <algorithm>

namespace corservices {

namespace {

// Sends an entity's extended storage to the provider with one PUT and reports how the transfer
// ended. startRequest sends the request, then takes one of two paths. With a host-fed stream it
// waits for the end, while for data held by the job it makes manageStream the repeated step that
// answers the stream's notifications. Both paths finish in reportOutcome. m_bytesPushed carries
// the position in the data from one pass of manageStream to the next.
constexpr std::uint32_t kUploadPieceBytes = 8192;
// Pause between two passes of manageStream while the transfer is still running.
constexpr std::uint64_t kUploadPollMilliseconds = 10;

}  // namespace

JobExtendedStorageUpload::JobExtendedStorageUpload(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                                   ExtendedStorageProvider::Enum provider,
                                                   const ExtendedStorageInfo* storage,
                                                   const ExtendedStorageUploadSource& source)
    : JobCorservicesCall<void*>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_provider(provider),
      m_storage(storage ? newObject<ExtendedStorageInfo>(CORSERVICES_HERE, *storage) : nullptr),
      m_bytesPushed(0),
      m_source(source)
{
}

JobExtendedStorageUpload::~JobExtendedStorageUpload()
{
    deleteObject(m_storage, CORSERVICES_HERE);
}

void JobExtendedStorageUpload::startRequest()
{
    // The null test on m_storage is needed here since the address is evaluated before the check
    // runs. A false result stops the step before m_storage is dereferenced for the PUT.
    if (!ExtendedStorageChecks::checkTransfer(*this, *this, m_provider, m_storage,
                                              m_storage ? m_storage->putUrl : String(),
                                              "The entity doesn't have extended storage capacity.",
                                              "ExtendedStorageInfo shall not be NULL", false))
        return;
    // The content length is fixed here, before any piece has been pushed.
    const HttpStreamPut request(m_storage->putUrl, m_source.contentLength, HttpHeader(), m_source.stream);
    getAsyncResultRest() = sendRequest(request, LogCategory::Entity, "corservices::JobExtendedStorageUpload::startRequest", 2);
    // The host feeds its own stream; the job only waits for the transfer.
    if (m_source.streaming)
        waitAsync(getAsyncResultRest(), &JobExtendedStorageUpload::reportOutcome, "JobExtendedStorageUpload::reportOutcome");
    else
        setStep(&JobExtendedStorageUpload::manageStream, "JobExtendedStorageUpload::manageStream");
}

void JobExtendedStorageUpload::manageStream()
{
    // Drains all the queued notifications in one pass, so several buffer requests can be answered
    // before the job waits again.
    for (HttpStreamNotification::Code code = m_source.stream.popNotification(); code != HttpStreamNotification::None;
         code = m_source.stream.popNotification()) {
        if (code == HttpStreamNotification::BufferReturned) {
            // The returned buffer is just taken off the stream: it points into m_source.data, so
            // there is no memory of its own to free.
            m_source.stream.popBuffer();
        } else if (code == HttpStreamNotification::BufferWanted) {
            // For 20000 bytes the successive pieces are 8192, 8192 and 3616. A further request
            // finds left at 0 and is answered with an empty buffer.
            const std::uint32_t left = static_cast<std::uint32_t>(m_source.data.size()) - m_bytesPushed;
            const std::uint32_t piece = std::min(kUploadPieceBytes, left);
            // The buffer refers to m_source.data without copying it, so that data must not be
            // changed or resized while the transfer runs.
            m_source.stream.pushBuffer(HttpBuffer(m_source.data.data() + m_bytesPushed, piece));
            m_bytesPushed += piece;
        }
    }
    if (getAsyncResultRest().isProcessing()) {
        // The step is not changed, so manageStream runs again after the wait.
        setToWaiting(kUploadPollMilliseconds);
        return;
    }
    setStep(&JobExtendedStorageUpload::reportOutcome, "JobExtendedStorageUpload::reportOutcome");
}

void JobExtendedStorageUpload::reportOutcome()
{
    ErrorDetails failure;
    // Shared end of both paths; failure is read only when this returns false.
    if (ExtendedStorageOutcome::readTransferOutcome(*this, getAsyncResultRest(),
                                                    "corservices::JobExtendedStorageUpload::reportOutcome",
                                                    "Extended Storage Upload Request transfer failure.", failure))
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
    else
        reportError(failure);
}

void JobExtendedStorageUpload::cancelImpl()
{
    // Only a running transfer is cancelled; one that has ended keeps its result.
    if (getAsyncResultRest().isProcessing())
        getAsyncResultRest().cancel();
}

}  // namespace corservices
