// What every SDL gamepad object shares: SDL's joystick and game-controller subsystems, started for
// as long as one of them lives, and which attached devices are open already (so a pad plugged in
// again is matched to one device only).
#pragma once

#include <SDL2/SDL_joystick.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::input {

class SdlGamepadContext {
public:
    // One attached device as SDL lists it now.
    struct Attached {
        int deviceIndex = 0;
        // GUID and device path: the same for a pad plugged in again.
        std::string kind;
        // `kind` and the device's rank among the attached devices of that kind.
        std::string instanceId;
        std::string name;
        std::string productName;
        bool isController = false;
    };

    // Null when SDL's subsystems cannot start.
    static std::shared_ptr<SdlGamepadContext> Start();
    ~SdlGamepadContext();
    SdlGamepadContext(const SdlGamepadContext&) = delete;
    SdlGamepadContext& operator=(const SdlGamepadContext&) = delete;

    // Brings SDL's joystick state up to date; also notices devices plugged in or pulled out.
    void Refresh();
    std::vector<Attached> List() const;

    void MarkOpen(SDL_JoystickID id) { m_open.insert(id); }
    void MarkClosed(SDL_JoystickID id) { m_open.erase(id); }
    bool IsOpen(int deviceIndex) const { return m_open.count(SDL_JoystickGetDeviceInstanceID(deviceIndex)) > 0; }

private:
    SdlGamepadContext() = default;

    std::set<SDL_JoystickID> m_open;
};

}  // namespace platform::input
