// The telemetry events a run could not send, kept in a file of the host's until the next start hands them back
// to the library.
#pragma once

#include <string>

namespace example {

// The text kept by the last run; empty when there is none.
std::string readKeptEvents(const std::string& path);
// Keeps `text` for the next start; an empty text removes what was kept. False when the file cannot be written.
bool keepEvents(const std::string& path, const std::string& text);

}  // namespace example
