// The special-key table.
#include "engine/input/KeyTranslation.h"

#include "engine/core/VariantList.h"

namespace {

// Translates between virtual-key codes and engine codes by searching one table in either
// direction. A code without an entry passes through unchanged, and raw key events are compared
// after translation back to virtual keys.
struct KeyPair {
    uint32_t virtualKey;
    uint32_t engineKey;
};

// The function keys run in step on both sides: 112 + n pairs with kEngineKeyF1 + n, so 123 gives
// 500030.
constexpr KeyPair kSpecialKeys[] = {
    {27, kEngineKeyEscape},      {38, kEngineKeyUp},          {40, kEngineKeyDown},        {37, kEngineKeyLeft},
    {39, kEngineKeyRight},       {16, kEngineKeyShift},       {17, kEngineKeyControl},     {112, kEngineKeyF1},
    {113, kEngineKeyF1 + 1},     {114, kEngineKeyF1 + 2},     {115, kEngineKeyF1 + 3},     {116, kEngineKeyF1 + 4},
    {117, kEngineKeyF1 + 5},     {118, kEngineKeyF1 + 6},     {119, kEngineKeyF1 + 7},     {120, kEngineKeyF1 + 8},
    {121, kEngineKeyF1 + 9},     {122, kEngineKeyF1 + 10},    {123, kEngineKeyF1 + 11},
};

}  // namespace

uint32_t TranslateVirtualKey(uint32_t virtualKey)
{
    for (const KeyPair& pair : kSpecialKeys) {
        if (pair.virtualKey == virtualKey)
            return pair.engineKey;
    }
    return virtualKey;
}

// Gamepad codes such as 500036 have no entry and come back as they are.
uint32_t EngineKeyToVirtualKey(uint32_t engineKey)
{
    for (const KeyPair& pair : kSpecialKeys) {
        if (pair.engineKey == engineKey)
            return pair.virtualKey;
    }
    return engineKey;
}

bool IsRawKeyPress(VariantList* list, uint32_t virtualKey)
{
    constexpr uint32_t kPressed = 1;
    // The list is tested before it is read. An event of (500000, 1) matches virtual key 27, and
    // the same code with state 0 does not.
    return list && list->Get(1).GetUint32() == kPressed && EngineKeyToVirtualKey(list->Get(0).GetUint32()) == virtualKey;
}
