// The chat's keys; see ChatKeys.h.
#include "source/hud/ChatKeys.h"

#include "platform/window/KeyboardLayout.h"

#include <algorithm>
#include <iterator>

namespace {

// Both tests search one list of starter characters, so a key and the character it types get the
// same answer.
constexpr uint32_t kChatStarters[] = {13, '/', ':', ';', '>', '`'};

}  // namespace

bool IsChatStarter(uint32_t character)
{
    return std::find(std::begin(kChatStarters), std::end(kChatStarters), character) != std::end(kChatStarters);
}

bool IsChatKey(uint32_t virtualKey)
{
    platform::window::KeyModifiers shifted;
    shifted.shift = true;
    // The key is tried with and without Shift: on a US layout ";" needs none while ":" does.
    return IsChatStarter(platform::window::UsLayoutCharacter(virtualKey, {})) ||
           IsChatStarter(platform::window::UsLayoutCharacter(virtualKey, shifted));
}
