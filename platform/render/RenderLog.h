// The kit's own log line sink. The kit sits below the engine, so it cannot call the engine's log;
// the engine hands it a function instead. Until then (or after a null hook) lines go to stderr.
#pragma once

namespace platform::render {

// Receives one line of text without a line break.
using RenderLogHook = void (*)(const char* line);

void SetRenderLogHook(RenderLogHook hook);

void RenderLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform::render
