// A headless OpenGL 3.3 core context of the kit's own, through EGL's surfaceless platform: no
// display server, no window; the OpenGL backend draws into framebuffer objects. Used for tests,
// benchmarks and headless runs that ask for OpenGL.
#pragma once

#include <memory>

namespace platform::render {

class EglContext {
public:
    // A new context, current on the calling thread; null, with a log line, when EGL or the
    // surfaceless platform or GL 3.3 core is not available.
    static std::unique_ptr<EglContext> Create();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes the context current on the calling thread unless it already is.
    void MakeCurrent() const;
    // The loader for the context's GL functions.
    static void* GetProcAddress(const char* name);

private:
    EglContext(void* display, void* context) : m_display(display), m_context(context) {}

    void* m_display;
    void* m_context;
};

}  // namespace platform::render
