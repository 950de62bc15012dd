// The host's start of the services library: after initializeQel, configureSdk checks the game configuration and
// creates the library's instance with its threads and engines. Shut-down is uninitializeSdk (core/host/Lifetime.h).
#pragma once

#include <corservices/Export.h>
#include <corservices/core/configs/GameConfig.h>
#include <corservices/core/configs/SystemConfig.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API ConfigureResult {
    enum Enum : std::int32_t {
        Success = 0,
        InvalidApplicationId = 1,
        InvalidApplicationBuildId = 2,
        InvalidEnvironment = 3,
    };
};

// The checks run in the order of the codes; the first that fails decides, and then nothing is created. A second
// call while the library is configured is reported as a failed check and takes one more reference on the instance
// (each success needs its own uninitializeSdk).
CORSERVICES_API ConfigureResult::Enum configureSdk(const GameConfig& gameConfig, const SystemConfig& systemConfig);

}  // namespace corservices
