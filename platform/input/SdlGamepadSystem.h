// The gamepad layer over SDL2. SDL game controllers (pads SDL knows the layout of) and plain
// joysticks are translated into the extended joystick layout: for a controller the left stick is
// X/Y, the right stick is reported both as Rx/Ry and as Rz/Z (so either usual right-stick pair
// reads it), the triggers are sliders 0 and 1, the d-pad is hat 0, and the face, shoulder, back,
// start, stick, guide and extra buttons are buttons 0 to 16 in the usual controller order. A plain
// joystick gives its first eight axes, four hats and 128 buttons in SDL's order. Axis values are
// moved to 0..65535.
//
// The layer starts SDL's joystick and game-controller subsystems itself (SDL counts every start,
// so it does not matter who else started SDL) and polls their state: Poll brings SDL's joystick
// state up to date, which also notices pads plugged in or pulled out, so no window or event loop
// is needed. A pad pulled out answers kPadErrInputLost; acquiring it again succeeds once the same
// kind of pad (same GUID and device path) is plugged in again.
#pragma once

#include "platform/input/IGamepadSystem.h"

#include <memory>

namespace platform::input {

class SdlGamepadContext;

class SdlGamepadSystem final : public IGamepadSystem {
public:
    // Null when SDL's game-controller support cannot start.
    static std::unique_ptr<SdlGamepadSystem> Create();
    ~SdlGamepadSystem() override;

    PadResult EnumDevices(const std::function<bool(const PadDeviceInstance&)>& visit) override;
    PadResult CreateDevice(const std::string& instanceId, std::unique_ptr<IGamepadDevice>* device) override;

private:
    explicit SdlGamepadSystem(std::shared_ptr<SdlGamepadContext> context);

    std::shared_ptr<SdlGamepadContext> m_context;
};

}  // namespace platform::input
