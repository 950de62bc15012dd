// The steps of a profile entity's creation.
#include "corservices/services/entity/jobs/JobCreateProfileEntity.h"

#include "corservices/services/entity/EntityBody.h"
#include "corservices/services/entity/EntityErrorHandler.h"
#include "corservices/services/entity/EntityErrors.h"
#include "corservices/services/entity/EntityServiceProxy.h"
#include "corservices/services/entity/jobs/JobExtendedStorageUpload.h"

#include <corservices/core/http/HttpPost.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/authentication/SessionInfo.h>
#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

namespace {

constexpr const char* kInvalidEntityText = "Creation of profile entity failed. Invalid parameters in the Entity object";

}  // namespace

JobCreateProfileEntity::JobCreateProfileEntity(AsyncResultInternal<EntityProfile>& result,
                                               const FacadeInterface& facade, const EntityCreation& creation,
                                               ExtendedStorageProvider::Enum provider,
                                               const ExtendedStorageUploadSource& upload, const String& fileExtension)
    : JobCorservicesCall<EntityProfile>(
          result, facade, Job::Step(&JobCreateProfileEntity::createProfile, "JobCreateProfileEntity::createProfile"),
          kInitialWaitMilliseconds),
      m_entityCreation(creation),
      m_provider(provider),
      m_upload(upload),
      m_uploadResult("corservices::JobCreateProfileEntity::JobCreateProfileEntity"),
      m_fileExtension(fileExtension)
{
}

void JobCreateProfileEntity::failCreation(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::Entity, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobCreateProfileEntity::createProfile()
{
    if (!isSwitchEnabled(FeatureSwitchId::EntitiesProfile)) {
        const String message = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::EntitiesProfile);
        log(LogLevel::Warning, LogCategory::Entity, message);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
        return;
    }
    if (!hasValidSession()) {
        failCreation(EntityErrors::kEntityFailure, "Creation of profile entity failed. There is no session info.");
        return;
    }
    const ProfileId profileId = getSessionInfo().getProfileId();
    if (!profileId.isValid()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Entity, "Cannot create an entity with invalid profile Id " << profileId);
        failCreation(EntityErrors::kEntityFailure,
                     "Creation of profile entity failed. ProfileId from session information is not valid");
        return;
    }
    if (!m_entityCreation.m_spaceId.isValid()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Entity,
                        "Cannot create an entity with invalid space Id " << m_entityCreation.m_spaceId);
        failCreation(EntityErrors::kInvalidParameters, kInvalidEntityText);
        return;
    }
    if (m_entityCreation.m_type.trim().isEmpty()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Entity,
                        "Entity type is invalid. It must contain at least one character");
        failCreation(EntityErrors::kInvalidParameters, kInvalidEntityText);
        return;
    }
    EntityBodyFields fields;
    fields.profileId = profileId;
    fields.spaceId = m_entityCreation.m_spaceId;
    fields.type = m_entityCreation.m_type;
    fields.name = m_entityCreation.m_name;
    fields.tags = m_entityCreation.m_tags;
    fields.jsonData = m_entityCreation.m_jsonData;
    fields.provider = m_provider;
    fields.fileExtension = m_fileExtension;
    String body;
    if (!EntityBodyPrivate::buildEntityBody(fields, body)) {
        failCreation(EntityErrors::kInvalidParameters, kInvalidEntityText);
        return;
    }
    const HttpPost request(getResourceUrl(ResourceId::ProfilesEntities, profileId), getRestHeaders(), body);
    getAsyncResultRest() =
        sendRequest(request, LogCategory::Entity, "corservices::JobCreateProfileEntity::createProfile", 2);
    waitAsyncRest(&JobCreateProfileEntity::reportCreateProfileOutcome,
                  "JobCreateProfileEntity::reportCreateProfileOutcome", request,
                  newObject<EntityErrorHandler>(CORSERVICES_HERE));
}

void JobCreateProfileEntity::reportCreateProfileOutcome()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    if (!m_resultEntity.parseJson(Json(body))) {
        failCreation(LibraryErrors::kBadReply,
                     "Creation of profile entity failed. Invalid JSON in response's body :" + quoteMasked(body));
        return;
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Entity,
                    "corservices::JobCreateProfileEntity::reportCreateProfileOutcome Created new Entity: "
                        << m_resultEntity);
    if (m_resultEntity.getExtendedStorageProvider() != m_provider) {
        reportError(ErrorDetails(EntityErrors::kExtendedStorageProviderMismatch,
                                 "The created extended storage should the same as the one required.",
                                 CORSERVICES_HERE));
        return;
    }
    if (m_provider == ExtendedStorageProvider::None) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_resultEntity);
        return;
    }
    setStep(&JobCreateProfileEntity::createExtendedStorage, "JobCreateProfileEntity::createExtendedStorage");
    setToWaiting(kInitialWaitMilliseconds);
}

void JobCreateProfileEntity::createExtendedStorage()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Entity,
                    "corservices::JobCreateProfileEntity::createExtendedStorage Uploading Extended Storage for new Entity.");
    const ExtendedStorageInfo* storage = EntityServiceProxy::getExtendedStorageInfo(m_resultEntity);
    CORSERVICES_CHECK(storage != nullptr, "Entity should contain valid extended storage pointer",
                      "EntityServiceProxy::getExtendedStorageInfo(m_resultEntity) != 0");
    launchAndWait<JobExtendedStorageUpload>(&JobCreateProfileEntity::reportCreateExtendedStorageOutcome,
                                            "JobCreateProfileEntity::reportCreateExtendedStorageOutcome",
                                            m_uploadResult, m_provider, storage, m_upload);
}

void JobCreateProfileEntity::reportCreateExtendedStorageOutcome()
{
    if (m_uploadResult.hasSucceeded()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_resultEntity);
        return;
    }
    // The entity exists on the service: the caller gets it with the upload's error.
    setCallerResult(m_resultEntity);
    reportError(ErrorDetails(EntityErrors::kExtendedStorageUploadFailed, m_uploadResult.getError().m_message,
                             CORSERVICES_HERE));
}

void JobCreateProfileEntity::cancelImpl()
{
    if (getAsyncResultRest().isProcessing())
        getAsyncResultRest().cancel();
    if (m_uploadResult.isProcessing())
        m_uploadResult.cancel();
}

}  // namespace corservices
