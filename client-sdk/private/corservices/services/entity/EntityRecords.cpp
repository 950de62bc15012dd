// Reading entities and their extended storage as the entity service writes them, copying them, and their text
// forms for the log.
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/json/JsonInteger.h"
#include "corservices/services/entity/EntityServiceProxy.h"
#include "corservices/services/entity/ExtendedStorageInfo.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/entity/EntityRecords.h>

namespace corservices {

namespace {

// What the reader fills: the shared fields, and for a profile entity its editable flag (null for a space), and the
// revision read, stored in the fields only once the whole entity was read.
struct EntityJsonTargets {
    EntityCommonFields* fields;
    bool* editable;
    std::int64_t revision;
};

// The largest revision an entity keeps; the service counts revisions in 32 bits.
constexpr std::int64_t kLargestRevision = 4294967295;

bool readEntityTags(const Json& member, void* content)
{
    Vector<String>& tags = static_cast<EntityJsonTargets*>(content)->fields->tags;
    for (const Json& element : member.getItems())
        tags.push_back(element.isTypeString() ? element.getValueString() : String());
    return true;
}

bool readEntityObject(const Json& member, void* content)
{
    static_cast<EntityJsonTargets*>(content)->fields->jsonData = member.renderContent(Json::Unformatted);
    return true;
}

// A revision is a whole number of 0 to 2^32 - 1, read at 64 bits so that one at or past 2^31 is neither cut nor
// wrapped; anything else makes the entity unreadable, since the next update would send a wrong revision.
bool readEntityRevision(const Json& member, void* content)
{
    std::int64_t number = 0;
    if (!readJsonInteger(member, 0, kLargestRevision, number))
        return false;
    static_cast<EntityJsonTargets*>(content)->revision = number;
    return true;
}

bool readEntityExtendedStorage(const Json& member, void* content)
{
    ExtendedStorageInfo*& storage = static_cast<EntityJsonTargets*>(content)->fields->extendedStorage;
    deleteObject(storage, CORSERVICES_HERE);
    storage = newObject<ExtendedStorageInfo>(CORSERVICES_HERE);
    return storage && storage->parseJson(member);
}

// Reads the entity keys into `fields` (and `profileId`, `editable` for a profile entity): ids are built from what
// was read whatever the outcome, the date only on success and, for a space entity, only when there is one.
bool readEntityJson(const Json& json, EntityCommonFields& fields, ProfileId* profileId, bool* editable)
{
    EntityJsonTargets targets{&fields, editable, 0};
    String entityText;
    String spaceText;
    String profileText;
    String lastModified;
    const JsonFieldBinding config[] = {
        {&entityText, "entityId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&spaceText, "spaceId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&fields.type, "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&fields.name, "name", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {fieldTarget(&readEntityTags), "tags", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
        {fieldTarget(&readEntityObject), "obj", JsonFieldType::ObjectCallback, JsonFieldPresence::Mandatory},
        {fieldTarget(&readEntityRevision), "revision", JsonFieldType::AnyCallback, JsonFieldPresence::Mandatory},
        {fieldTarget(&readEntityExtendedStorage), "extendedStorage", JsonFieldType::ObjectCallback,
         JsonFieldPresence::Optional},
        {&lastModified, "lastModified", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&profileText, "profileId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {editable, "editable", JsonFieldType::Boolean, JsonFieldPresence::Mandatory},
    };
    // A space entity has neither a profile nor an editable flag: the last two rows are left out.
    const std::size_t rows = profileId ? std::size(config) : std::size(config) - 2;
    const bool read = ExtractionHelper::ExtractContent(config, rows, json.getItems(), &targets);
    fields.entityId = EntityId(entityText);
    fields.spaceId = SpaceId(spaceText);
    if (profileId)
        *profileId = ProfileId(profileText);
    if (!read)
        return false;
    fields.revision = static_cast<std::uint32_t>(targets.revision);
    if (profileId || !lastModified.isEmpty())
        fields.lastModified = DateTimeHelper::parseDateISO8601(lastModified);
    return true;
}

ExtendedStorageInfo* copyExtendedStorage(const ExtendedStorageInfo* source)
{
    return source ? newObject<ExtendedStorageInfo>(CORSERVICES_HERE, *source) : nullptr;
}

ExtendedStorageProvider::Enum providerOf(const ExtendedStorageInfo* storage)
{
    return storage ? storage->provider : ExtendedStorageProvider::None;
}

void writeEntityTags(StringStream& stream, const Vector<String>& tags)
{
    for (std::size_t n = 0; n < tags.size(); ++n)
        stream << (n ? ", " : "") << tags[n];
}

// A profile entity (`profileId` given, with its editable flag) or a space entity.
StringStream& writeEntity(StringStream& stream, const char* title, const EntityCommonFields& fields,
                          const ProfileId* profileId, bool editable)
{
    stream << endl << ">>>> " << title << " [BEGIN] <<<<" << endl;
    stream << "Name(" << fields.name << "), Type(" << fields.type << "), EntityId(" << fields.entityId
           << "), SpaceId(" << fields.spaceId;
    if (profileId)
        stream << "), ProfileId(" << *profileId;
    stream << "), Revision(" << fields.revision << "), LastModified(" << fields.lastModified;
    if (profileId)
        stream << "), Editable(" << editable;
    stream << "), Tags(";
    writeEntityTags(stream, fields.tags);
    stream << "), " << "JsonData(" << fields.jsonData << "), " << "hasExtendedStorage("
           << (providerOf(fields.extendedStorage) != ExtendedStorageProvider::None ? "true" : "false") << ")";
    stream << endl << ">>>> " << title << " [END] <<<<" << endl;
    return stream;
}

}  // namespace

bool ExtendedStorageInfo::parseJson(const Json& json)
{
    String providerText;
    const JsonFieldBinding config[] = {
        {&providerText, "provider", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&headUrl, "headUrl", JsonFieldType::String, JsonFieldPresence::Optional},
        {&getUrl, "getUrl", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&putUrl, "putUrl", JsonFieldType::String, JsonFieldPresence::Optional},
        {&deleteUrl, "deleteUrl", JsonFieldType::String, JsonFieldPresence::Optional},
    };
    const bool read = ExtractionHelper::ExtractContent(config, json.getItems(), nullptr);
    provider = providerText.convertToLowerCase() == "s3" ? ExtendedStorageProvider::S3 : ExtendedStorageProvider::None;
    return read && !URLInfo(getUrl).getHost().isEmpty();
}

EntityCommonFields::EntityCommonFields(const EntityCommonFields& other)
    : name(other.name),
      type(other.type),
      tags(other.tags),
      jsonData(other.jsonData),
      spaceId(other.spaceId),
      entityId(other.entityId),
      revision(other.revision),
      lastModified(other.lastModified),
      extendedStorage(copyExtendedStorage(other.extendedStorage))
{
}

EntityCommonFields& EntityCommonFields::operator=(const EntityCommonFields& other)
{
    if (this != &other) {
        ExtendedStorageInfo* storage = copyExtendedStorage(other.extendedStorage);
        name = other.name;
        type = other.type;
        tags = other.tags;
        jsonData = other.jsonData;
        spaceId = other.spaceId;
        entityId = other.entityId;
        revision = other.revision;
        lastModified = other.lastModified;
        deleteObject(extendedStorage, CORSERVICES_HERE);
        extendedStorage = storage;
    }
    return *this;
}

EntityCommonFields::~EntityCommonFields()
{
    deleteObject(extendedStorage, CORSERVICES_HERE);
}

ExtendedStorageProvider::Enum EntityProfile::getExtendedStorageProvider() const
{
    return providerOf(m_fields.extendedStorage);
}

bool EntityProfile::parseJson(const Json& json)
{
    return readEntityJson(json, m_fields, &m_profileId, &m_editable);
}

ExtendedStorageProvider::Enum EntitySpace::getExtendedStorageProvider() const
{
    return providerOf(m_fields.extendedStorage);
}

bool EntitySpace::parseJson(const Json& json)
{
    return readEntityJson(json, m_fields, nullptr, nullptr);
}

void EntityProfile::setJsonData(const String& jsonData)
{
    const Json reader(jsonData);
    const String message = "Invalid JSON data provided: must be a valid object: \"" + jsonData + "\"";
    CORSERVICES_CHECK(reader.isValid() && reader.isTypeObject(), message.getUtf8(),
                      "reader.isValid() && reader.isTypeObject()");
    m_fields.jsonData = jsonData;
}

EntityCreation::EntityCreation(const String& type, const String& name, const String& jsonData,
                               const Vector<String>& tags, const SpaceId& spaceId)
    : m_type(type), m_name(name), m_tags(tags), m_jsonData(jsonData), m_spaceId(spaceId)
{
}

StringStream& operator<<(StringStream& stream, const EntityCreation& creation)
{
    stream << endl << ">>>> " << "EntityCreation" << " [BEGIN] <<<<" << endl;
    stream << "Type(" << creation.m_type << "), Name(" << creation.m_name << "), SpaceId(" << creation.m_spaceId
           << "), Tags(";
    writeEntityTags(stream, creation.m_tags);
    stream << "), " << "JsonData(" << creation.m_jsonData << ")";
    stream << endl << ">>>> " << "EntityCreation" << " [END] <<<<" << endl;
    return stream;
}

StringStream& operator<<(StringStream& stream, const EntityProfile& entity)
{
    return writeEntity(stream, "EntityProfile", EntityServiceProxy::getFields(entity), &entity.getProfileId(),
                       entity.isEditable());
}

StringStream& operator<<(StringStream& stream, const EntitySpace& entity)
{
    return writeEntity(stream, "EntitySpace", EntityServiceProxy::getFields(entity), nullptr, false);
}

StringStream& operator<<(StringStream& stream, const ExtendedStorageInfo& info)
{
    const struct {
        const char* name;
        String value;
    } blocks[] = {
        {"Provider", String::getText(static_cast<unsigned int>(info.provider))},
        {"UrlHead", info.headUrl},
        {"UrlGet", info.getUrl},
        {"UrlPut", info.putUrl},
        {"UrlDelete", info.deleteUrl},
    };
    stream << endl << ">>>> " << "ExtendedStorageInfo" << " [BEGIN] <<<<";
    for (const auto& block : blocks)
        stream << endl << "---- " << block.name << " [BEGIN] ----" << endl << block.value << endl << "---- "
               << block.name << " [END] ----" << endl;
    stream << endl << ">>>> " << "ExtendedStorageInfo" << " [END] <<<<" << endl;
    return stream;
}

}  // namespace corservices
