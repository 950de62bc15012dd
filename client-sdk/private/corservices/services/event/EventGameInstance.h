// The game's side of the telemetry of one library instance: the device's id, the game.start event (handed to one
// event queue, once), the names of the event kinds the game keeps in its unsent-event records, the sequence
// numbers of every event the process sends and the game session id. The facades' event queues share it.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/services/event/types/EventInfoBaseProxy.h"

#include <corservices/core/containers/Set.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/types/String.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class Json;

class EventGameInstance : public RootObject {
public:
    // `machineIdSalt` is the title's own: the device's id differs from one title to the next.
    EventGameInstance(const String& buildId, const String& gameVersion, const Json& gameStartData,
                      const Set<String>& eventNames, const String& machineIdSalt);

    const String& getMachineId() const { return m_machineId; }
    const Set<String>& getEventNames() const { return m_eventNames; }
    bool isGameStartEventConsumed() const { return m_isConsumedGameStart.load(); }
    // A copy of the game.start for the one caller that takes it first; null for every later caller.
    EventInfoPtr consumeGameStartEvent();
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
    // The game session id, empty until the first was asked with: before that, no request of the process exists.
    String peekGameSessionId() const
    {
        ScopedCS hold(m_gameSessionLock);
        return m_gameSessionId;
    }

private:
    String m_machineId;
    std::atomic<bool> m_isConsumedGameStart;
    EventInfoPtr m_gameStart;
    Set<String> m_eventNames;
    std::atomic<std::uint32_t> m_nextSequenceId;
    mutable CriticalSection m_gameSessionLock;
    String m_gameSessionId;
};

}  // namespace corservices
