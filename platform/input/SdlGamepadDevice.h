// One pad opened through SDL: an SDL game controller where SDL knows the pad's layout, else a plain
// joystick. Poll compares every control with its last value and buffers a record for each change.
#pragma once

#include "platform/input/IGamepadSystem.h"
#include "platform/input/SdlGamepadContext.h"
#include "platform/input/SdlGamepadLayout.h"

#include <SDL2/SDL_gamecontroller.h>

#include <deque>
#include <memory>
#include <string>

namespace platform::input {

class SdlGamepadDevice final : public IGamepadDevice {
public:
    // Opens the attached device; null when it cannot be opened.
    static std::unique_ptr<SdlGamepadDevice> Open(std::shared_ptr<SdlGamepadContext> context,
                                                  const SdlGamepadContext::Attached& device);
    ~SdlGamepadDevice() override;
    SdlGamepadDevice(const SdlGamepadDevice&) = delete;
    SdlGamepadDevice& operator=(const SdlGamepadDevice&) = delete;

    PadResult SetCooperativeLevel(uint32_t flags) override;
    PadResult SetDataFormat() override;
    PadResult SetBufferSize(uint32_t records) override;
    PadResult Acquire() override;
    PadResult GetCapabilities(PadCapabilities* capabilities) override;
    PadResult EnumObjects(uint32_t kinds, const std::function<void(const PadObjectInfo&)>& visit) override;
    PadResult Poll() override;
    PadResult GetDeviceData(PadObjectData* records, uint32_t* count) override;

private:
    SdlGamepadDevice(std::shared_ptr<SdlGamepadContext> context, std::string kind);
    bool OpenHandles(const SdlGamepadContext::Attached& device);
    void CloseHandles();
    // Reopens the first unopened attached device of the same kind.
    bool Reattach();
    bool IsAttached() const;
    PadControlState ReadState() const;

    std::shared_ptr<SdlGamepadContext> m_context;
    std::string m_kind;
    SDL_GameController* m_controller = nullptr;
    SDL_Joystick* m_joystick = nullptr;
    SDL_JoystickID m_instance = -1;
    bool m_formatSet = false;
    bool m_acquired = false;
    bool m_lostUnreported = false;
    uint32_t m_bufferSize = 0;
    uint32_t m_sequence = 0;
    PadControlState m_last;
    std::deque<PadObjectData> m_buffer;
};

}  // namespace platform::input
