// The entity client's reads and searches: their checks on the caller's thread, then one job each.
#include <corservices/services/entity/EntityClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/entity/EntityErrors.h"
#include "corservices/services/entity/EntityServiceProxy.h"
#include "corservices/services/entity/ExtendedStorageInfo.h"
#include "corservices/services/entity/jobs/JobCreateProfileEntity.h"
#include "corservices/services/entity/jobs/JobDeleteProfileEntity.h"
#include "corservices/services/entity/jobs/JobExtendedStorageCreate.h"
#include "corservices/services/entity/jobs/JobExtendedStorageDelete.h"
#include "corservices/services/entity/jobs/JobExtendedStorageDownload.h"
#include "corservices/services/entity/jobs/JobExtendedStorageDownloadStream.h"
#include "corservices/services/entity/jobs/JobExtendedStorageUpload.h"
#include "corservices/services/entity/jobs/JobRequestEntitiesProfile.h"
#include "corservices/services/entity/jobs/JobRequestEntity.h"
#include "corservices/services/entity/jobs/JobSearchEntities.h"
#include "corservices/services/entity/jobs/JobUpdateProfileEntityWithFeedback.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/authentication/SessionInfo.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

namespace {

constexpr std::uint16_t kParallelEntityJobs = 2;

// The session and the operation's switch.
template <class Result>
bool validateEntityService(FacadeInternal& facade, Result& result, FeatureSwitchId::Enum featureSwitch)
{
    return validateServiceRequirements(facade.getAuthenticationClient(), result, CORSERVICES_HERE) &&
           validateFeatureSwitch(facade.getConfigurationClient(), result, featureSwitch, LogCategory::Entity);
}

template <class Result>
bool refuseEntityArgument(Result& result, const String& logText, const char* failure)
{
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Entity, logText);
    result.setToComplete(ErrorDetails(EntityErrors::kInvalidParameters, failure, CORSERVICES_HERE));
    return false;
}

template <class Result>
bool validateEntityId(Result& result, const EntityId& entityId)
{
    return entityId.isValid() ||
           refuseEntityArgument(result,
                                "Cannot perform request with invalid entity Id " + static_cast<const String&>(entityId),
                                "Cannot perform request with invalid entity Id");
}

// One entity by id, of a profile or of a space.
template <class Record>
AsyncResult<Record> requestOneEntity(FacadeInternal& facade, JobManager& jobManager, const char* description,
                                     FeatureSwitchId::Enum featureSwitch, const EntityId& entityId)
{
    AsyncResultInternal<Record> result(description);
    if (!validateEntityService(facade, result, featureSwitch) || !validateEntityId(result, entityId))
        return result;
    jobManager.launchNew<JobRequestEntity<Record>>(result, "No memory for the entity request",
                                                   FacadeInterface(facade), entityId);
    return result;
}

// The whole extended storage of a profile or space entity.
template <class Record>
AsyncResult<Vector<unsigned char>> requestWholeExtendedStorage(FacadeInternal& facade, JobManager& jobManager,
                                                               const Record& entity, std::uint64_t downloadLimit)
{
    AsyncResultInternal<Vector<unsigned char>> result("corservices::EntityClient::requestExtendedStorage");
    if (!validateServiceRequirements(facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    jobManager.launchNew<JobExtendedStorageDownload>(result, "No memory for the extended storage download",
                                                     FacadeInterface(facade), entity.getExtendedStorageProvider(),
                                                     EntityServiceProxy::getExtendedStorageInfo(entity),
                                                     downloadLimit);
    return result;
}

// The extended storage of a profile or space entity through the host's stream.
template <class Record>
AsyncResult<void*> requestStreamedExtendedStorage(FacadeInternal& facade, JobManager& jobManager,
                                                  const Record& entity, const EntityStreamContext& stream)
{
    AsyncResultInternal<void*> result("corservices::EntityClient::requestExtendedStorage");
    if (!validateServiceRequirements(facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    jobManager.launchNew<JobExtendedStorageDownloadStream>(result, "No memory for the extended storage download",
                                                           FacadeInterface(facade),
                                                           entity.getExtendedStorageProvider(),
                                                           EntityServiceProxy::getExtendedStorageInfo(entity), stream);
    return result;
}

}  // namespace

const std::uint64_t EntityClient::s_EXTENDED_STORAGE_DOWNLOAD_LIMIT_DEFAULT = 64ull * 1024 * 1024;

EntityClient::EntityClient(FacadeInternal& facade)
    : m_facade(facade),
      m_jobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelEntityJobs, "EntityClient")),
      m_downloadLimit(s_EXTENDED_STORAGE_DOWNLOAD_LIMIT_DEFAULT)
{
}

EntityClient::~EntityClient()
{
    deleteObject(m_jobManager, CORSERVICES_HERE);
}

AsyncResult<EntityProfile> EntityClient::requestEntityProfile(const EntityId& entityId)
{
    return requestOneEntity<EntityProfile>(m_facade, *m_jobManager, "corservices::EntityClient::requestEntityProfile",
                                           FeatureSwitchId::EntitiesProfile, entityId);
}

AsyncResult<EntitySpace> EntityClient::requestEntitySpace(const EntityId& entityId)
{
    return requestOneEntity<EntitySpace>(m_facade, *m_jobManager, "corservices::EntityClient::requestEntitySpace",
                                         FeatureSwitchId::EntitiesSpace, entityId);
}

AsyncResult<Vector<EntityProfile>> EntityClient::requestEntitiesProfile(const Vector<EntityId>& entityIds)
{
    AsyncResultInternal<Vector<EntityProfile>> result("corservices::EntityClient::requestEntitiesProfile");
    if (!validateEntityService(m_facade, result, FeatureSwitchId::EntitiesProfile))
        return result;
    if (entityIds.empty()) {
        refuseEntityArgument(result, "Cannot perform request with empty entity list",
                             "Cannot perform request with empty entity list");
        return result;
    }
    m_jobManager->launchNew<JobRequestEntitiesProfile>(result, "No memory for the entity request",
                                                       FacadeInterface(m_facade), entityIds);
    return result;
}

AsyncResult<Vector<EntityProfile>> EntityClient::searchEntitiesProfile(const SearchFilter& filter,
                                                                       const Vector<ProfileId>& profileIds,
                                                                       const SpaceId& spaceId,
                                                                       const ResultRange& range)
{
    AsyncResultInternal<Vector<EntityProfile>> result("corservices::EntityClient::searchEntitiesProfile");
    if (!validateEntityService(m_facade, result, FeatureSwitchId::EntitiesProfile))
        return result;
    const SpaceId finalSpace = ConfigurationHelper::getFinalSpaceId(m_facade.getConfigurationClient(), spaceId);
    Vector<ProfileId> profiles = profileIds;
    if (profiles.empty())
        profiles.push_back(m_facade.getAuthenticationClient().getSessionInfo().getProfileId());
    m_jobManager->launchNew<JobSearchEntitiesProfile>(result, "No memory for the entity search",
                                                      FacadeInterface(m_facade), profiles, filter, range, finalSpace);
    return result;
}

AsyncResult<Vector<EntitySpace>> EntityClient::searchEntitiesSpace(const SearchFilter& filter,
                                                                   const Vector<SpaceId>& spaceIds,
                                                                   const ResultRange& range)
{
    AsyncResultInternal<Vector<EntitySpace>> result("corservices::EntityClient::searchEntitiesSpace");
    if (!validateEntityService(m_facade, result, FeatureSwitchId::EntitiesSpace))
        return result;
    Vector<SpaceId> spaces = spaceIds;
    if (spaces.empty())
        spaces.push_back(ConfigurationHelper::getFinalSpaceId(m_facade.getConfigurationClient(), SpaceId()));
    m_jobManager->launchNew<JobSearchEntitiesSpace>(result, "No memory for the entity search",
                                                    FacadeInterface(m_facade), spaces, filter, range);
    return result;
}

AsyncResult<EntityProfile> EntityClient::createEntityProfile(const EntityCreation& creation,
                                                             ExtendedStorageProvider::Enum provider,
                                                             EntityStreamContext& stream, unsigned int contentLength,
                                                             const String& fileExtension)
{
    return createEntityProfileFrom(creation, provider, ExtendedStorageUploadSource::fromStream(stream, contentLength),
                                   fileExtension, "The spaceId is not valid: ");
}

AsyncResult<EntityProfile> EntityClient::createEntityProfile(const EntityCreation& creation,
                                                             ExtendedStorageProvider::Enum provider,
                                                             const Vector<unsigned char>& data,
                                                             const String& fileExtension)
{
    return createEntityProfileFrom(creation, provider, ExtendedStorageUploadSource::fromBytes(data), fileExtension,
                                   "The space Id is not valid: ");
}

AsyncResult<EntityProfile> EntityClient::createEntityProfileFrom(const EntityCreation& creation,
                                                                 ExtendedStorageProvider::Enum provider,
                                                                 const ExtendedStorageUploadSource& upload,
                                                                 const String& fileExtension,
                                                                 const char* spaceWarning)
{
    AsyncResultInternal<EntityProfile> result("corservices::EntityClient::createEntityProfile");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    EntityCreation resolved = creation;
    if (!resolved.m_spaceId.isValid()) {
        if (!static_cast<const String&>(resolved.m_spaceId).isEmpty())
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Entity,
                            spaceWarning << resolved.m_spaceId
                                                          << ". The entity will be created on current space.");
        resolved.m_spaceId = ConfigurationHelper::getFinalSpaceId(m_facade.getConfigurationClient(), SpaceId());
    }
    if (!fileExtension.isEmpty() && fileExtension.getUtf8()[0] == '.')
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Entity,
                        "Entity file extension should only contains the extension. eg: \"jpg\"");
    m_jobManager->launchNew<JobCreateProfileEntity>(result, "No memory for the entity creation",
                                                    FacadeInterface(m_facade), resolved, provider,
                                                    upload, fileExtension);
    return result;
}

AsyncResult<EntityProfile> EntityClient::updateEntityProfile(const EntityProfile& entity)
{
    AsyncResultInternal<EntityProfile> result("corservices::EntityClient::updateEntityProfile");
    if (!validateEntityService(m_facade, result, FeatureSwitchId::EntitiesProfile) ||
        !validateProfileId(result, entity.getProfileId(), LogCategory::Entity, EntityErrors::kInvalidParameters) ||
        !validateSpaceId(result, entity.getSpaceId(), LogCategory::Entity, EntityErrors::kInvalidParameters) ||
        !validateEntityId(result, entity.getEntityId()))
        return result;
    if (!entity.isEditable()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Entity, "Cannot perform request with editable " << entity.isEditable());
        result.setToComplete(ErrorDetails(EntityErrors::kNotEditable, "Cannot perform request to an uneditable entity",
                                          CORSERVICES_HERE));
        return result;
    }
    m_jobManager->launchNew<JobUpdateProfileEntityWithFeedback>(result, "No memory for the entity update",
                                                                FacadeInterface(m_facade), entity,
                                                                entity.getExtendedStorageProvider(), String());
    return result;
}

AsyncResult<void*> EntityClient::deleteEntityProfile(const EntityId& entityId)
{
    AsyncResultInternal<void*> result("corservices::EntityClient::deleteEntityProfile");
    if (!validateEntityService(m_facade, result, FeatureSwitchId::EntitiesProfile) ||
        !validateEntityId(result, entityId))
        return result;
    m_jobManager->launchNew<JobDeleteProfileEntity>(result, "No memory for the entity deletion",
                                                    FacadeInterface(m_facade), entityId);
    return result;
}

void EntityClient::setExtendedStorageDownloadLimit(std::uint64_t bytes)
{
    m_downloadLimit.store(bytes);
}

AsyncResult<Vector<unsigned char>> EntityClient::requestExtendedStorage(const EntityProfile& entity)
{
    return requestWholeExtendedStorage(m_facade, *m_jobManager, entity, m_downloadLimit.load());
}

AsyncResult<Vector<unsigned char>> EntityClient::requestExtendedStorage(const EntitySpace& entity)
{
    return requestWholeExtendedStorage(m_facade, *m_jobManager, entity, m_downloadLimit.load());
}

AsyncResult<void*> EntityClient::requestExtendedStorage(const EntityProfile& entity, EntityStreamContext& stream)
{
    return requestStreamedExtendedStorage(m_facade, *m_jobManager, entity, stream);
}

AsyncResult<void*> EntityClient::requestExtendedStorage(const EntitySpace& entity, EntityStreamContext& stream)
{
    return requestStreamedExtendedStorage(m_facade, *m_jobManager, entity, stream);
}

AsyncResult<void*> EntityClient::updateExtendedStorage(const EntityProfile& entity, const Vector<unsigned char>& data)
{
    return updateExtendedStorageFrom(entity, ExtendedStorageUploadSource::fromBytes(data));
}

AsyncResult<void*> EntityClient::updateExtendedStorage(const EntityProfile& entity, EntityStreamContext& stream,
                                                       unsigned int contentLength)
{
    return updateExtendedStorageFrom(entity, ExtendedStorageUploadSource::fromStream(stream, contentLength));
}

AsyncResult<void*> EntityClient::updateExtendedStorageFrom(const EntityProfile& entity,
                                                           const ExtendedStorageUploadSource& upload)
{
    AsyncResultInternal<void*> result("corservices::EntityClient::updateExtendedStorage");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    const ExtendedStorageInfo* storage = EntityServiceProxy::getExtendedStorageInfo(entity);
    if (storage != nullptr && storage->putUrl.isEmpty()) {
        result.setToComplete(ErrorDetails(EntityErrors::kNotEditable,
                                          "Current player cannot edit this entity extended storage", CORSERVICES_HERE));
        return result;
    }
    m_jobManager->launchNew<JobExtendedStorageUpload>(result, "No memory for the extended storage upload",
                                                      FacadeInterface(m_facade), entity.getExtendedStorageProvider(),
                                                      storage, upload);
    return result;
}

AsyncResult<EntityProfile> EntityClient::createExtendedStorage(const EntityProfile& entity,
                                                               ExtendedStorageProvider::Enum provider,
                                                               const Vector<unsigned char>& data,
                                                               const String& fileExtension)
{
    return createExtendedStorageFrom(entity, provider, ExtendedStorageUploadSource::fromBytes(data), fileExtension);
}

AsyncResult<EntityProfile> EntityClient::createExtendedStorage(const EntityProfile& entity,
                                                               ExtendedStorageProvider::Enum provider,
                                                               EntityStreamContext& stream, unsigned int contentLength,
                                                               const String& fileExtension)
{
    return createExtendedStorageFrom(entity, provider, ExtendedStorageUploadSource::fromStream(stream, contentLength),
                                     fileExtension);
}

AsyncResult<EntityProfile> EntityClient::createExtendedStorageFrom(const EntityProfile& entity,
                                                                   ExtendedStorageProvider::Enum provider,
                                                                   const ExtendedStorageUploadSource& upload,
                                                                   const String& fileExtension)
{
    AsyncResultInternal<EntityProfile> result("corservices::EntityClient::createExtendedStorage");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    if (!fileExtension.isEmpty() && fileExtension.getUtf8()[0] == '.')
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Entity,
                        "Entity file extension should only contains the extension. eg: \"jpg\"");
    if (!validateFeatureSwitch(m_facade.getConfigurationClient(), result, FeatureSwitchId::EntitiesProfile,
                               LogCategory::Entity))
        return result;
    const char* refusal = provider == ExtendedStorageProvider::None
                              ? "Cannot create a null extended storage. A extended storage provider should be defined."
                          : entity.getExtendedStorageProvider() != ExtendedStorageProvider::None
                              ? "The entity already have extended storage capacity."
                              : nullptr;
    if (refusal != nullptr) {
        result.setToComplete(ErrorDetails(EntityErrors::kInvalidParameters, refusal, CORSERVICES_HERE));
        return result;
    }
    if (!validateEntityId(result, entity.getEntityId()) ||
        !validateProfileId(result, entity.getProfileId(), LogCategory::Entity, EntityErrors::kInvalidParameters) ||
        !validateSpaceId(result, entity.getSpaceId(), LogCategory::Entity, EntityErrors::kInvalidParameters))
        return result;
    m_jobManager->launchNew<JobExtendedStorageCreate>(result, "No memory for the extended storage creation",
                                                      FacadeInterface(m_facade), entity, provider, upload,
                                                      fileExtension);
    return result;
}

AsyncResult<EntityProfile> EntityClient::deleteExtendedStorage(const EntityProfile& entity)
{
    AsyncResultInternal<EntityProfile> result("corservices::EntityClient::deleteExtendedStorage");
    if (!validateEntityService(m_facade, result, FeatureSwitchId::EntitiesProfile))
        return result;
    const ExtendedStorageInfo* storage = EntityServiceProxy::getExtendedStorageInfo(entity);
    if (entity.getExtendedStorageProvider() == ExtendedStorageProvider::None) {
        result.setToComplete(ErrorDetails(EntityErrors::kInvalidParameters,
                                          "The entity doesn't have extended storage capacity.", CORSERVICES_HERE));
        return result;
    }
    if (storage != nullptr && storage->putUrl.isEmpty()) {
        result.setToComplete(ErrorDetails(EntityErrors::kNotEditable,
                                          "Current player cannot edit this entity extended storage", CORSERVICES_HERE));
        return result;
    }
    m_jobManager->launchNew<JobExtendedStorageDelete>(result, "No memory for the extended storage deletion",
                                                      FacadeInterface(m_facade), entity);
    return result;
}

}  // namespace corservices
