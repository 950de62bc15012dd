// Engine key codes and the translation of Windows virtual-key codes into them: the special keys
// (Escape, the arrows, Shift, Control, F1 to F12) have engine codes of their own, every other key
// keeps its virtual-key code. Gamepad buttons send 500036 + n.
#pragma once

#include <cstdint>

class VariantList;

inline constexpr uint32_t kEngineKeyEscape = 500000;
inline constexpr uint32_t kEngineKeyUp = 500004;
inline constexpr uint32_t kEngineKeyDown = 500005;
inline constexpr uint32_t kEngineKeyLeft = 500006;
inline constexpr uint32_t kEngineKeyRight = 500007;
inline constexpr uint32_t kEngineKeyShift = 500011;
inline constexpr uint32_t kEngineKeyControl = 500013;
inline constexpr uint32_t kEngineKeyPunch = 500014;
inline constexpr uint32_t kEngineKeyF1 = 500019;
inline constexpr uint32_t kEngineKeyGamepadButton0 = 500036;
inline constexpr uint32_t kEngineKeyJump = 500056;

// The engine code of a virtual key; unmapped keys are returned unchanged.
uint32_t TranslateVirtualKey(uint32_t virtualKey);
// The reverse: the virtual key of the first table entry with that engine code, else the code itself.
uint32_t EngineKeyToVirtualKey(uint32_t engineKey);
// Whether the raw key event `list` (the application's raw key signal: item 0 the engine code, item 1
// 1 for a press, 0 for a release) is the press of `virtualKey`. Raw keys come for a key's first
// press only, never for its repeats.
bool IsRawKeyPress(VariantList* list, uint32_t virtualKey);
