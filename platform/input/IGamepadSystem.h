// The gamepad layer: the attached game controllers, each opened as a device that buffers the
// changes of its controls as records (offset into the extended joystick layout, value) until they
// are read. A device must be acquired before it can be read; a device that was unplugged answers
// kPadErrInputLost and is no longer acquired, and acquiring it again succeeds once it is plugged in
// again. Game thread only.
//
// Backends: ScriptedGamepadSystem (tests feed devices, records and results) and SdlGamepadSystem
// (SDL2 game controllers and joysticks). CreateGamepadSystem makes the SDL one.
#pragma once

#include "platform/input/GamepadTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::input {

class IGamepadDevice {
public:
    virtual ~IGamepadDevice() = default;

    // kPadNonExclusive | kPadBackground is the only level offered.
    virtual PadResult SetCooperativeLevel(uint32_t flags) = 0;
    // Selects the extended joystick layout, the only one offered.
    virtual PadResult SetDataFormat() = 0;
    // How many records the device keeps before it drops new ones.
    virtual PadResult SetBufferSize(uint32_t records) = 0;
    virtual PadResult Acquire() = 0;
    virtual PadResult GetCapabilities(PadCapabilities* capabilities) = 0;
    // Calls `visit` for each control of the kinds asked for (kPadObjectAxes, kPadObjectButtons).
    virtual PadResult EnumObjects(uint32_t kinds, const std::function<void(const PadObjectInfo&)>& visit) = 0;
    // Brings the device's state up to date, buffering a record for every control that changed.
    virtual PadResult Poll() = 0;
    // Moves up to *count buffered records, oldest first, into `records`; *count becomes how many.
    virtual PadResult GetDeviceData(PadObjectData* records, uint32_t* count) = 0;
};

class IGamepadSystem {
public:
    virtual ~IGamepadSystem() = default;

    // Calls `visit` for each attached game controller until it answers false.
    virtual PadResult EnumDevices(const std::function<bool(const PadDeviceInstance&)>& visit) = 0;
    virtual PadResult CreateDevice(const std::string& instanceId, std::unique_ptr<IGamepadDevice>* device) = 0;
};

// The SDL2 gamepad system; kPadErrFailed when SDL's game-controller support cannot start.
PadResult CreateGamepadSystem(std::unique_ptr<IGamepadSystem>* system);

}  // namespace platform::input
