// The steps of a streamed extended storage download.
#include "corservices/services/entity/jobs/JobExtendedStorageDownloadStream.h"

#include "corservices/services/entity/jobs/ExtendedStorageChecks.h"
#include "corservices/services/entity/jobs/ExtendedStorageOutcome.h"

#include <corservices/core/http/HttpStreamGet.h>

namespace corservices {

// Streams an entity's extended storage straight into a stream supplied by the caller, through a
// single GET. startRequest checks the storage and sends the request. reportOutcome then turns the
// end of the transfer into the job's one success or error. The job itself touches none of the
// bytes, so its success carries a status and no data.
JobExtendedStorageDownloadStream::JobExtendedStorageDownloadStream(AsyncResultInternal<void*>& result,
                                                                   const FacadeInterface& facade,
                                                                   ExtendedStorageProvider::Enum provider,
                                                                   const ExtendedStorageInfo* storage,
                                                                   const HttpStreamContext& stream)
    : JobCorservicesCall<void*>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_provider(provider),
      m_storage(storage ? newObject<ExtendedStorageInfo>(CORSERVICES_HERE, *storage) : nullptr),
      m_stream(stream)
{
}

JobExtendedStorageDownloadStream::~JobExtendedStorageDownloadStream()
{
    // Pairs with newObject in the constructor: m_storage is the job's own copy, so the caller's
    // object is left alone.
    deleteObject(m_storage, CORSERVICES_HERE);
}

void JobExtendedStorageDownloadStream::startRequest()
{
    // The address is picked with a null test because this argument is evaluated before
    // checkTransfer can look at m_storage. On false nothing is sent, which is what lets the lines
    // below dereference m_storage.
    if (!ExtendedStorageChecks::checkTransfer(*this, *this, m_provider, m_storage,
                                              m_storage ? m_storage->getUrl : String(),
                                              "The entity doesn't have extended storage capacity",
                                              "ExtendedStorageInfo shall not be NULL", true))
        return;
    const HttpStreamGet request(m_storage->getUrl, m_stream);
    getAsyncResultRest() =
        sendRequest(request, LogCategory::Entity, "corservices::JobExtendedStorageDownloadStream::startRequest", 2);
    waitAsync(getAsyncResultRest(), &JobExtendedStorageDownloadStream::reportOutcome,
              "JobExtendedStorageDownloadStream::reportOutcome");
}

void JobExtendedStorageDownloadStream::reportOutcome()
{
    // Filled by readTransferOutcome and used only when that returns false.
    ErrorDetails failure;
    if (ExtendedStorageOutcome::readTransferOutcome(*this, getAsyncResultRest(),
                                                    "corservices::JobExtendedStorageDownloadStream::reportOutcome",
                                                    "Extended Storage Download Stream Request transfer failure.",
                                                    failure))
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
    else
        reportError(failure);
}

void JobExtendedStorageDownloadStream::cancelImpl()
{
    // A transfer that has already ended is left alone, so its outcome stays as it is.
    if (getAsyncResultRest().isProcessing())
        getAsyncResultRest().cancel();
}

}  // namespace corservices
