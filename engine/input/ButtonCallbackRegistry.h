// The process-wide registry in which GUI components register a callback for a numbered button
// (a button made with a button number, the two arrows of a tab bar) and hand the registration back
// when they die. It only records: registrations are kept in the order they were made and never
// removed, released handles are appended as they come. Nothing in this program delivers button
// states to the callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct ButtonState {
    int32_t buttonNumber = 0;
    // 1 means pressed.
    int32_t state = 0;
};

using ButtonCallback = std::function<void(const ButtonState&)>;

class ButtonCallbackRegistry {
public:
    struct Registration {
        int32_t buttonNumber = 0;
        int32_t id = 0;
        ButtonCallback callback;
    };

    // The handle holds the button number in its low 32 bits and the registration id (a counter
    // from 0, one per registration) in its high 32 bits.
    uint64_t RegisterButtonCallback(int32_t buttonNumber, ButtonCallback callback);
    void ReleaseButtonCallback(uint64_t handle);

    const std::vector<Registration>& GetRegistrations() const { return m_registrations; }
    const std::vector<uint64_t>& GetReleasedHandles() const { return m_released; }

private:
    std::vector<Registration> m_registrations;
    std::vector<uint64_t> m_released;
    uint32_t m_nextId = 0;
};

// Created on the first call; never destroyed.
ButtonCallbackRegistry& GetButtonCallbackRegistry();
