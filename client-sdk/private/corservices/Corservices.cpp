// configureSdk: the checks of the game configuration and the creation of the instance.
#include <corservices/Corservices.h>

#include "corservices/core/errors/SdkAssert.h"

#include <corservices/core/helpers/InstancesManager.h>

namespace corservices {

namespace {

// The characters a build id must not hold; it travels in a header and in telemetry records.
constexpr const char* kForbiddenBuildIdCharacters = " <>*%&:\\?";

// True when no one of `characters` occurs in `text` (letter case ignored).
bool containsNoneOf(const String& characters, const String& text)
{
    for (const char* c = characters.getUtf8(); *c; ++c) {
        if (text.findSubstringNoCase(String(c, 1)) != String::npos)
            return false;
    }
    return true;
}

}  // namespace

ConfigureResult::Enum configureSdk(const GameConfig& gameConfig, const SystemConfig& systemConfig)
{
    if (!gameConfig.m_applicationId.isValid())
        return ConfigureResult::InvalidApplicationId;
    if (!containsNoneOf(kForbiddenBuildIdCharacters, gameConfig.m_applicationBuildId))
        return ConfigureResult::InvalidApplicationBuildId;
    if (gameConfig.m_environment > Environment::Preflight)
        return ConfigureResult::InvalidEnvironment;
    CORSERVICES_CHECK(InstancesManager::getInstanceNoCheck() == nullptr,
                      "CorServices doesn't support incremental initialize/uninitialize pattern.",
                      "InstancesManager::getInstanceNoCheck() == 0");
    InstancesManager::createInstance(gameConfig, systemConfig);
    return ConfigureResult::Success;
}

}  // namespace corservices
