// A pad read through SDL.
#include "platform/input/SdlGamepadDevice.h"

#include <SDL2/SDL.h>

namespace platform::input {

// Opens one pad, follows its control values and hands changes out as queued records. Open builds
// the object, and OpenHandles takes a first snapshot into m_last. The caller sets a data format
// and a buffer size, calls Acquire, then alternates Poll, which queues the differences between a
// fresh ReadState and m_last, with GetDeviceData, which drains the queue. When the pad is gone,
// Poll drops the handles and a later Acquire looks for one of the same kind. The shared context is
// told which instances are open.
SdlGamepadDevice::SdlGamepadDevice(std::shared_ptr<SdlGamepadContext> context, std::string kind)
    : m_context(std::move(context)), m_kind(std::move(kind))
{
}

SdlGamepadDevice::~SdlGamepadDevice()
{
    CloseHandles();
}

std::unique_ptr<SdlGamepadDevice> SdlGamepadDevice::Open(std::shared_ptr<SdlGamepadContext> context,
                                                         const SdlGamepadContext::Attached& device)
{
    std::unique_ptr<SdlGamepadDevice> opened(new SdlGamepadDevice(std::move(context), device.kind));
    if (!opened->OpenHandles(device))
        return nullptr;
    return opened;
}

bool SdlGamepadDevice::OpenHandles(const SdlGamepadContext::Attached& device)
{
    if (device.isController) {
        m_controller = SDL_GameControllerOpen(device.deviceIndex);
        m_joystick = m_controller ? SDL_GameControllerGetJoystick(m_controller) : nullptr;
    } else {
        m_joystick = SDL_JoystickOpen(device.deviceIndex);
    }
    // A controller that opens but yields no joystick also fails here, and CloseHandles then
    // releases that controller.
    if (!m_joystick) {
        CloseHandles();
        return false;
    }
    m_instance = SDL_JoystickInstanceID(m_joystick);
    m_context->MarkOpen(m_instance);
    m_last = ReadState();
    return true;
}

void SdlGamepadDevice::CloseHandles()
{
    // MarkClosed needs the instance id, so it comes before the reset to -1 below.
    if (m_joystick)
        m_context->MarkClosed(m_instance);
    // A joystick obtained from a controller belongs to it, so closing the controller is enough;
    // SDL_JoystickClose is for one opened directly.
    if (m_controller)
        SDL_GameControllerClose(m_controller);
    else if (m_joystick)
        SDL_JoystickClose(m_joystick);
    m_controller = nullptr;
    m_joystick = nullptr;
    m_instance = -1;
}

bool SdlGamepadDevice::IsAttached() const
{
    return m_joystick && SDL_JoystickGetAttached(m_joystick) == SDL_TRUE;
}

bool SdlGamepadDevice::Reattach()
{
    for (const SdlGamepadContext::Attached& device : m_context->List()) {
        // SDL gives a replugged pad a new instance id, so the match is by kind. The IsOpen test
        // keeps two devices of one kind from reattaching to the same pad.
        if (device.kind == m_kind && !m_context->IsOpen(device.deviceIndex) && OpenHandles(device))
            return true;
    }
    return false;
}

PadControlState SdlGamepadDevice::ReadState() const
{
    return m_controller ? ReadControllerState(m_controller) : ReadJoystickState(m_joystick);
}

PadResult SdlGamepadDevice::SetCooperativeLevel(uint32_t flags)
{
    // This is an exact match: one flag missing or one extra gives kPadErrInvalidParam.
    return flags == (kPadNonExclusive | kPadBackground) ? kPadOk : kPadErrInvalidParam;
}

PadResult SdlGamepadDevice::SetDataFormat()
{
    m_formatSet = true;
    return kPadOk;
}

PadResult SdlGamepadDevice::SetBufferSize(uint32_t records)
{
    m_bufferSize = records;
    // Shrinking discards the oldest records first. A size of 0 empties the queue and keeps Poll
    // from adding to it.
    while (m_buffer.size() > m_bufferSize)
        m_buffer.pop_front();
    return kPadOk;
}

PadResult SdlGamepadDevice::Acquire()
{
    if (!m_formatSet)
        return kPadErrInvalidParam;
    m_context->Refresh();
    if (!IsAttached()) {
        CloseHandles();
        if (!Reattach())
            return kPadErrNoDevice;
    }
    // Acquiring again while the same pad is still open leaves m_last alone, so changes since the
    // last Poll still become records.
    if (!m_acquired) {
        // Changes made while the device was not acquired are not reported.
        m_last = ReadState();
        m_acquired = true;
    }
    return kPadOk;
}

PadResult SdlGamepadDevice::GetCapabilities(PadCapabilities* capabilities)
{
    if (!m_joystick)
        return kPadErrInputLost;
    *capabilities = {};
    EnumObjects(kPadObjectAxes | kPadObjectButtons, [&](const PadObjectInfo& object) {
        if (object.offset >= kPadOffsetButton0)
            ++capabilities->buttons;
        else
            ++capabilities->axes;
    });
    // EnumObjects reports no hats, so they are counted separately; a controller's d-pad makes one.
    capabilities->hats = m_controller ? 1 : std::min(SDL_JoystickNumHats(m_joystick), kPadHatCount);
    return kPadOk;
}

PadResult SdlGamepadDevice::EnumObjects(uint32_t kinds, const std::function<void(const PadObjectInfo&)>& visit)
{
    if (!m_joystick)
        return kPadErrInputLost;
    const std::vector<PadObjectInfo> objects = m_controller ? ControllerObjects(m_controller) : JoystickObjects(m_joystick);
    for (const PadObjectInfo& object : objects) {
        const bool isButton = object.offset >= kPadOffsetButton0;
        if ((isButton && (kinds & kPadObjectButtons)) || (!isButton && (kinds & kPadObjectAxes)))
            visit(object);
    }
    return kPadOk;
}

PadResult SdlGamepadDevice::Poll()
{
    m_context->Refresh();
    if (m_joystick && !IsAttached()) {
        CloseHandles();
        // The loss is remembered for an acquired pad, so Poll keeps answering kPadErrInputLost
        // until GetDeviceData has reported it.
        if (m_acquired)
            m_lostUnreported = true;
        m_acquired = false;
        m_buffer.clear();
    }
    if (!m_acquired)
        return m_lostUnreported ? kPadErrInputLost : kPadErrNotAcquired;

    const PadControlState now = ReadState();
    const uint32_t ticks = SDL_GetTicks();
    for (size_t i = 0; i < now.size() && i < m_last.size(); ++i) {
        // Once the queue is full, further changes get no record, though m_last still moves on.
        // With room for 2 and three buttons changed, the third is not queued by the next Poll
        // either.
        if (now[i].second == m_last[i].second || m_buffer.size() >= m_bufferSize)
            continue;
        m_buffer.push_back({now[i].first, now[i].second, ticks, m_sequence++});
    }
    m_last = now;
    return kPadOk;
}

PadResult SdlGamepadDevice::GetDeviceData(PadObjectData* records, uint32_t* count)
{
    const uint32_t capacity = *count;
    *count = 0;
    // The loss is reported once and ahead of the acquired test; the next call gives
    // kPadErrNotAcquired.
    if (m_lostUnreported) {
        m_lostUnreported = false;
        return kPadErrInputLost;
    }
    if (!m_acquired)
        return kPadErrNotAcquired;
    // count carries the capacity in and the number copied out: with 6 queued and room for 4, it
    // becomes 4 and 2 records wait for the next call.
    while (*count < capacity && !m_buffer.empty()) {
        records[(*count)++] = m_buffer.front();
        m_buffer.pop_front();
    }
    return kPadOk;
}

}  // namespace platform::input
