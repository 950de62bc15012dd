// The button callback registry; see ButtonCallbackRegistry.h.
#include "engine/input/ButtonCallbackRegistry.h"

#include <utility>

uint64_t ButtonCallbackRegistry::RegisterButtonCallback(int32_t buttonNumber, ButtonCallback callback)
{
    const uint32_t id = m_nextId++;
    m_registrations.push_back({buttonNumber, static_cast<int32_t>(id), std::move(callback)});
    return static_cast<uint64_t>(static_cast<uint32_t>(buttonNumber)) | static_cast<uint64_t>(id) << 32;
}

void ButtonCallbackRegistry::ReleaseButtonCallback(uint64_t handle)
{
    m_released.push_back(handle);
}

ButtonCallbackRegistry& GetButtonCallbackRegistry()
{
    static ButtonCallbackRegistry* registry = new ButtonCallbackRegistry;
    return *registry;
}
