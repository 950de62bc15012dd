// The JSON body of a profile entity as the entity service takes it on creation and update.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/entity/ExtendedStorageProvider.h>

#include <cstdint>

namespace corservices {

struct EntityBodyFields {
    ProfileId profileId;
    SpaceId spaceId;
    String type;
    String name;
    Vector<String> tags;
    // The entity's data: the text of a JSON object.
    String jsonData;
    // Written on update only.
    const std::uint32_t* revision = nullptr;
    // S3 asks for extended storage with the file extension.
    ExtendedStorageProvider::Enum provider = ExtendedStorageProvider::None;
    String fileExtension;
};

namespace EntityBodyPrivate {
// The compact body, keys in the service's order; false (after a log line) when the JSON data is not a JSON object,
// which is never sent in another form.
bool buildEntityBody(const EntityBodyFields& fields, String& body);
}  // namespace EntityBodyPrivate

}  // namespace corservices
