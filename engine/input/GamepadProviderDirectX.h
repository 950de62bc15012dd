// Finds the attached game controllers once, when it starts, through the gamepad layer
// (platform/input, SDL2 by default) and hands a GamepadDirectX for each to its manager. Pads
// plugged in later are not added; a pad that was pulled out and plugged in again is picked up by
// its own GamepadDirectX.
#pragma once

#include "engine/input/GamepadProvider.h"
#include "platform/input/IGamepadSystem.h"

#include <functional>
#include <memory>

class GamepadProviderDirectX : public GamepadProvider {
public:
    using SystemFactory = std::function<platform::input::PadResult(std::unique_ptr<platform::input::IGamepadSystem>*)>;

    explicit GamepadProviderDirectX(SystemFactory factory = platform::input::CreateGamepadSystem);
    ~GamepadProviderDirectX() override;

    std::string GetName() override { return "DirectX"; }
    bool Init() override;
    void Kill() override;
    void Update() override {}

    // The gamepad layer the pads open their devices on; null before Init and after Kill.
    platform::input::IGamepadSystem* GetSystem() const { return system.get(); }

private:
    SystemFactory factory;
    std::unique_ptr<platform::input::IGamepadSystem> system;
};
