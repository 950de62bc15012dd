// Who the game is and where it talks: the host hands it to configureSdk once. The application id must be a valid
// GUID; the build id may be empty but must not contain a blank or any of < > * % & : \ ?; the secret key signs the
// requests the services want signed (empty: nothing is signed).
#pragma once

#include <corservices/Export.h>
#include <corservices/core/configs/Environment.h>
#include <corservices/core/configs/GameConfigConsole.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/event/EventTypeInfo.h>

namespace corservices {

struct CORSERVICES_API GameConfig {
    // Keeps a copy of `gameStartData` of its own; the console part is not kept.
    GameConfig(const ApplicationId& applicationId, const String& applicationBuildId, const String& gameVersion,
               const Json& gameStartData, Environment::Enum environment, const GameConfigConsole& console,
               const String& secretKey, const Vector<EventTypeInfo>& eventTypes);

    ApplicationId m_applicationId;
    String m_applicationBuildId;
    String m_gameVersion;
    // Sent as the "obj" of the game-start event.
    Json m_gameStartData;
    // 0 to 14 (14 is the preflight environment).
    Environment::Enum m_environment;
    String m_secretKey;
    // The event kinds whose records the game keeps in its unsent-event records.
    Vector<EventTypeInfo> m_eventTypes;
};

}  // namespace corservices
