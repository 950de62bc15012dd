// One key binding of the arcade input: a raw key (with a modifier mask, 0 for any) that produces
// an output key code. Bindings are never removed, only disabled.
#pragma once

#include <cstdint>
#include <string>

struct ArcadeKeyBinding {
    // Names the binding for "UpdateKeyBinding"; several may share a name.
    std::string name;
    // As the raw-keyboard signal reports it.
    uint32_t keyCode = 0;
    uint32_t outputKeyCode = 0;
    // The output is also sent on the application's raw-keyboard signal.
    uint8_t echo = 0;
    // Must equal the event's modifier mask; 0 matches any.
    uint32_t modifiers = 0;
    uint8_t enabled = 1;
};
