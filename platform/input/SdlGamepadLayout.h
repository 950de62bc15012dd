// How SDL's view of a pad maps onto the extended joystick layout: the state of every control as
// (offset, value) pairs, and the controls a device has.
#pragma once

#include "platform/input/GamepadTypes.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_joystick.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace platform::input {

using PadControlState = std::vector<std::pair<uint32_t, uint32_t>>;

// The current value of every control, in a fixed order.
PadControlState ReadControllerState(SDL_GameController* controller);
PadControlState ReadJoystickState(SDL_Joystick* joystick);

// The controls of the device, by offset.
std::vector<PadObjectInfo> ControllerObjects(SDL_GameController* controller);
std::vector<PadObjectInfo> JoystickObjects(SDL_Joystick* joystick);

// An SDL hat position as hundredths of a degree clockwise from up; kPadHatCentred when it rests.
uint32_t HatHundredths(uint8_t sdlHat);

}  // namespace platform::input
