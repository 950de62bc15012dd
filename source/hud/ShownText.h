// The bound on a server's text shown in one piece: a console line, a talk bubble, a tile text or a
// persistent message. Each is filtered and laid out whole, some of them every frame, so a server's
// line of megabytes would hold the game thread for seconds; the part beyond the bound is refused.
#pragma once

#include <cstddef>
#include <string>

// A console line of 4,096 bytes wraps to some sixty lines of the console, more than it shows at
// once; a bubble or label of that size covers the screen.
inline constexpr size_t kMaxShownTextBytes = 4096;

// Cuts `*text` to at most kMaxShownTextBytes (before a character's first byte, so a multi-byte
// character is never split) with a rate-limited log line naming `where`; true when it was cut.
bool BoundShownText(std::string* text, const char* where);
