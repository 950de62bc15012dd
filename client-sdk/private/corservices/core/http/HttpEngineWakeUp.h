// How a request's cancel mark reaches the engine that holds it: the executor thread, which ends the request's try,
// and the engine thread, which drops a request waiting to be retried. Shared with the requests, so a request that
// outlives its engine may still use it without harm.
#pragma once

#include "corservices/core/http/HttpEngineImpl.h"
#include "corservices/core/threads/ThreadEvent.h"

#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>

namespace corservices {

class HttpEngineWakeUp : public RefCountedObject {
public:
    explicit HttpEngineWakeUp(const SmartPtr<HttpEngineImpl>& transfers)
        : m_event("HttpEngineWakeUpEvent"), m_transfers(transfers)
    {
    }

    // The engine thread's event.
    ThreadEvent& getEvent() { return m_event; }
    void wakeAll()
    {
        m_event.set();
        m_transfers->wakeUp();
    }

private:
    ThreadEvent m_event;
    SmartPtr<HttpEngineImpl> m_transfers;
};

}  // namespace corservices
