// Where an entity's extended storage is read, written and removed, as the entity service hands it out.
#pragma once

#include <corservices/core/types/String.h>
#include <corservices/services/entity/ExtendedStorageProvider.h>

namespace corservices {

class Json;
class StringStream;

struct ExtendedStorageInfo {
    // The "extendedStorage" object; false without a provider or without a download URL that names a host.
    bool parseJson(const Json& json);

    ExtendedStorageProvider::Enum provider = ExtendedStorageProvider::None;
    String headUrl;
    String getUrl;
    // Empty when the player may not change the extended storage.
    String putUrl;
    String deleteUrl;
};

StringStream& operator<<(StringStream& stream, const ExtendedStorageInfo& info);

}  // namespace corservices
