// A gamepad that exists only inside SDL (SDL's virtual joysticks), so tests drive the real SDL
// gamepad backend: press buttons, move sticks and hats, pull the pad out and plug it in again.
// SDL sees new values once its joystick state is updated (the backend's Poll does that).
#pragma once

#include <cstdint>
#include <string>

struct _SDL_Joystick;

namespace testsupport {

class VirtualGamepad {
public:
    enum class Kind {
        kController,  // a pad with the standard controller layout (SDL's button and axis numbers)
        kJoystick,    // a plain joystick with the given numbers of controls
    };

    explicit VirtualGamepad(const std::string& name, Kind kind = Kind::kController, int axes = 6, int buttons = 21,
                            int hats = 0);
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    void SetButton(int button, bool down);
    void SetAxis(int axis, int16_t value);
    void SetHat(int hat, uint8_t value);

    void Unplug();
    void PlugIn();

private:
    std::string m_name;
    Kind m_kind;
    int m_axes;
    int m_buttons;
    int m_hats;
    _SDL_Joystick* m_joystick = nullptr;
    int m_deviceIndex = -1;
};

}  // namespace testsupport
