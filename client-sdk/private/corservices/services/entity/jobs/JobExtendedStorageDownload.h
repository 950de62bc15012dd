// The download of an entity's whole extended storage from the storage provider's address: only from a secure
// (https) address, without the session's headers, and never more than the client's download limit (checked against
// the announced length before anything is reserved, and against the bytes that actually arrive).
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/entity/ExtendedStorageInfo.h"

#include <corservices/core/http/HttpStreamContext.h>
#include <corservices/services/entity/ExtendedStorageProvider.h>

#include <cstdint>

namespace corservices {

class JobExtendedStorageDownload : public JobCorservicesCall<Vector<unsigned char>> {
public:
    // `storage` may be null (the download then fails); the job keeps its own copy.
    JobExtendedStorageDownload(AsyncResultInternal<Vector<unsigned char>>& result, const FacadeInterface& facade,
                               ExtendedStorageProvider::Enum provider, const ExtendedStorageInfo* storage,
                               std::uint64_t downloadLimit);
    ~JobExtendedStorageDownload() override;

private:
    void startRequest() override;
    void manageStream();
    void reportOutcome();
    void cancelImpl() override;
    void failDownload(Errors::ErrorCode code, const String& text);
    // Stops the transfer and fails: the payload is larger than the limit.
    void refuseOversizedPayload(std::uint64_t size);
    // The buffer's bytes appended and its memory freed; false when they take the payload past the limit.
    bool takeReturnedBuffer();

    ExtendedStorageProvider::Enum m_provider;
    ExtendedStorageInfo* m_storage;
    std::uint64_t m_downloadLimit;
    Vector<unsigned char> m_received;
    HttpStreamContext m_streamContext;
};

}  // namespace corservices
