// The "loading" message shown while a world is being entered: a text whose dots type themselves
// out, on a dark box under "GUI". At most one is shown; a retired one fades out under the name
// "AboutToBeDeleted".
#pragma once

#include <string>

// Retires the message shown (if any) and shows `text`; nothing without a root or "GUI".
void ShowLoadingMessage(const std::string& text);
// Fades the message out over 600 ms and deletes it; nothing when none is shown.
void KillLoadingMessage();
