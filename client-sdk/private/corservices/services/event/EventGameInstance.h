// The game's side of the telemetry of one library instance: its build id, game version, game-start data, the
// names of the event kinds it keeps in its unsent-event records, the sequence numbers of every event the process
// sends and the game session id. The facades' event queues share it.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"

#include <corservices/core/containers/Set.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/types/String.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class EventGameInstance : public RootObject {
public:
    EventGameInstance(const String& buildId, const String& gameVersion, const Json& gameStartData,
                      const Set<String>& eventNames)
        : m_buildId(buildId),
          m_gameVersion(gameVersion),
          m_gameStartData(gameStartData),
          m_eventNames(eventNames),
          m_nextSequenceId(0),
          m_gameSessionLock("EventGameInstance::m_gameSessionId", LockLevels::Innermost)
    {
    }

    const String& getBuildId() const { return m_buildId; }
    const String& getGameVersion() const { return m_gameVersion; }
    const Json& getGameStartData() const { return m_gameStartData; }
    const Set<String>& getEventNames() const { return m_eventNames; }
    // Sequence ids rise across every request and session of the process (wrapping at 2^32).
    std::uint32_t getNextSequenceId() { return m_nextSequenceId.fetch_add(1); }
    // The first player session id asked with becomes the game session id for the life of the process.
    String getGameSessionId(const String& playerSessionId)
    {
        ScopedCS hold(m_gameSessionLock);
        if (m_gameSessionId.isEmpty())
            m_gameSessionId = playerSessionId;
        return m_gameSessionId;
    }

private:
    String m_buildId;
    String m_gameVersion;
    Json m_gameStartData;
    Set<String> m_eventNames;
    std::atomic<std::uint32_t> m_nextSequenceId;
    CriticalSection m_gameSessionLock;
    String m_gameSessionId;
};

}  // namespace corservices
