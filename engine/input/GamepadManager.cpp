// The gamepad manager.
#include "engine/input/GamepadManager.h"

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/GamepadProvider.h"

// Starts providers and pads, keeps those that started and drives them on each update. A provider
// learns its manager before it starts, because its start may already call back into AddGamepad
// with the pads it finds. Both add methods take ownership at once, so a failed start destroys the
// object on return.
GamepadManager::GamepadManager() = default;

GamepadManager::~GamepadManager()
{
    for (std::unique_ptr<GamepadProvider>& provider : providers) {
        provider->Kill();
        provider.reset();
    }
    providers.clear();
    pads.clear();
}

GamepadProvider* GamepadManager::AddProvider(GamepadProvider* provider)
{
    std::unique_ptr<GamepadProvider> owned(provider);
    owned->SetManager(this);
    if (!owned->Init()) {
        LogError("Unable to init gamepad provider %s, killing it", owned->GetName().c_str());
        return nullptr;
    }
    LogMessage("Gamepad provider %s initialized.", owned->GetName().c_str());
    providers.push_back(std::move(owned));
    // The raw pointer stays valid after the move, since the list now owns the same object.
    return provider;
}

void GamepadManager::AddGamepad(Gamepad* pad)
{
    std::unique_ptr<Gamepad> owned(pad);
    if (!owned->Init()) {
        LogMessage("Unable to add pad %s", owned->GetName().c_str());
        return;
    }
    // Numbered after a successful start and before the append, so the id equals the index and
    // failed pads leave no gaps.
    owned->SetID(static_cast<int>(pads.size()));
    LogMessage("Located gamepad %s", owned->GetName().c_str());
    pads.push_back(std::move(owned));
}

Gamepad* GamepadManager::GetGamepad(int index)
{
    if (index < 0 || index >= static_cast<int>(pads.size()))
        return nullptr;
    return pads[static_cast<size_t>(index)].get();
}

void GamepadManager::Update()
{
    for (std::unique_ptr<GamepadProvider>& provider : providers)
        provider->Update();
    for (std::unique_ptr<Gamepad>& pad : pads)
        pad->Update();
}

GamepadManager* GetGamepadManager()
{
    // Created on the first call and destroyed at program exit.
    static GamepadManager manager;
    return &manager;
}
