// A pad read through the gamepad layer's device calls (platform/input): opened in shared background
// mode with the extended joystick layout and a buffer of 128 records, drained on every update. A
// pad that was unplugged stays in the manager's list and is acquired again on every update until it
// answers.
#pragma once

#include "engine/input/Gamepad.h"
#include "platform/input/IGamepadSystem.h"

#include <memory>

class GamepadDirectX : public Gamepad {
public:
    static constexpr uint32_t kBufferRecords = 128;
    static constexpr uint32_t kRecordsPerRead = 16;

    GamepadDirectX() = default;
    ~GamepadDirectX() override;

    void SetDeviceInstance(const platform::input::PadDeviceInstance& instance) { deviceInstance = instance; }
    const platform::input::PadDeviceInstance& GetDeviceInstance() const { return deviceInstance; }
    int GetAxisCount() const { return axisCount; }
    int GetButtonCount() const { return buttonCount; }

    bool Init() override;
    void Kill() override;
    void Update() override;

private:
    void HandleRecord(const platform::input::PadObjectData& record);

    platform::input::PadDeviceInstance deviceInstance;
    std::unique_ptr<platform::input::IGamepadDevice> device;
};
