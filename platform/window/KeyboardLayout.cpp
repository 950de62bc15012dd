// The US layout table.
#include "platform/window/KeyboardLayout.h"

#include "platform/window/WindowMessage.h"

namespace platform::window {

namespace {

// Maps a virtual key and the modifier state to a character, by range checks for letters, digits
// and the keypad and by two constant tables for the rest. UsLayoutCharacter keeps no state, and
// the order of its tests carries meaning: Ctrl is settled before digits, keypad and punctuation,
// so those give their usual characters only without it.
struct PunctuationKey {
    uint32_t virtualKey;
    char plain;
    char shifted;
};

constexpr PunctuationKey kPunctuation[] = {
    {kVkOem1, ';', ':'},      {kVkOemPlus, '=', '+'}, {kVkOemComma, ',', '<'}, {kVkOemMinus, '-', '_'},
    {kVkOemPeriod, '.', '>'}, {kVkOem2, '/', '?'},    {kVkOem3, '`', '~'},     {kVkOem4, '[', '{'},
    {kVkOem5, '\\', '|'},     {kVkOem6, ']', '}'},    {kVkOem7, '\'', '"'},    {kVkSpace, ' ', ' '},
    {kVkMultiply, '*', '*'},  {kVkAdd, '+', '+'},     {kVkSubtract, '-', '-'}, {kVkDecimal, '.', '.'},
    {kVkDivide, '/', '/'},
};

// The shifted digit row, '0' to '9'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// Control characters that Ctrl gives with the bracket and backslash keys.
struct ControlKey {
    uint32_t virtualKey;
    uint32_t character;
};
constexpr ControlKey kControlKeys[] = {{kVkOem4, 27}, {kVkOem5, 28}, {kVkOem6, 29}};

}  // namespace

uint32_t UsLayoutCharacter(uint32_t virtualKey, KeyModifiers modifiers)
{
    // The virtual codes of these keys equal their control characters, and no modifier changes
    // them, so they leave before the Ctrl test.
    if (virtualKey == kVkBack || virtualKey == kVkTab || virtualKey == kVkReturn || virtualKey == kVkEscape)
        return virtualKey;
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // Ctrl+A gives 1 and Ctrl+Z gives 26, whatever Shift and Caps Lock say.
        if (modifiers.control)
            return virtualKey - 'A' + 1;
        // Shift and Caps Lock cancel each other: with both on, 'A' (65) becomes 'a' (97).
        const bool upper = modifiers.shift != modifiers.capsLock;
        return upper ? virtualKey : virtualKey + ('a' - 'A');
    }
    if (modifiers.control) {
        for (const ControlKey& key : kControlKeys) {
            if (key.virtualKey == virtualKey)
                return key.character;
        }
        return 0;
    }
    if (virtualKey >= '0' && virtualKey <= '9')
        return modifiers.shift ? static_cast<uint32_t>(kShiftedDigits[virtualKey - '0']) : virtualKey;
    if (virtualKey >= kVkNumpad0 && virtualKey <= kVkNumpad0 + 9)
        return '0' + (virtualKey - kVkNumpad0);
    for (const PunctuationKey& key : kPunctuation) {
        if (key.virtualKey == virtualKey)
            return static_cast<uint8_t>(modifiers.shift ? key.shifted : key.plain);
    }
    return 0;
}

}  // namespace platform::window
