// The upload of an entity's extended storage to the storage provider's address, without the session's headers
// (the address is not the services') and only to a secure (https) address: the library's bytes in pieces of
// 8 KiB through the HTTP engine's stream, or the pieces the host pushes into its own stream.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/entity/ExtendedStorageInfo.h"
#include "corservices/services/entity/jobs/ExtendedStorageUploadSource.h"

#include <corservices/services/entity/ExtendedStorageProvider.h>

#include <cstdint>

namespace corservices {

class JobExtendedStorageUpload : public JobCorservicesCall<void*> {
public:
    // `storage` may be null (the upload then fails); the job keeps its own copy.
    JobExtendedStorageUpload(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                             ExtendedStorageProvider::Enum provider, const ExtendedStorageInfo* storage,
                             const ExtendedStorageUploadSource& source);
    ~JobExtendedStorageUpload() override;

private:
    void startRequest() override;
    void manageStream();
    void reportOutcome();
    void cancelImpl() override;

    ExtendedStorageProvider::Enum m_provider;
    // Owned; null without one.
    ExtendedStorageInfo* m_storage;
    std::uint32_t m_bytesPushed;
    ExtendedStorageUploadSource m_source;
};

}  // namespace corservices
