// Writing a profile entity for the entity service.
#include "corservices/services/entity/EntityBody.h"

#include "corservices/core/log/LogStatement.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/json/JsonWriter.h>

namespace corservices {

bool EntityBodyPrivate::buildEntityBody(const EntityBodyFields& fields, String& body)
{
    const Json data(fields.jsonData);
    if (!data.isTypeObject()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Entity,
                        "Entity JSON data is not a valid JSON object; the entity is not sent");
        return false;
    }
    JsonWriter writer(JsonWriterType::Object);
    writer["profileId"] = static_cast<const String&>(fields.profileId);
    writer["spaceId"] = static_cast<const String&>(fields.spaceId);
    writer["type"] = fields.type;
    writer["name"] = fields.name;
    writer["tags"] = fields.tags;
    writer["obj"] = data;
    if (fields.revision != nullptr)
        writer["revision"] = static_cast<unsigned int>(*fields.revision);
    if (fields.provider == ExtendedStorageProvider::S3) {
        JsonWriter storage(JsonWriterType::Object);
        storage["provider"] = "s3";
        storage["fileExtension"] = fields.fileExtension;
        writer["extendedStorage"] = storage.getJson();
    }
    body = writer.renderContent(JsonWriter::Unformatted);
    return true;
}

}  // namespace corservices
