// The button callback registry.
#include "engine/input/ButtonCallbackRegistry.h"

#include <utility>

uint64_t ButtonCallbackRegistry::RegisterButtonCallback(int32_t buttonNumber, Callback callback)
{
    const int32_t id = nextId++;
    registrations.push_back({buttonNumber, id, std::move(callback)});
    return (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) | static_cast<uint32_t>(buttonNumber);
}

void ButtonCallbackRegistry::ReleaseButtonCallback(uint64_t handle)
{
    releasedHandles.push_back(handle);
}

ButtonCallbackRegistry* GetButtonCallbackRegistry()
{
    static ButtonCallbackRegistry* registry = new ButtonCallbackRegistry;
    return registry;
}
