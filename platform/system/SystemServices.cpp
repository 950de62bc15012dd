/*
 * Holds one process-wide table of service pointers that starts as a copy of the Linux defaults.
 * Installing fills the null members from those defaults, overwrites the table in place and raises
 * a generation counter. Callers that keep something computed from a service compare generations to
 * learn that it is out of date.
 */
#include "platform/system/SystemServices.h"

#include <atomic>

#include "platform/system/DesktopWebPageOpener.h"
#include "platform/system/FixedDesktop.h"
#include "platform/system/LinuxFolders.h"
#include "platform/system/LinuxMachineInfo.h"
#include "platform/system/MemoryClipboard.h"
#include "platform/system/MonotonicClock.h"
#include "platform/system/StderrDebugOutput.h"
#include "platform/system/SystemLocalTime.h"

namespace platform {

namespace {

// Never destroyed: the log may still write from other objects' destructors at exit.
const SystemServices& Defaults()
{
    static const SystemServices* defaults = new SystemServices{
        new MonotonicClock,     new SystemLocalTime, new LinuxFolders,    new LinuxMachineInfo,
        new FixedDesktop,       new MemoryClipboard, new StderrDebugOutput, new DesktopWebPageOpener,
    };
    return *defaults;
}

template <typename T>
T* OrDefault(T* chosen, T* fallback)
{
    return chosen ? chosen : fallback;
}

// The initialisers are positional and must follow the member order of SystemServices.
SystemServices WithDefaults(const SystemServices& services)
{
    const SystemServices& defaults = Defaults();
    return {
        OrDefault(services.clock, defaults.clock),
        OrDefault(services.localTime, defaults.localTime),
        OrDefault(services.folders, defaults.folders),
        OrDefault(services.machine, defaults.machine),
        OrDefault(services.desktop, defaults.desktop),
        OrDefault(services.clipboard, defaults.clipboard),
        OrDefault(services.debugOutput, defaults.debugOutput),
        OrDefault(services.webPageOpener, defaults.webPageOpener),
    };
}

// Allocated and never freed, like the defaults, so it can still be used during exit.
SystemServices& Current()
{
    static SystemServices* current = new SystemServices(Defaults());
    return *current;
}

std::atomic<uint64_t> g_generation{0};

}  // namespace

// The reference is to the live table, so a caller that holds it sees later installations too.
const SystemServices& GetSystemServices() { return Current(); }

SystemServices InstallSystemServices(const SystemServices& services)
{
    // This must be a copy, since the next statement overwrites what Current() refers to.
    const SystemServices previous = Current();
    Current() = WithDefaults(services);
    g_generation.fetch_add(1, std::memory_order_relaxed);
    return previous;
}

uint64_t SystemServicesGeneration() { return g_generation.load(std::memory_order_relaxed); }

}  // namespace platform
