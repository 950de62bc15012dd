// Finding the attached game controllers.
#include "engine/input/GamepadProviderDirectX.h"

#include "engine/core/Log.h"
#include "engine/input/GamepadDirectX.h"
#include "engine/input/GamepadManager.h"

namespace input = platform::input;

// Creates the gamepad system through the factory, then turns each enumerated device into a pad
// that reaches that system through its provider pointer.
GamepadProviderDirectX::GamepadProviderDirectX(SystemFactory factory) : factory(std::move(factory)) {}

GamepadProviderDirectX::~GamepadProviderDirectX()
{
    Kill();
}

bool GamepadProviderDirectX::Init()
{
    LogMessage("Initting windows gamepad provider");
    // An empty factory is tested first because calling an empty std::function throws.
    if (!factory || !input::PadSucceeded(factory(&system)) || !system) {
        system.reset();
        LogError("Unable to initialize direct input");
        return false;
    }
    const input::PadResult result = system->EnumDevices([this](const input::PadDeviceInstance& instance) {
        auto* pad = new GamepadDirectX;
        // Must precede AddGamepad, which runs the pad's Init, and that needs both the provider and
        // the device instance.
        pad->SetProvider(this);
        pad->SetDeviceInstance(instance);
        if (m_manager)
            m_manager->AddGamepad(pad);
        else
            delete pad;
        return true;
    });
    // Only logged: the provider still counts as started and keeps the pads found so far.
    if (!input::PadSucceeded(result))
        LogError("Unable to enumerate direct input devices");
    return true;
}

void GamepadProviderDirectX::Kill()
{
    system.reset();
}
