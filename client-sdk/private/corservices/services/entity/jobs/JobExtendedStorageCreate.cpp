// The steps of adding extended storage to an existing entity.
#include "corservices/services/entity/jobs/JobExtendedStorageCreate.h"

#include "corservices/services/entity/EntityErrors.h"
#include "corservices/services/entity/EntityServiceProxy.h"
#include "corservices/services/entity/jobs/JobExtendedStorageUpload.h"
#include "corservices/services/entity/jobs/JobUpdateProfileEntityWithFeedback.h"

namespace corservices {

JobExtendedStorageCreate::JobExtendedStorageCreate(AsyncResultInternal<EntityProfile>& result,
                                                   const FacadeInterface& facade, const EntityProfile& entity,
                                                   ExtendedStorageProvider::Enum provider,
                                                   const ExtendedStorageUploadSource& upload, const String& fileExtension)
    : JobCorservicesCall<EntityProfile>(
          result, facade, Job::Step(&JobExtendedStorageCreate::updateEntity, "JobExtendedStorageCreate::updateEntity"),
          kInitialWaitMilliseconds),
      m_entityProfile(entity),
      m_updateResult("corservices::JobExtendedStorageCreate::JobExtendedStorageCreate"),
      m_provider(provider),
      m_upload(upload),
      m_uploadResult("corservices::JobExtendedStorageCreate::JobExtendedStorageCreate"),
      m_fileExtension(fileExtension)
{
}

void JobExtendedStorageCreate::updateEntity()
{
    launchAndWait<JobUpdateProfileEntityWithFeedback>(&JobExtendedStorageCreate::reportUpdateEntityOutcome,
                                                      "JobExtendedStorageCreate::reportUpdateEntityOutcome",
                                                      m_updateResult, m_entityProfile, m_provider, m_fileExtension);
}

void JobExtendedStorageCreate::reportUpdateEntityOutcome()
{
    if (m_updateResult.hasFailed()) {
        reportError(m_updateResult.getError());
        return;
    }
    if (m_updateResult.getResult().getExtendedStorageProvider() != m_provider) {
        reportError(ErrorDetails(EntityErrors::kExtendedStorageProviderMismatch,
                                 "The created extended storage should the same as the one required.",
                                 CORSERVICES_HERE));
        return;
    }
    m_resultEntity = m_updateResult.getResult();
    setStep(&JobExtendedStorageCreate::uploadExtendedStorage, "JobExtendedStorageCreate::uploadExtendedStorage");
}

void JobExtendedStorageCreate::uploadExtendedStorage()
{
    const ExtendedStorageInfo* storage = EntityServiceProxy::getExtendedStorageInfo(m_resultEntity);
    CORSERVICES_CHECK(storage != nullptr, "Entity must contain valid ExtendedStorage pointer",
                      "EntityServiceProxy::getExtendedStorageInfo(m_resultEntity) != 0");
    launchAndWait<JobExtendedStorageUpload>(&JobExtendedStorageCreate::reportUploadExtendedStorageOutcome,
                                            "JobExtendedStorageCreate::reportUploadExtendedStorageOutcome",
                                            m_uploadResult, m_provider, storage, m_upload);
}

void JobExtendedStorageCreate::reportUploadExtendedStorageOutcome()
{
    if (m_uploadResult.hasSucceeded()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_resultEntity);
        return;
    }
    reportError(ErrorDetails(m_uploadResult.getError().m_code,
                             "The extended storage entry was added to the entity, but the data couldn't be uploaded "
                             "to the external storage provider.",
                             CORSERVICES_HERE));
}

}  // namespace corservices
