// One of the arcade input's four direction keys: held or not, with a time (system timer, ms) at
// which a hold ends by itself unless renewed. Its events leave through the output route: the output
// entity's "OnArcadeInput" function when one is set, else the application's arcade-input signal.
#pragma once

#include <cstdint>

class FunctionObject;

// Sends the arcade event (key code, 1 pressed or 0 released) through the output route.
void SendArcadeEvent(FunctionObject* output, uint32_t keyCode, bool pressed);

class ArcadeDirectionKey {
public:
    // A press renewed by SetPressed lasts this long at most.
    static constexpr uint32_t kHoldMs = 60000;

    explicit ArcadeDirectionKey(uint32_t keyCode) : keyCode(keyCode) {}

    // Holds the key (sending the press when it was not held) until `ms` after the later of now and
    // the current release time.
    void PressFor(uint32_t ms, FunctionObject* output, bool send);
    void SetPressed(bool pressed, FunctionObject* output, bool send);
    // Sends the release only when the key was held.
    void Release(FunctionObject* output, bool send);

    uint8_t held = 0;
    uint32_t releaseTime = 0;
    uint32_t keyCode;
};
