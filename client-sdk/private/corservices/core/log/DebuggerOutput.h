// The platform's debugger output channel. Linux has no channel of that kind; the standard error stream, which
// debuggers and terminals show, takes its place.
#pragma once

namespace corservices {

void writeDebuggerOutput(const char* text);

}  // namespace corservices
