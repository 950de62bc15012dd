// The game's side of the telemetry of one library instance: its build id, game version, game-start data and the
// names of the event kinds it keeps in its unsent-event records. The event client reads them when it starts an
// event session.
#pragma once

#include <corservices/core/containers/Set.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/types/String.h>

namespace corservices {

class EventGameInstance : public RootObject {
public:
    EventGameInstance(const String& buildId, const String& gameVersion, const Json& gameStartData,
                      const Set<String>& eventNames)
        : m_buildId(buildId), m_gameVersion(gameVersion), m_gameStartData(gameStartData), m_eventNames(eventNames)
    {
    }

    const String& getBuildId() const { return m_buildId; }
    const String& getGameVersion() const { return m_gameVersion; }
    const Json& getGameStartData() const { return m_gameStartData; }
    const Set<String>& getEventNames() const { return m_eventNames; }

private:
    String m_buildId;
    String m_gameVersion;
    Json m_gameStartData;
    Set<String> m_eventNames;
};

}  // namespace corservices
