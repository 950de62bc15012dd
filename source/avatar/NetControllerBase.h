// What drives an avatar from input: the local player's controller is the one kind there is.
#pragma once

#include <cstdint>

class NetAvatar;

class NetControllerBase {
public:
    virtual ~NetControllerBase() = default;
    virtual void Update() = 0;
    // A virtual key id (pressed or released) from keys, pads or on-screen buttons.
    virtual void OnInput(int32_t keyID, bool pressed) = 0;
    // Releases everything held.
    virtual void ResetInput() {}
    virtual void ReleaseActionAndJump() {}
    virtual void SetAvatar(NetAvatar* avatar) = 0;
};
