// Finds pads of one kind and creates one Gamepad for each, handing them to the manager that owns
// the provider. Connections made to a provider's handlers end when it is destroyed.
#pragma once

#include <boost/signals2/trackable.hpp>

#include <string>

class GamepadManager;

class GamepadProvider : public boost::signals2::trackable {
public:
    GamepadProvider() = default;
    virtual ~GamepadProvider() = default;
    GamepadProvider(const GamepadProvider&) = delete;
    GamepadProvider& operator=(const GamepadProvider&) = delete;

    virtual std::string GetName() = 0;
    virtual bool Init() = 0;
    virtual void Kill() = 0;
    virtual void Update() = 0;

    // Set by the manager before Init: where found pads go.
    void SetManager(GamepadManager* manager) { m_manager = manager; }

protected:
    GamepadManager* m_manager = nullptr;
};
