// The library's last resort: a state it cannot continue from (a missing host slot, memory the host refused where
// no caller could handle it, a failed check with no callback). Writes one line to the standard error stream and
// ends the process abnormally.
#pragma once

namespace corservices {

[[noreturn]] void fatalError(const char* text);

}  // namespace corservices
