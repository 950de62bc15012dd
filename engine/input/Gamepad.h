// One gamepad: its axes and buttons, signals fired when a button changes or a stick moves, and
// optionally an arcade input component it drives: buttons become raw key events of the component
// (engine key codes 500036 + n by default), the left stick and the hats press and release the
// component's four direction keys. Connections made to a pad's handlers end when it is destroyed.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/signals2/trackable.hpp>

#include <cstdint>
#include <string>

class ArcadeInputComponent;
class GamepadProvider;
class VariantList;

class Gamepad : public boost::signals2::trackable {
public:
    using Signal = boost::signals2::signal<void(VariantList*)>;

    static constexpr int kAxisCount = 32;
    static constexpr int kButtonCount = 16;
    // The left stick presses a direction once it is pushed further than this from the centre.
    static constexpr float kStickThreshold = 0.3f;

    Gamepad();
    virtual ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    virtual const std::string& GetName() const { return name; }
    virtual bool Init() = 0;
    virtual void Kill() = 0;
    // Fires the stick signals for sticks that moved and drives the component's directions.
    virtual void Update();

    // Connects the pad to a component: its buttons (tracked by the component), and its directions
    // (until the component is deleted). A pad drives one component at a time.
    void ConnectToArcadeComponent(ArcadeInputComponent* component, bool connectButtons, bool connectDirections);
    // Fires the button event (key code of the slot, state, pad id); slots past the last are ignored.
    void SendButton(bool pressed, int index);
    void SetAxis(int index, float value);
    void SetRightStickAxes(int xAxis, int yAxis);
    // -1 degrees releases the directions; the hat number is not used.
    void SendHatDirection(int hat, int degrees);
    // 0 up, 45 up-right, ... 315 (or -45) up-left; any other value is logged and ignored.
    void SendArcadeDirection(int degrees);
    void ReleaseArcadeDirections();

    float GetAxis(int index) const;
    uint32_t GetButtonKey(int index) const;
    int GetRightStickXAxis() const { return rightStickXAxis; }
    int GetRightStickYAxis() const { return rightStickYAxis; }
    ArcadeInputComponent* GetArcadeComponent() const { return arcadeComponent; }
    GamepadProvider* GetProvider() const { return provider; }
    void SetProvider(GamepadProvider* owner) { provider = owner; }
    int GetID() const { return padId; }
    void SetID(int id) { padId = id; }

    // Button events: (key code, 1 pressed or 0 released, pad id), all unsigned.
    Signal buttonSignal;
    // Stick events: (stick as (x, y), pad id, 0 left or 1 right).
    Signal leftStickSignal;
    Signal rightStickSignal;

protected:
    void OnArcadeComponentDeleted(VariantList* list);

    bool directionsReleased = false;
    std::string name = "Unknown";
    GamepadProvider* provider = nullptr;
    float axes[kAxisCount] = {};
    uint32_t buttonKeys[kButtonCount];
    int axisCount = 0;
    int buttonCount = 0;
    int rightStickXAxis = 7;
    int rightStickYAxis = 2;
    CL_Vec2<float> lastLeftStick{0.0f, 0.0f};
    CL_Vec2<float> lastRightStick{0.0f, 0.0f};
    int padId = 0;
    ArcadeInputComponent* arcadeComponent = nullptr;
    boost::signals2::connection arcadeDeleteConnection;
};
