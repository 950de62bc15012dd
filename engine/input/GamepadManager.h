// Owns the gamepad providers and the pads they found, numbers the pads (a pad's id is its index)
// and updates everything once per application update: providers first, then pads. The program has
// one, GetGamepadManager(); destruction kills and destroys the providers, then the pads.
#pragma once

#include <list>
#include <memory>
#include <vector>

class Gamepad;
class GamepadProvider;

class GamepadManager {
public:
    GamepadManager();
    ~GamepadManager();
    GamepadManager(const GamepadManager&) = delete;
    GamepadManager& operator=(const GamepadManager&) = delete;

    // Takes the provider and starts it; null (the provider destroyed) when it does not start.
    GamepadProvider* AddProvider(GamepadProvider* provider);
    // Takes the pad and starts it; a pad that does not start is destroyed.
    void AddGamepad(Gamepad* pad);
    // Null for an index outside the list.
    Gamepad* GetGamepad(int index);
    void Update();

private:
    std::list<std::unique_ptr<GamepadProvider>> providers;
    std::vector<std::unique_ptr<Gamepad>> pads;
};

GamepadManager* GetGamepadManager();
