// SDL virtual joysticks for gamepad tests.
#include "tests/support/engine/VirtualGamepad.h"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace testsupport {

VirtualGamepad::VirtualGamepad(const std::string& name, Kind kind, int axes, int buttons, int hats)
    : m_name(name), m_kind(kind), m_axes(axes), m_buttons(buttons), m_hats(hats)
{
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
        throw std::runtime_error(std::string("SDL joystick support: ") + SDL_GetError());
    PlugIn();
}

VirtualGamepad::~VirtualGamepad()
{
    Unplug();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

void VirtualGamepad::PlugIn()
{
    if (m_joystick)
        return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = m_kind == Kind::kController ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    desc.naxes = static_cast<Uint16>(m_axes);
    desc.nbuttons = static_cast<Uint16>(m_buttons);
    desc.nhats = static_cast<Uint16>(m_hats);
    desc.name = m_name.c_str();
    m_deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (m_deviceIndex < 0)
        throw std::runtime_error(std::string("cannot attach a virtual pad: ") + SDL_GetError());
    m_joystick = SDL_JoystickOpen(m_deviceIndex);
    if (!m_joystick)
        throw std::runtime_error(std::string("cannot open the virtual pad: ") + SDL_GetError());
}

void VirtualGamepad::Unplug()
{
    if (!m_joystick)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
    SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
}

void VirtualGamepad::SetButton(int button, bool down)
{
    SDL_JoystickSetVirtualButton(m_joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualGamepad::SetAxis(int axis, int16_t value)
{
    SDL_JoystickSetVirtualAxis(m_joystick, axis, value);
}

void VirtualGamepad::SetHat(int hat, uint8_t value)
{
    SDL_JoystickSetVirtualHat(m_joystick, hat, value);
}

}  // namespace testsupport
