// The entities of the entity service: small JSON documents owned by a profile or by a space, each optionally with
// an extended storage (a larger binary object kept by a storage provider), and the parameters of a new one.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/entity/ExtendedStorageProvider.h>

#include <cstdint>

namespace corservices {

class EntityServiceProxy;
class Json;
class StringStream;
struct ExtendedStorageInfo;

// What profile and space entities share; a copy owns its own copy of the extended storage record.
struct CORSERVICES_API EntityCommonFields {
    EntityCommonFields() = default;
    EntityCommonFields(const EntityCommonFields& other);
    EntityCommonFields& operator=(const EntityCommonFields& other);
    ~EntityCommonFields();

    String name;
    String type;
    Vector<String> tags;
    String jsonData;
    SpaceId spaceId;
    EntityId entityId;
    std::uint32_t revision = 1;
    DateTime lastModified;
    // Owned; null when the entity has none.
    ExtendedStorageInfo* extendedStorage = nullptr;
};

class CORSERVICES_API EntityProfile {
public:
    const String& getName() const { return m_fields.name; }
    const String& getType() const { return m_fields.type; }
    const Vector<String>& getTags() const { return m_fields.tags; }
    // The text of the entity's JSON object.
    const String& getJsonData() const { return m_fields.jsonData; }
    const SpaceId& getSpaceId() const { return m_fields.spaceId; }
    const ProfileId& getProfileId() const { return m_profileId; }
    const EntityId& getEntityId() const { return m_fields.entityId; }
    std::uint32_t getRevision() const { return m_fields.revision; }
    const DateTime& getLastModified() const { return m_fields.lastModified; }
    bool isEditable() const { return m_editable; }
    ExtendedStorageProvider::Enum getExtendedStorageProvider() const;

    void setName(const String& name) { m_fields.name = name; }
    void setType(const String& type) { m_fields.type = type; }
    void setTags(const Vector<String>& tags) { m_fields.tags = tags; }
    // Stored as given; text that is not a JSON object is reported as a failed check (and such an entity is refused
    // when it is sent).
    void setJsonData(const String& jsonData);

    // The library's own: an entity as the service writes it; false when a required key is missing or unusable.
    CORSERVICES_INTERNAL bool parseJson(const Json& json);

private:
    friend class EntityServiceProxy;

    EntityCommonFields m_fields;
    ProfileId m_profileId;
    bool m_editable = false;
};

class CORSERVICES_API EntitySpace {
public:
    const String& getName() const { return m_fields.name; }
    const String& getType() const { return m_fields.type; }
    const Vector<String>& getTags() const { return m_fields.tags; }
    const String& getJsonData() const { return m_fields.jsonData; }
    const SpaceId& getSpaceId() const { return m_fields.spaceId; }
    const EntityId& getEntityId() const { return m_fields.entityId; }
    std::uint32_t getRevision() const { return m_fields.revision; }
    const DateTime& getLastModified() const { return m_fields.lastModified; }
    ExtendedStorageProvider::Enum getExtendedStorageProvider() const;

private:
    friend class EntityServiceProxy;

    CORSERVICES_INTERNAL bool parseJson(const Json& json);

    EntityCommonFields m_fields;
};

// The parameters of a new profile entity.
struct CORSERVICES_API EntityCreation {
    // The JSON data comes before the tags.
    EntityCreation(const String& type, const String& name, const String& jsonData, const Vector<String>& tags,
                   const SpaceId& spaceId);

    // At least one character that is not white space.
    String m_type;
    String m_name;
    Vector<String> m_tags;
    // The entity's JSON object as text.
    String m_jsonData;
    // An invalid id stands for the session's space.
    SpaceId m_spaceId;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const EntityCreation& creation);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const EntityProfile& entity);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const EntitySpace& entity);

}  // namespace corservices
