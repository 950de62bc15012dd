// SDL's gamepad subsystems and the list of attached devices.
#include "platform/input/SdlGamepadContext.h"

#include <SDL2/SDL.h>

#include <map>

namespace platform::input {

namespace {

// Starts and stops SDL's joystick and game-controller subsystems with a context's lifetime, and
// lists the attached devices under ids built from GUID, path and rank. The list is built afresh on
// each call, and its device indexes hold only until SDL next updates its devices.
constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

std::string KindOf(int deviceIndex)
{
    // Room for 32 hex digits and the terminator.
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof(guid));
    const char* path = SDL_JoystickPathForIndex(deviceIndex);
    return std::string(guid) + "|" + (path ? path : "");
}

std::string TextOr(const char* text, const char* fallback)
{
    return text ? text : fallback;
}

}  // namespace

std::shared_ptr<SdlGamepadContext> SdlGamepadContext::Start()
{
    if (SDL_InitSubSystem(kSubsystems) != 0)
        return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<SdlGamepadContext>(new SdlGamepadContext);
}

SdlGamepadContext::~SdlGamepadContext()
{
    SDL_QuitSubSystem(kSubsystems);
}

void SdlGamepadContext::Refresh()
{
    SDL_JoystickUpdate();
}

std::vector<SdlGamepadContext::Attached> SdlGamepadContext::List() const
{
    std::vector<Attached> attached;
    std::map<std::string, int> ranks;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        Attached device;
        device.deviceIndex = i;
        device.kind = KindOf(i);
        // The rank starts at 0 for each kind, so two pads with the same GUID and no path get ids
        // ending in ||0 and ||1.
        device.instanceId = device.kind + "|" + std::to_string(ranks[device.kind]++);
        device.isController = SDL_IsGameController(i) == SDL_TRUE;
        device.name = TextOr(SDL_JoystickNameForIndex(i), "Joystick");
        device.productName = device.isController ? TextOr(SDL_GameControllerNameForIndex(i), device.name.c_str())
                                                 : device.name;
        attached.push_back(device);
    }
    return attached;
}

}  // namespace platform::input
