// The SDL clipboard.
#include "platform/window/SdlClipboard.h"

#include <SDL.h>

namespace platform::window {

// Moves text between std::string and SDL's clipboard, copying the buffer SDL allocates before
// giving it back with SDL_free.
std::string SdlClipboard::GetText() const
{
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::string result(text);
    SDL_free(text);
    return result;
}

void SdlClipboard::SetText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace platform::window
