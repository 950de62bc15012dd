// The window messages the window layer delivers to the engine's window procedure. The numbers,
// the packing of their two parameters and the virtual-key codes are those of the desktop system
// the game was written for, so the engine's procedure handles them as it always has; both
// backends (headless and SDL2) produce exactly these records.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::window {

// Message numbers.
enum MessageId : uint32_t {
    kMsgWindowPosChanging = 0x0046,
    kMsgSize = 0x0005,
    kMsgActivate = 0x0006,
    kMsgPaint = 0x000F,
    kMsgClose = 0x0010,
    kMsgDisplayChange = 0x007E,
    kMsgNonClientLeftButtonUp = 0x00A2,
    kMsgKeyDown = 0x0100,
    kMsgKeyUp = 0x0101,
    kMsgChar = 0x0102,  // a typed character of its own (wParam, a code point)
    kMsgSysKeyDown = 0x0104,
    kMsgCommand = 0x0111,
    kMsgSysCommand = 0x0112,
    kMsgMouseMove = 0x0200,
    kMsgLeftButtonDown = 0x0201,
    kMsgLeftButtonUp = 0x0202,
    kMsgLeftButtonDoubleClick = 0x0203,
    kMsgRightButtonDown = 0x0204,
    kMsgRightButtonUp = 0x0205,
    kMsgRightButtonDoubleClick = 0x0206,
    kMsgMouseWheel = 0x020A,
    kMsgSizing = 0x0214,
    kMsgEnterSizeMove = 0x0231,
    kMsgExitSizeMove = 0x0232,
    kMsgTouch = 0x0240,
};

// System commands carried in the first parameter of kMsgSysCommand (low four bits cleared).
enum SysCommand : uint32_t {
    kSysCommandMove = 0xF010,
    kSysCommandMinimize = 0xF020,
    kSysCommandClose = 0xF060,
    kSysCommandRestore = 0xF120,
};

// Virtual-key codes the layer and the engine name; letters and digits are their upper-case ASCII
// codes.
enum VirtualKey : uint32_t {
    kVkBack = 8,
    kVkTab = 9,
    kVkReturn = 13,
    kVkShift = 16,
    kVkControl = 17,
    kVkMenu = 18,  // Alt
    kVkCapital = 20,
    kVkEscape = 27,
    kVkSpace = 32,
    kVkPrior = 33,
    kVkNext = 34,
    kVkEnd = 35,
    kVkHome = 36,
    kVkLeft = 37,
    kVkUp = 38,
    kVkRight = 39,
    kVkDown = 40,
    kVkInsert = 45,
    kVkDelete = 46,
    kVkNumpad0 = 96,
    kVkMultiply = 106,
    kVkAdd = 107,
    kVkSubtract = 109,
    kVkDecimal = 110,
    kVkDivide = 111,
    kVkF1 = 112,
    kVkF4 = 115,
    kVkF12 = 123,
    kVkOem1 = 186,  // ;:
    kVkOemPlus = 187,
    kVkOemComma = 188,
    kVkOemMinus = 189,
    kVkOemPeriod = 190,
    kVkOem2 = 191,  // /?
    kVkOem3 = 192,  // `~
    kVkOem4 = 219,  // [{
    kVkOem5 = 220,  // \|
    kVkOem6 = 221,  // ]}
    kVkOem7 = 222,  // '"
};

// Bit 30 of a key message's second parameter: the key was already down (auto-repeat).
inline constexpr int64_t kKeyRepeatBit = int64_t(1) << 30;

// The mark in a mouse message's extra information that the press was made from pen or touch input.
inline constexpr uint32_t kPenOrTouchSignatureMask = 0xFF515700;

// Touch input flags.
inline constexpr uint32_t kTouchMove = 0x1;
inline constexpr uint32_t kTouchDown = 0x2;
inline constexpr uint32_t kTouchUp = 0x4;

// One touch point of a kMsgTouch message: screen position in hundredths of a pixel.
struct TouchInput {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t id = 0;
    uint32_t flags = 0;
};

// A rectangle in pixels (right and bottom exclusive), as sizing and window rectangles are given.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

struct WindowMessage {
    uint32_t id = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    // What the system's per-message extra information would hold (see kPenOrTouchSignatureMask).
    uint32_t extraInfo = 0;
    // The cursor's screen position when the message was made (the wheel reads it).
    int32_t screenX = 0;
    int32_t screenY = 0;
    // kMsgSizing: the proposed window rectangle, which the procedure may change.
    WindowRect rect;
    // kMsgTouch: the touch points the message's handle stands for; unreadable when the flag is set.
    std::vector<TouchInput> touches;
    bool touchReadFails = false;
    // A key-down's character as the desktop's keyboard layout gave it (a code point), or 0 for a
    // dead key, which types nothing itself; unset when the desktop said nothing of it, and the US
    // layout table answers for the key.
    std::optional<uint32_t> character;
};

inline WindowMessage MakeMessage(uint32_t id, uint64_t wParam = 0, int64_t lParam = 0)
{
    WindowMessage message;
    message.id = id;
    message.wParam = wParam;
    message.lParam = lParam;
    return message;
}

// Parameter packing.
inline constexpr int64_t MakeLParam(int32_t low, int32_t high)
{
    return static_cast<int64_t>((static_cast<uint32_t>(high) & 0xFFFF) << 16 | (static_cast<uint32_t>(low) & 0xFFFF));
}
inline constexpr uint32_t LowWord(uint64_t value) { return static_cast<uint32_t>(value & 0xFFFF); }
inline constexpr uint32_t HighWord(uint64_t value) { return static_cast<uint32_t>((value >> 16) & 0xFFFF); }
inline constexpr int32_t SignedLowWord(uint64_t value) { return static_cast<int16_t>(value & 0xFFFF); }
inline constexpr int32_t SignedHighWord(uint64_t value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

// Message box buttons and icons, and the answers.
inline constexpr uint32_t kMessageBoxOk = 0x0;
inline constexpr uint32_t kMessageBoxYesNoCancel = 0x3;
inline constexpr uint32_t kMessageBoxIconInformation = 0x40;
inline constexpr int kMessageBoxAnswerOk = 1;

}  // namespace platform::window
