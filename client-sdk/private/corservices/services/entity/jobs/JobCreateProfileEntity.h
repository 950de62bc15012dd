// The creation of an entity of the session's profile (a POST), then, when a storage provider is asked for, the
// upload of its extended storage to the address the service gave. A failed upload leaves the entity created: the
// caller gets it with the error.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/entity/jobs/ExtendedStorageUploadSource.h"

#include <corservices/services/entity/EntityRecords.h>

namespace corservices {

class JobCreateProfileEntity : public JobCorservicesCall<EntityProfile> {
public:
    JobCreateProfileEntity(AsyncResultInternal<EntityProfile>& result, const FacadeInterface& facade,
                           const EntityCreation& creation, ExtendedStorageProvider::Enum provider,
                           const ExtendedStorageUploadSource& upload, const String& fileExtension);

private:
    void createProfile();
    void reportCreateProfileOutcome();
    void createExtendedStorage();
    void reportCreateExtendedStorageOutcome();
    void cancelImpl() override;
    void failCreation(Errors::ErrorCode code, const String& text);

    EntityCreation m_entityCreation;
    EntityProfile m_resultEntity;
    ExtendedStorageProvider::Enum m_provider;
    ExtendedStorageUploadSource m_upload;
    AsyncResultInternal<void*> m_uploadResult;
    String m_fileExtension;
};

}  // namespace corservices
