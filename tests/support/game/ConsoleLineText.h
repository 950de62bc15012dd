// How the HUD's console shows a line the client printed without a channel tag: as a system line,
// behind the system channel's grey "[S]" tag.
#pragma once

#include <string>

namespace testsupport {

inline std::string SystemLine(const std::string& text) { return "`7[S] ``" + text; }

}  // namespace testsupport
