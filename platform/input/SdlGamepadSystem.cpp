// The SDL gamepad system: the attached devices and opening them.
#include "platform/input/SdlGamepadSystem.h"

#include "platform/input/SdlGamepadContext.h"
#include "platform/input/SdlGamepadDevice.h"

namespace platform::input {

// Lists the attached pads and opens one by its instance id, working from the context that Create
// starts. Each opened device shares that context, so it stays alive while the system or a device
// still holds it.
SdlGamepadSystem::SdlGamepadSystem(std::shared_ptr<SdlGamepadContext> context) : m_context(std::move(context)) {}

SdlGamepadSystem::~SdlGamepadSystem() = default;

std::unique_ptr<SdlGamepadSystem> SdlGamepadSystem::Create()
{
    std::shared_ptr<SdlGamepadContext> context = SdlGamepadContext::Start();
    if (!context)
        return nullptr;
    return std::unique_ptr<SdlGamepadSystem>(new SdlGamepadSystem(std::move(context)));
}

PadResult SdlGamepadSystem::EnumDevices(const std::function<bool(const PadDeviceInstance&)>& visit)
{
    // The refresh brings the list up to date before it is walked.
    m_context->Refresh();
    for (const SdlGamepadContext::Attached& device : m_context->List()) {
        // A visitor that returns false ends the walk, and the result is still kPadOk.
        if (!visit({device.instanceId, device.name, device.productName}))
            break;
    }
    return kPadOk;
}

PadResult SdlGamepadSystem::CreateDevice(const std::string& instanceId, std::unique_ptr<IGamepadDevice>* device)
{
    // The search uses the context's list without a refresh of its own. An unknown id gives
    // kPadErrNoDevice, a pad that will not open gives kPadErrFailed, and *device is written on
    // success alone.
    for (const SdlGamepadContext::Attached& attached : m_context->List()) {
        if (attached.instanceId != instanceId)
            continue;
        std::unique_ptr<SdlGamepadDevice> opened = SdlGamepadDevice::Open(m_context, attached);
        if (!opened)
            return kPadErrFailed;
        *device = std::move(opened);
        return kPadOk;
    }
    return kPadErrNoDevice;
}

PadResult CreateGamepadSystem(std::unique_ptr<IGamepadSystem>* system)
{
    std::unique_ptr<SdlGamepadSystem> created = SdlGamepadSystem::Create();
    if (!created)
        return kPadErrFailed;
    *system = std::move(created);
    return kPadOk;
}

}  // namespace platform::input
