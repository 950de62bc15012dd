// Opens a web page in the player's browser. Only http and https addresses are opened: the game opens
// addresses that come from servers and dialogs, which must not start local files or programs.
#pragma once

#include "platform/system/IWebPageOpener.h"

#include <string>

// Hands the address to the desktop's opener and returns at once with what the desktop answered; a
// refused address or an opener that cannot be started is logged.
platform::WebOpenResult LaunchURL(const std::string& address);
