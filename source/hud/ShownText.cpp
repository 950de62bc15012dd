// The bound on a server's shown text; see ShownText.h.
#include "source/hud/ShownText.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"

bool BoundShownText(std::string* text, const char* where)
{
    if (text->size() <= kMaxShownTextBytes)
        return false;
    static ServerLogLimiter limiter("Long text cut");
    if (limiter.Allow(std::string_view(where), GetTick(TIMER_SYSTEM)))
        LogMessage("%s of %zu bytes cut to %zu: the rest is refused", where, text->size(), kMaxShownTextBytes);
    size_t cut = kMaxShownTextBytes;
    // UTF-8 continuation bytes are 10xxxxxx: the cut goes before the character they belong to.
    while (cut > 0 && (static_cast<unsigned char>((*text)[cut]) & 0xC0) == 0x80)
        --cut;
    text->resize(cut);
    return true;
}
