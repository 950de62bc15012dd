// The entities of profiles and spaces: reading them by id and searching them by owner, name, type and tags.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/ResultRange.h>
#include <corservices/core/types/String.h>
#include <corservices/services/entity/EntityRecords.h>
#include <corservices/services/entity/EntityStreamContext.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class FacadeInternal;
class JobManager;
struct ExtendedStorageUploadSource;

class CORSERVICES_API EntityClient : public RootObject {
public:
    // What a search keeps; an empty field does not filter.
    struct CORSERVICES_API SearchFilter {
        String m_name;
        String m_type;
        Vector<String> m_tags;
    };

    virtual ~EntityClient();
    EntityClient(const EntityClient&) = delete;
    EntityClient& operator=(const EntityClient&) = delete;

    AsyncResult<EntityProfile> requestEntityProfile(const EntityId& entityId);
    // Any number of ids; the entities come in the order of the list, those the service cannot give left out.
    AsyncResult<Vector<EntityProfile>> requestEntitiesProfile(const Vector<EntityId>& entityIds);
    AsyncResult<EntitySpace> requestEntitySpace(const EntityId& entityId);
    // No profile stands for the session's player; the default space id for the game's space.
    AsyncResult<Vector<EntityProfile>> searchEntitiesProfile(const SearchFilter& filter,
                                                             const Vector<ProfileId>& profileIds,
                                                             const SpaceId& spaceId, const ResultRange& range);
    // No space stands for the game's space.
    AsyncResult<Vector<EntitySpace>> searchEntitiesSpace(const SearchFilter& filter, const Vector<SpaceId>& spaceIds,
                                                         const ResultRange& range);

    // An entity of the session's profile. With a storage provider (not None) the bytes of `data` are uploaded as
    // its extended storage, `fileExtension` being the extension alone ("jpg"); an upload that fails leaves the
    // entity created and the result carries it with the error. Data that is not a JSON object is refused. Sent
    // once: failed with Errors::REQUEST_OUTCOME_UNKNOWN, the entity may have been created; search the profile's
    // entities before creating it again.
    AsyncResult<EntityProfile> createEntityProfile(const EntityCreation& creation,
                                                   ExtendedStorageProvider::Enum provider,
                                                   const Vector<unsigned char>& data, const String& fileExtension);
    // The same with the extended storage streamed: the host pushes exactly `contentLength` bytes into `stream`.
    AsyncResult<EntityProfile> createEntityProfile(const EntityCreation& creation,
                                                   ExtendedStorageProvider::Enum provider, EntityStreamContext& stream,
                                                   unsigned int contentLength, const String& fileExtension);
    // The whole entity replaced over the revision it carries; the result is the entity as the service has it
    // afterwards. Failed with Errors::REQUEST_OUTCOME_UNKNOWN, the update may have been applied: read the entity
    // before updating it again.
    AsyncResult<EntityProfile> updateEntityProfile(const EntityProfile& entity);
    AsyncResult<void*> deleteEntityProfile(const EntityId& entityId);

    // The default limit of a whole extended storage download: 64 MiB.
    static const std::uint64_t s_EXTENDED_STORAGE_DOWNLOAD_LIMIT_DEFAULT;
    // A whole extended storage larger than `bytes` is refused (announced or received) before it is kept in memory.
    void setExtendedStorageDownloadLimit(std::uint64_t bytes);
    // The whole extended storage of an entity, from the https address the service gave.
    AsyncResult<Vector<unsigned char>> requestExtendedStorage(const EntityProfile& entity);
    AsyncResult<Vector<unsigned char>> requestExtendedStorage(const EntitySpace& entity);
    // The extended storage received into the buffers the host pushes into `stream` (no download limit: the host
    // keeps the bytes).
    AsyncResult<void*> requestExtendedStorage(const EntityProfile& entity, EntityStreamContext& stream);
    AsyncResult<void*> requestExtendedStorage(const EntitySpace& entity, EntityStreamContext& stream);
    // The entity's extended storage replaced by `data`; refused (1548) when the player may not change it.
    AsyncResult<void*> updateExtendedStorage(const EntityProfile& entity, const Vector<unsigned char>& data);
    AsyncResult<void*> updateExtendedStorage(const EntityProfile& entity, EntityStreamContext& stream,
                                             unsigned int contentLength);
    // Extended storage of `provider` given to an entity that has none, then `data` uploaded to it; the result is the
    // entity with its storage. A failed upload leaves the storage entry on the entity.
    AsyncResult<EntityProfile> createExtendedStorage(const EntityProfile& entity,
                                                     ExtendedStorageProvider::Enum provider,
                                                     const Vector<unsigned char>& data, const String& fileExtension);
    AsyncResult<EntityProfile> createExtendedStorage(const EntityProfile& entity,
                                                     ExtendedStorageProvider::Enum provider,
                                                     EntityStreamContext& stream, unsigned int contentLength,
                                                     const String& fileExtension);
    // The entity's extended storage taken away; the result is the entity without it. Creating and taking away
    // extended storage update the entity over its revision: failed with Errors::REQUEST_OUTCOME_UNKNOWN, as an
    // update, the entity may have changed; read it before asking again.
    AsyncResult<EntityProfile> deleteExtendedStorage(const EntityProfile& entity);

    // The library's own.
    CORSERVICES_INTERNAL explicit EntityClient(FacadeInternal& facade);

private:
    CORSERVICES_INTERNAL AsyncResult<EntityProfile> createEntityProfileFrom(const EntityCreation& creation,
                                                                            ExtendedStorageProvider::Enum provider,
                                                                            const ExtendedStorageUploadSource& upload,
                                                                            const String& fileExtension,
                                                                            const char* spaceWarning);
    CORSERVICES_INTERNAL AsyncResult<void*> updateExtendedStorageFrom(const EntityProfile& entity,
                                                                      const ExtendedStorageUploadSource& upload);
    CORSERVICES_INTERNAL AsyncResult<EntityProfile> createExtendedStorageFrom(
        const EntityProfile& entity, ExtendedStorageProvider::Enum provider,
        const ExtendedStorageUploadSource& upload, const String& fileExtension);

    FacadeInternal& m_facade;
    JobManager* m_jobManager;
    std::atomic<std::uint64_t> m_downloadLimit;
};

}  // namespace corservices
