// The game's configuration as the host hands it to configureSdk.
#include <corservices/core/configs/GameConfig.h>

namespace corservices {

GameConfig::GameConfig(const ApplicationId& applicationId, const String& applicationBuildId, const String& gameVersion,
                       const Json& gameStartData, Environment::Enum environment, const GameConfigConsole&,
                       const String& secretKey, const Vector<EventTypeInfo>& eventTypes)
    : m_applicationId(applicationId),
      m_applicationBuildId(applicationBuildId),
      m_gameVersion(gameVersion),
      // A copy of the host's document, so that the host may change or drop its own afterwards.
      m_gameStartData(gameStartData.cloneInstance()),
      m_environment(environment),
      m_secretKey(secretKey),
      m_eventTypes(eventTypes)
{
}

}  // namespace corservices
