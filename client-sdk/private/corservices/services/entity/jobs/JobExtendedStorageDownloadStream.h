// The download of an entity's extended storage through the host's stream: the host receives the bytes into the
// buffers it pushes. Only from a secure (https) address, without the session's headers.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/entity/ExtendedStorageInfo.h"

#include <corservices/core/http/HttpStreamContext.h>
#include <corservices/services/entity/ExtendedStorageProvider.h>

namespace corservices {

class JobExtendedStorageDownloadStream : public JobCorservicesCall<void*> {
public:
    // `storage` may be null (the download then fails); the job keeps its own copy.
    JobExtendedStorageDownloadStream(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                     ExtendedStorageProvider::Enum provider, const ExtendedStorageInfo* storage,
                                     const HttpStreamContext& stream);
    ~JobExtendedStorageDownloadStream() override;

private:
    void startRequest() override;
    void reportOutcome();
    void cancelImpl() override;

    ExtendedStorageProvider::Enum m_provider;
    ExtendedStorageInfo* m_storage;
    HttpStreamContext m_stream;
};

}  // namespace corservices
