// The translation of SDL pads into the extended joystick layout.
#include "platform/input/SdlGamepadLayout.h"

#include <algorithm>
#include <string>

namespace platform::input {

namespace {

// Turns SDL readings into (offset, value) pairs and lists the controls a pad has. The tables tie
// SDL axes, buttons and hat positions to offsets and angles, and small helpers rescale the raw
// values. ReadControllerState and ReadJoystickState build their pairs in a fixed order, which lets
// a caller compare two readings of one pad index by index. ControllerObjects and JoystickObjects
// name controls by the same offsets, so a listed control can be matched to its value.
struct ControllerAxis {
    SDL_GameControllerAxis axis;
    // A trigger reads 0..32767 rather than -32768..32767.
    bool trigger;
    uint32_t offsets[2];
    int offsetCount;
};

// The right stick fills two offsets per axis, so six SDL axes yield eight values, one for each
// entry of kJoystickAxisOffsets.
constexpr ControllerAxis kControllerAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, false, {kPadOffsetX}, 1},
    {SDL_CONTROLLER_AXIS_LEFTY, false, {kPadOffsetY}, 1},
    {SDL_CONTROLLER_AXIS_RIGHTX, false, {kPadOffsetRx, kPadOffsetRz}, 2},
    {SDL_CONTROLLER_AXIS_RIGHTY, false, {kPadOffsetRy, kPadOffsetZ}, 2},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, true, {kPadOffsetSlider0}, 1},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true, {kPadOffsetSlider1}, 1},
};

// Controller buttons in the button order pads of this layout report them.
constexpr SDL_GameControllerButton kControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,           SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,        SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,  SDL_CONTROLLER_BUTTON_GUIDE,      SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,     SDL_CONTROLLER_BUTTON_PADDLE2,    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,     SDL_CONTROLLER_BUTTON_TOUCHPAD,
};

// A plain joystick's axes, in SDL's order.
constexpr uint32_t kJoystickAxisOffsets[] = {
    kPadOffsetX, kPadOffsetY, kPadOffsetZ, kPadOffsetRx, kPadOffsetRy, kPadOffsetRz, kPadOffsetSlider0, kPadOffsetSlider1,
};

struct HatAngle {
    uint8_t sdlHat;
    uint32_t hundredths;
};

// SDL's diagonals are the OR of two directions, so right and up together match SDL_HAT_RIGHTUP and
// give 4500.
constexpr HatAngle kHatAngles[] = {
    {SDL_HAT_UP, 0},         {SDL_HAT_RIGHTUP, 4500},  {SDL_HAT_RIGHT, 9000},  {SDL_HAT_RIGHTDOWN, 13500},
    {SDL_HAT_DOWN, 18000},   {SDL_HAT_LEFTDOWN, 22500}, {SDL_HAT_LEFT, 27000},  {SDL_HAT_LEFTUP, 31500},
};

uint32_t StickValue(Sint16 value)
{
    // Widening before the addition avoids a signed 16-bit limit: -32768 becomes 0, 0 becomes 32768
    // and 32767 becomes 65535.
    return static_cast<uint32_t>(int32_t{value} + 32768);
}

uint32_t TriggerValue(Sint16 value)
{
    // Negative readings are clamped to 0 before the cast, which would otherwise wrap them to huge
    // values. A full pull of 32767 gives 65534.
    return static_cast<uint32_t>(std::max<int32_t>(value, 0)) * 2;
}

uint32_t ButtonValue(bool down)
{
    return down ? kPadButtonDown : 0;
}

// Builds an SDL hat mask from the four d-pad buttons, so controllers and joysticks share
// HatHundredths. Opposite directions held together, such as up and down, form a mask with no entry
// in kHatAngles and read as centred.
uint8_t DpadHat(SDL_GameController* controller)
{
    uint8_t hat = SDL_HAT_CENTERED;
    if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_UP))
        hat |= SDL_HAT_UP;
    if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
        hat |= SDL_HAT_RIGHT;
    if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN))
        hat |= SDL_HAT_DOWN;
    if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT))
        hat |= SDL_HAT_LEFT;
    return hat;
}

uint32_t ButtonOffset(int index)
{
    // Each button takes one offset, so button 3 lies at kPadOffsetButton0 + 3. JoystickObjects
    // subtracts the base again to number its names.
    return kPadOffsetButton0 + static_cast<uint32_t>(index);
}

}  // namespace

uint32_t HatHundredths(uint8_t sdlHat)
{
    for (const HatAngle& angle : kHatAngles) {
        if (angle.sdlHat == sdlHat)
            return angle.hundredths;
    }
    return kPadHatCentred;
}

PadControlState ReadControllerState(SDL_GameController* controller)
{
    PadControlState state;
    for (const ControllerAxis& axis : kControllerAxes) {
        const Sint16 raw = SDL_GameControllerGetAxis(controller, axis.axis);
        // One raw reading goes to every offset of the entry: a right stick Y of 0 is stored as
        // 32768 under both Ry and Z.
        for (int i = 0; i < axis.offsetCount; ++i)
            state.emplace_back(axis.offsets[i], axis.trigger ? TriggerValue(raw) : StickValue(raw));
    }
    state.emplace_back(kPadOffsetHat0, HatHundredths(DpadHat(controller)));
    // Every table button gets a pair, even one the pad lacks, so the positions in the result do
    // not depend on the model.
    for (int i = 0; i < static_cast<int>(std::size(kControllerButtons)); ++i)
        state.emplace_back(ButtonOffset(i), ButtonValue(SDL_GameControllerGetButton(controller, kControllerButtons[i])));
    return state;
}

PadControlState ReadJoystickState(SDL_Joystick* joystick)
{
    PadControlState state;
    // Counts are capped at what the layout holds: a joystick with 10 axes reports its first 8. The
    // hats and buttons below are capped likewise.
    const int axes = std::min<int>(SDL_JoystickNumAxes(joystick), std::size(kJoystickAxisOffsets));
    for (int i = 0; i < axes; ++i)
        state.emplace_back(kJoystickAxisOffsets[i], StickValue(SDL_JoystickGetAxis(joystick, i)));
    const int hats = std::min(SDL_JoystickNumHats(joystick), kPadHatCount);
    // Hats lie four offsets apart, so hat 2 is at kPadOffsetHat0 + 8.
    for (int i = 0; i < hats; ++i)
        state.emplace_back(kPadOffsetHat0 + 4u * static_cast<uint32_t>(i), HatHundredths(SDL_JoystickGetHat(joystick, i)));
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), kPadButtonCount);
    for (int i = 0; i < buttons; ++i)
        state.emplace_back(ButtonOffset(i), ButtonValue(SDL_JoystickGetButton(joystick, i) != 0));
    return state;
}

std::vector<PadObjectInfo> ControllerObjects(SDL_GameController* controller)
{
    std::vector<PadObjectInfo> objects;
    // All eight axes are listed without asking SDL, matching what ReadControllerState emits. The
    // number in the name is the offset divided by 4, so offset 8 is "Axis 2".
    for (uint32_t offset : kJoystickAxisOffsets)
        objects.push_back({offset, "Axis " + std::to_string(offset / 4)});
    for (int i = 0; i < static_cast<int>(std::size(kControllerButtons)); ++i) {
        // A missing button is left out but the index still advances, so later buttons keep the
        // offsets that ReadControllerState uses.
        if (SDL_GameControllerHasButton(controller, kControllerButtons[i]))
            objects.push_back({ButtonOffset(i), SDL_GameControllerGetStringForButton(kControllerButtons[i])});
    }
    return objects;
}

std::vector<PadObjectInfo> JoystickObjects(SDL_Joystick* joystick)
{
    std::vector<PadObjectInfo> objects;
    // The state is read for its offsets alone, which keeps this list under the same caps as the
    // readings. Hats lie between the axes and the buttons, match neither branch and are not
    // listed.
    for (const auto& [offset, value] : ReadJoystickState(joystick)) {
        if (offset >= kPadOffsetButton0)
            objects.push_back({offset, "Button " + std::to_string(offset - kPadOffsetButton0)});
        else if (offset < kPadOffsetHat0)
            objects.push_back({offset, "Axis " + std::to_string(offset / 4)});
    }
    return objects;
}

}  // namespace platform::input
