// The process-wide choice of system service backends. The real Linux forms serve until something
// installs others: tests install the headless forms (see HeadlessSystem), the window layer installs
// its desktop and clipboard. Install on the main thread, before other threads use the services.
#pragma once

#include <cstdint>

namespace platform {

class IClipboard;
class IDebugOutput;
class IDesktop;
class IFolders;
class ILocalTimeSource;
class IMachineInfo;
class ISystemClock;
class IWebPageOpener;

struct SystemServices {
    ISystemClock* clock = nullptr;
    ILocalTimeSource* localTime = nullptr;
    IFolders* folders = nullptr;
    IMachineInfo* machine = nullptr;
    IDesktop* desktop = nullptr;
    IClipboard* clipboard = nullptr;
    IDebugOutput* debugOutput = nullptr;
    IWebPageOpener* webPageOpener = nullptr;
};

// The services in use; every member is set.
const SystemServices& GetSystemServices();

// Puts `services` in use (a null member selects the default backend) and returns what was in use
// before, for restoring it. The installed objects must outlive their use.
SystemServices InstallSystemServices(const SystemServices& services);

// Counts installations, so state derived from a service (a clock's base count) can notice that the
// service was replaced.
uint64_t SystemServicesGeneration();

}  // namespace platform
