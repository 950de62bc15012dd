// The upload of an entity's extended storage to the storage provider's address: the bytes go in pieces of 8 KiB
// through the HTTP engine's stream, without the session's headers (the address is not the services'), and only
// to a secure (https) address.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/entity/ExtendedStorageInfo.h"

#include <corservices/core/http/HttpStreamContext.h>
#include <corservices/services/entity/ExtendedStorageProvider.h>

#include <cstdint>

namespace corservices {

class JobExtendedStorageUpload : public JobCorservicesCall<void*> {
public:
    // `storage` may be null (the upload then fails); the job keeps its own copy.
    JobExtendedStorageUpload(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                             ExtendedStorageProvider::Enum provider, const ExtendedStorageInfo* storage,
                             const Vector<unsigned char>& data);
    ~JobExtendedStorageUpload() override;

private:
    void startRequest() override;
    void manageStream();
    void reportOutcome();
    void cancelImpl() override;
    void failUpload(Errors::ErrorCode code, const String& text);

    ExtendedStorageProvider::Enum m_provider;
    // Owned; null without one.
    ExtendedStorageInfo* m_storage;
    std::uint32_t m_bytesPushed;
    HttpStreamContext m_streamContext;
    Vector<unsigned char> m_data;
};

}  // namespace corservices
