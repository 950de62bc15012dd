// The telemetry event client of a facade, as far as the session's work reaches it: its implementation.
#pragma once

#include "corservices/services/event/EventClientImpl.h"

#include <corservices/core/memory/RootObject.h>

namespace corservices {

class FacadeInternal;

class EventClient : public RootObject {
public:
    explicit EventClient(FacadeInternal&) {}

    EventClientImpl& getEventClientImpl() { return m_impl; }
    const EventClientImpl& getEventClientImpl() const { return m_impl; }

private:
    EventClientImpl m_impl;
};

}  // namespace corservices
