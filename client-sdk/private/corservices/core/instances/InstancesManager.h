// The library-wide instance that exists between configureSdk and uninitializeSdk. It owns what every facade
// shares; so far that is the library's log and the services' clock. configureSdk creates it; until the
// configuration exists, createInstance takes no configuration.
#pragma once

#include "corservices/core/chrono/ClockServer.h"
#include "corservices/core/log/EventLog.h"

#include <corservices/core/memory/RefCountedObject.h>

namespace corservices {

class InstancesManager : public RefCountedObject {
public:
    // The instance; with none, reported as a failed check and null.
    static InstancesManager* getInstance();
    // The instance, or null while the library is not configured; never reports anything.
    static InstancesManager* getInstanceNoCheck();

    // Makes the instance when there is none, and adds one reference to it. Call from the host's thread while no
    // other call of the library runs.
    static void createInstance();
    // Drops one reference; the last one destroys the instance. Without an instance it does nothing.
    static void releaseInstance();

    EventLog& getEventLog() { return m_eventLog; }
    ClockServer& getServerClock() { return m_serverClock; }

private:
    InstancesManager();
    ~InstancesManager() override;

    static InstancesManager* s_instance;

    EventLog m_eventLog;
    ClockServer m_serverClock;
};

}  // namespace corservices
