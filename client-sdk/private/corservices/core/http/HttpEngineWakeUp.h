// The engine's wake-up event, shared with the requests it holds: a request's cancel mark sets it from any thread,
// and a request that outlives its engine may still set it without harm.
#pragma once

#include "corservices/core/threads/ThreadEvent.h"

#include <corservices/core/memory/RefCountedObject.h>

namespace corservices {

class HttpEngineWakeUp : public RefCountedObject {
public:
    HttpEngineWakeUp() : m_event("HttpEngineWakeUpEvent") {}

    ThreadEvent& getEvent() { return m_event; }

private:
    ThreadEvent m_event;
};

}  // namespace corservices
