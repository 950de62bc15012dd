// Extended storage given to an existing profile entity: the entity updated so that the service attaches a storage
// of the provider and hands out its addresses, then the data uploaded there. A failed upload leaves the storage
// entry on the entity.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/entity/jobs/ExtendedStorageUploadSource.h"

#include <corservices/services/entity/EntityRecords.h>

namespace corservices {

class JobExtendedStorageCreate : public JobCorservicesCall<EntityProfile> {
public:
    JobExtendedStorageCreate(AsyncResultInternal<EntityProfile>& result, const FacadeInterface& facade,
                             const EntityProfile& entity, ExtendedStorageProvider::Enum provider,
                             const ExtendedStorageUploadSource& upload, const String& fileExtension);

private:
    void updateEntity();
    void reportUpdateEntityOutcome();
    void uploadExtendedStorage();
    void reportUploadExtendedStorageOutcome();

    EntityProfile m_entityProfile;
    AsyncResultInternal<EntityProfile> m_updateResult;
    EntityProfile m_resultEntity;
    ExtendedStorageProvider::Enum m_provider;
    ExtendedStorageUploadSource m_upload;
    AsyncResultInternal<void*> m_uploadResult;
    String m_fileExtension;
};

}  // namespace corservices
