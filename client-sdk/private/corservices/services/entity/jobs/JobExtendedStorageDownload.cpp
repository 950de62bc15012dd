// The steps of a whole extended storage download.
#include "corservices/services/entity/jobs/JobExtendedStorageDownload.h"

#include "corservices/services/entity/EntityErrors.h"
#include "corservices/services/entity/jobs/ExtendedStorageChecks.h"
#include "corservices/services/entity/jobs/ExtendedStorageOutcome.h"

#include <corservices/core/http/HttpStreamGet.h>

namespace corservices {

namespace {

constexpr std::uint32_t kDownloadPieceBytes = 8192;
constexpr std::uint64_t kDownloadPollMilliseconds = 10;

}  // namespace

JobExtendedStorageDownload::JobExtendedStorageDownload(AsyncResultInternal<Vector<unsigned char>>& result,
                                                       const FacadeInterface& facade,
                                                       ExtendedStorageProvider::Enum provider,
                                                       const ExtendedStorageInfo* storage, std::uint64_t downloadLimit)
    : JobCorservicesCall<Vector<unsigned char>>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_provider(provider),
      m_storage(storage ? newObject<ExtendedStorageInfo>(CORSERVICES_HERE, *storage) : nullptr),
      m_downloadLimit(downloadLimit)
{
}

JobExtendedStorageDownload::~JobExtendedStorageDownload()
{
    deleteObject(m_storage, CORSERVICES_HERE);
}

void JobExtendedStorageDownload::failDownload(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::Entity, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobExtendedStorageDownload::startRequest()
{
    if (!ExtendedStorageChecks::checkTransfer(*this, *this, m_provider, m_storage,
                                              m_storage ? m_storage->getUrl : String(),
                                              "The entity doesn't have extended storage capacity",
                                              "Extended storage info shall not be NULL", true))
        return;
    const HttpStreamGet request(m_storage->getUrl, m_streamContext);
    getAsyncResultRest() =
        sendRequest(request, LogCategory::Entity, "corservices::JobExtendedStorageDownload::startRequest", 2);
    setStep(&JobExtendedStorageDownload::manageStream, "JobExtendedStorageDownload::manageStream");
}

void JobExtendedStorageDownload::refuseOversizedPayload(std::uint64_t size)
{
    getAsyncResultRest().cancel();
    failDownload(EntityErrors::kEntityFailure,
                 String::formatText("The extended storage (%llu bytes) is larger than the download limit of %llu bytes",
                                    static_cast<unsigned long long>(size),
                                    static_cast<unsigned long long>(m_downloadLimit)));
}

bool JobExtendedStorageDownload::takeReturnedBuffer()
{
    HttpBuffer buffer = m_streamContext.popBuffer();
    unsigned char* data = buffer.getData();
    const std::uint64_t size = m_received.size() + buffer.getSize();
    const bool withinLimit = size <= m_downloadLimit;
    if (withinLimit && data != nullptr)
        m_received.insert(m_received.end(), data, data + buffer.getSize());
    deleteArray(data, CORSERVICES_HERE);
    if (!withinLimit)
        refuseOversizedPayload(size);
    return withinLimit;
}

void JobExtendedStorageDownload::manageStream()
{
    for (HttpStreamNotification::Code code = m_streamContext.popNotification(); code != HttpStreamNotification::None;
         code = m_streamContext.popNotification()) {
        if (code == HttpStreamNotification::StatusReceived) {
            // The announced length is checked before anything is reserved for it.
            const std::uint64_t announced = m_streamContext.getContentLength();
            if (announced > m_downloadLimit) {
                refuseOversizedPayload(announced);
                return;
            }
            m_received.reserve(announced);
        } else if (code == HttpStreamNotification::BufferReturned) {
            if (!takeReturnedBuffer())
                return;
        } else if (code == HttpStreamNotification::BufferWanted) {
            m_streamContext.pushBuffer(HttpBuffer(
                allocateArray<unsigned char>(kDownloadPieceBytes, DefaultAlignment, LibraryCategory, CORSERVICES_HERE),
                kDownloadPieceBytes));
        }
    }
    if (getAsyncResultRest().isProcessing()) {
        setToWaiting(kDownloadPollMilliseconds);
        return;
    }
    setStep(&JobExtendedStorageDownload::reportOutcome, "JobExtendedStorageDownload::reportOutcome");
}

void JobExtendedStorageDownload::reportOutcome()
{
    ErrorDetails failure;
    if (ExtendedStorageOutcome::readTransferOutcome(*this, getAsyncResultRest(),
                                                    "corservices::JobExtendedStorageDownload::reportOutcome",
                                                    "Extended Storage Download Request transfer failure.", failure))
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_received);
    else
        reportError(failure);
}

void JobExtendedStorageDownload::cancelImpl()
{
    if (getAsyncResultRest().isProcessing())
        getAsyncResultRest().cancel();
}

}  // namespace corservices
