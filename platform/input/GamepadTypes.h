// The vocabulary of the gamepad layer: results, the records a device buffers, where each control
// lands in the extended joystick layout, and the flags of the device calls. The numbers the gamepad
// code tests (the input-lost and not-acquired results, the layout offsets, the cooperative-level and
// object-kind flags, a centred hat) are the ones it was written against; the rest are our own.
#pragma once

#include <cstdint>
#include <string>

namespace platform::input {

using PadResult = uint32_t;

inline constexpr PadResult kPadOk = 0;
inline constexpr PadResult kPadErrInputLost = 0x8007001E;
inline constexpr PadResult kPadErrNotAcquired = 0x8007000C;
inline constexpr PadResult kPadErrNoDevice = 0x80040154;
inline constexpr PadResult kPadErrInvalidParam = 0x80070057;
inline constexpr PadResult kPadErrFailed = 0x80004005;

inline bool PadSucceeded(PadResult result)
{
    return (result & 0x80000000u) == 0;
}

// Where each control's value lands in the extended joystick layout (byte offsets).
inline constexpr uint32_t kPadOffsetX = 0;
inline constexpr uint32_t kPadOffsetY = 4;
inline constexpr uint32_t kPadOffsetZ = 8;
inline constexpr uint32_t kPadOffsetRx = 12;
inline constexpr uint32_t kPadOffsetRy = 16;
inline constexpr uint32_t kPadOffsetRz = 20;
inline constexpr uint32_t kPadOffsetSlider0 = 24;
inline constexpr uint32_t kPadOffsetSlider1 = 28;
inline constexpr uint32_t kPadOffsetHat0 = 32;
inline constexpr int kPadHatCount = 4;
inline constexpr uint32_t kPadOffsetButton0 = 48;
inline constexpr int kPadButtonCount = 128;

// Axis values run from 0 to 65535 (centre 32767 or 32768); a hat reports hundredths of a degree
// clockwise from up, or kPadHatCentred (in its low 16 bits) when it rests; a button's low byte is
// 0x80 while pressed, 0 when released.
inline constexpr uint32_t kPadAxisMax = 65535;
inline constexpr uint32_t kPadHatCentred = 0xFFFFFFFF;
inline constexpr uint32_t kPadButtonDown = 0x80;

// Cooperative level: shared with other programs, read also while the window is in the background.
inline constexpr uint32_t kPadNonExclusive = 2;
inline constexpr uint32_t kPadBackground = 4;

// Object kinds for EnumObjects.
inline constexpr uint32_t kPadObjectAxes = 3;
inline constexpr uint32_t kPadObjectButtons = 12;

struct PadDeviceInstance {
    // Names this device among the attached ones; stays the same while it is plugged in, and a
    // device plugged in again gets the same one.
    std::string instanceId;
    std::string instanceName;
    std::string productName;
};

// One buffered change of one control.
struct PadObjectData {
    uint32_t offset = 0;
    uint32_t data = 0;
    uint32_t timestamp = 0;
    uint32_t sequence = 0;
};

struct PadCapabilities {
    int axes = 0;
    int buttons = 0;
    int hats = 0;
};

struct PadObjectInfo {
    uint32_t offset = 0;
    std::string name;
};

}  // namespace platform::input
