// The common part of every gamepad: signals, sticks and the arcade directions.
#include "engine/input/Gamepad.h"

#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/input/ArcadeInputComponent.h"
#include "engine/input/KeyTranslation.h"

#include <boost/bind/bind.hpp>

#include <cmath>

namespace {

struct DirectionStep {
    int direction;
    bool pressed;
};

struct DirectionRow {
    int degrees;
    DirectionStep steps[4];
};

using A = ArcadeInputComponent;

// The order of the calls matters to listeners: what is pressed comes first.
constexpr DirectionRow kDirectionRows[] = {
    {0, {{A::kUp, true}, {A::kDown, false}, {A::kLeft, false}, {A::kRight, false}}},
    {45, {{A::kUp, true}, {A::kRight, true}, {A::kDown, false}, {A::kLeft, false}}},
    {90, {{A::kRight, true}, {A::kDown, false}, {A::kLeft, false}, {A::kUp, false}}},
    {135, {{A::kDown, true}, {A::kRight, true}, {A::kUp, false}, {A::kLeft, false}}},
    {180, {{A::kDown, true}, {A::kUp, false}, {A::kLeft, false}, {A::kRight, false}}},
    {225, {{A::kLeft, true}, {A::kDown, true}, {A::kUp, false}, {A::kRight, false}}},
    {270, {{A::kLeft, true}, {A::kUp, false}, {A::kRight, false}, {A::kDown, false}}},
    {315, {{A::kLeft, true}, {A::kUp, true}, {A::kDown, false}, {A::kRight, false}}},
    {-45, {{A::kLeft, true}, {A::kUp, true}, {A::kDown, false}, {A::kRight, false}}},
};

constexpr float kRadiansToDegrees = 57.29579f;

}  // namespace

Gamepad::Gamepad()
{
    for (int i = 0; i < kButtonCount; ++i)
        buttonKeys[i] = kEngineKeyGamepadButton0 + static_cast<uint32_t>(i);
}

Gamepad::~Gamepad()
{
    LogMessage("Removing gamepad %s", name.c_str());
}

void Gamepad::ConnectToArcadeComponent(ArcadeInputComponent* component, bool connectButtons, bool connectDirections)
{
    using boost::placeholders::_1;
    if (arcadeComponent) {
        LogMessage("Gamepad %s disconnecting itself from old arcade component so we can connect to the new one",
                   name.c_str());
        arcadeDeleteConnection.disconnect();
        arcadeComponent = nullptr;
    }
    if (connectButtons)
        buttonSignal.connect(boost::bind(&ArcadeInputComponent::OnRawKeyboard, component, _1));
    if (connectDirections) {
        arcadeComponent = component;
        arcadeDeleteConnection = component->GetFunction("OnDelete")->sig_function.connect(
            boost::bind(&Gamepad::OnArcadeComponentDeleted, this, _1));
    }
}

void Gamepad::OnArcadeComponentDeleted(VariantList*)
{
    arcadeComponent = nullptr;
}

void Gamepad::SendButton(bool pressed, int index)
{
    if (index < 0 || index >= kButtonCount)
        return;
    VariantList event = VariantListFromThree(VariantFromUint32(buttonKeys[index]), VariantFromUint32(pressed ? 1 : 0),
                                             VariantFromUint32(static_cast<uint32_t>(padId)));
    buttonSignal(&event);
}

void Gamepad::SetAxis(int index, float value)
{
    if (index >= 0 && index < kAxisCount)
        axes[index] = value;
}

float Gamepad::GetAxis(int index) const
{
    return index >= 0 && index < kAxisCount ? axes[index] : 0.0f;
}

uint32_t Gamepad::GetButtonKey(int index) const
{
    return index >= 0 && index < kButtonCount ? buttonKeys[index] : 0;
}

void Gamepad::SetRightStickAxes(int xAxis, int yAxis)
{
    if (xAxis < 0 || xAxis >= kAxisCount || yAxis < 0 || yAxis >= kAxisCount)
        return;
    rightStickXAxis = xAxis;
    rightStickYAxis = yAxis;
}

void Gamepad::SendHatDirection(int, int degrees)
{
    if (!arcadeComponent)
        return;
    if (degrees == -1)
        ReleaseArcadeDirections();
    else
        SendArcadeDirection(degrees);
}

void Gamepad::SendArcadeDirection(int degrees)
{
    if (!arcadeComponent)
        return;
    for (const DirectionRow& row : kDirectionRows) {
        if (row.degrees != degrees)
            continue;
        for (const DirectionStep& step : row.steps)
            arcadeComponent->SetDirectionKey(step.direction, step.pressed, true);
        return;
    }
    LogMessage("Unhandled direction ( %d), you should preprocess to be one we accept before sending here", degrees);
}

void Gamepad::ReleaseArcadeDirections()
{
    if (!arcadeComponent)
        return;
    for (int direction : {A::kDown, A::kLeft, A::kRight, A::kUp})
        arcadeComponent->SetDirectionKey(direction, false, true);
}

void Gamepad::Update()
{
    const CL_Vec2<float> left{axes[0], axes[1]};
    if (left.x != lastLeftStick.x || left.y != lastLeftStick.y) {
        VariantList event = VariantListFromThree(VariantFromVector2(left), VariantFromInt32(padId), VariantFromInt32(0));
        leftStickSignal(&event);
        lastLeftStick = left;
        if (arcadeComponent) {
            if (std::sqrt(left.x * left.x + left.y * left.y) > kStickThreshold) {
                const int r = static_cast<int>(std::atan2(left.y, left.x) * kRadiansToDegrees + 180.0f);
                const int bucket = (((r - 22) % 360) + 360) % 360 / 45;
                SendArcadeDirection(bucket * 45 - 45);
                directionsReleased = false;
            } else if (!directionsReleased) {
                ReleaseArcadeDirections();
                directionsReleased = true;
            }
        }
    }
    const CL_Vec2<float> right{axes[rightStickXAxis], axes[rightStickYAxis]};
    if (right.x != lastRightStick.x || right.y != lastRightStick.y) {
        VariantList event = VariantListFromThree(VariantFromVector2(right), VariantFromInt32(padId), VariantFromInt32(1));
        rightStickSignal(&event);
        lastRightStick = right;
    }
}
