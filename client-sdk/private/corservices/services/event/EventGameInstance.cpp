// The game's side of the telemetry of one library instance.
#include "corservices/services/event/EventGameInstance.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/services/event/helpers/EventServiceHelperPlatform.h"
#include "corservices/services/event/types/EventInfoGameStart.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

// Builds the game.start event up front and hands out one clone of it, to whichever caller asks
// first. The event is built from m_machineId, so that member must stay declared before
// m_gameStart, since members are initialised in the order of their declaration.
EventGameInstance::EventGameInstance(const String& buildId, const String& gameVersion, const Json& gameStartData,
                                     const Set<String>& eventNames, const String& machineIdSalt)
    : m_machineId(EventServiceHelperPlatform::getMachineId(machineIdSalt)),
      m_isConsumedGameStart(false),
      m_gameStart(newObject<EventInfoGameStart>(CORSERVICES_HERE, m_machineId, buildId, gameVersion, gameStartData)),
      m_eventNames(eventNames),
      m_nextSequenceId(0),
      m_gameSessionLock("EventGameInstance::m_gameSessionId", LockLevels::Innermost)
{
}

EventInfoPtr EventGameInstance::consumeGameStartEvent()
{
    // The exchange tests and sets the flag in one step: of two threads calling together, one sees
    // false and gets the clone, the other gets null.
    const bool wasConsumed = m_isConsumedGameStart.exchange(true);
    CORSERVICES_CHECK(!wasConsumed,
                      "The game.start should only be consumed once during the sdk lifetime. Use "
                      "isGameStartEventConsumed to check the consume states.",
                      "!m_isConsumedGameStart");
    return wasConsumed ? EventInfoPtr() : EventInfoBaseProxy::clone(*m_gameStart);
}

}  // namespace corservices
