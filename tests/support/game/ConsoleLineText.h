// How the HUD's console shows a line the client printed without a channel tag: as a system line,
// behind the system channel's grey "[S]" tag; and a line of the world's chat, behind its "[W]" tag.
#pragma once

#include <string>

namespace testsupport {

inline std::string SystemLine(const std::string& text) { return "`7[S] ``" + text; }
inline std::string WorldChatLine(const std::string& text) { return "`6[W]`` " + text; }

}  // namespace testsupport
