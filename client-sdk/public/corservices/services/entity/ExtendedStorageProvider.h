// Who keeps an entity's extended storage.
#pragma once

#include <cstdint>

namespace corservices {

struct ExtendedStorageProvider {
    enum Enum : std::int32_t {
        None = 0,
        S3 = 1,
    };
};

}  // namespace corservices
