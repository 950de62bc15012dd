// The kit's log line sink.
#include "platform/render/RenderLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace platform::render {

namespace {

void WriteToStderr(const char* line) { std::fprintf(stderr, "%s\n", line); }

// Never null: SetRenderLogHook stores the stderr writer in place of a null hook, so RenderLog
// calls it unchecked.
std::atomic<RenderLogHook> g_hook{&WriteToStderr};

}  // namespace

void SetRenderLogHook(RenderLogHook hook) { g_hook.store(hook ? hook : &WriteToStderr); }

void RenderLog(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 characters is cut off; the line stays null-terminated.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    g_hook.load()(line);
}

}  // namespace platform::render
