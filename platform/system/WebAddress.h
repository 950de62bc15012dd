// Which addresses the game may hand to the desktop to open: web pages only. Anything else (local
// files, programs, other schemes) could let a server's text start something on the player's machine.
#pragma once

#include <string_view>

namespace platform {

// True for an "http://" or "https://" address (scheme in any letter case) with a host part and no
// control characters.
bool IsWebAddress(std::string_view address);

}  // namespace platform
