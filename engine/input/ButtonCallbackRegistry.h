// A process-wide registry in which GUI components register a callback for a numbered button and
// later hand the registration back. It only records: registrations in the order made (never
// removed) and released handles in the order handed back; nothing here calls the callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct ButtonState {
    int32_t buttonNumber = 0;
    // 1 means pressed.
    int32_t state = 0;
};

class ButtonCallbackRegistry {
public:
    using Callback = std::function<void(const ButtonState&)>;

    struct Registration {
        int32_t buttonNumber;
        int32_t id;
        Callback callback;
    };

    // The handle: the button number in the low 32 bits, the registration id (0, 1, 2, ... in the
    // order of registration, process-wide) in the high 32 bits.
    uint64_t RegisterButtonCallback(int32_t buttonNumber, Callback callback);
    void ReleaseButtonCallback(uint64_t handle);

    const std::vector<Registration>& GetRegistrations() const { return registrations; }
    const std::vector<uint64_t>& GetReleasedHandles() const { return releasedHandles; }

private:
    std::vector<Registration> registrations;
    std::vector<uint64_t> releasedHandles;
    int32_t nextId = 0;
};

// Created on the first call, never destroyed.
ButtonCallbackRegistry* GetButtonCallbackRegistry();
