// Headless GL contexts through EGL.
#include "platform/render/EglContext.h"

#include "platform/render/RenderLog.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace platform::render {

namespace {

// Opens an OpenGL 3.3 core context that has no surface and tracks whether it is current. Create
// takes the process-wide display, checks its extensions, makes the context and confirms that it is
// current before handing it out; a step that fails ends in null. The display is kept for the whole
// process, while each EglContext owns and destroys just its context.
bool HasExtension(const char* list, const char* name)
{
    if (!list)
        return false;
    const size_t length = std::strlen(name);
    // A plain substring hit is not enough: a name can be the beginning of a longer one, so a hit
    // counts only between spaces or the ends of the list. Otherwise the search goes on behind it.
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + length, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}

// The surfaceless display, initialised once for the process: EGL counts no references, so
// terminating it while another context lives would pull that context away.
EGLDisplay SurfacelessDisplay()
{
    // A failure is kept as well: later calls get EGL_NO_DISPLAY without another attempt or log
    // line.
    static const EGLDisplay display = [] {
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            RenderLog("EGL: the surfaceless platform is not available");
            return EGL_NO_DISPLAY;
        }
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            RenderLog("EGL: no eglGetPlatformDisplayEXT");
            return EGL_NO_DISPLAY;
        }
        EGLDisplay found = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (found == EGL_NO_DISPLAY || !eglInitialize(found, &major, &minor)) {
            RenderLog("EGL: the surfaceless display does not start (error 0x%x)", eglGetError());
            return EGL_NO_DISPLAY;
        }
        return found;
    }();
    return display;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::Create()
{
    const EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    // The first extension lets a context be current without surfaces, the second lets it be
    // created without an EGLConfig.
    if (!HasExtension(extensions, "EGL_KHR_surfaceless_context") ||
        !HasExtension(extensions, "EGL_KHR_no_config_context")) {
        RenderLog("EGL: the display cannot make contexts without a surface");
        return nullptr;
    }
    // Must precede eglCreateContext, which makes a context for the bound API; EGL's default is
    // OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        RenderLog("EGL: desktop OpenGL is not available");
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        RenderLog("EGL: no OpenGL 3.3 core context (error 0x%x)", eglGetError());
        return nullptr;
    }
    // From here the object owns the context, so the early return below destroys it.
    std::unique_ptr<EglContext> result(new EglContext(display, context));
    result->MakeCurrent();
    // MakeCurrent reports nothing, so success is read back from EGL.
    if (eglGetCurrentContext() != context) {
        RenderLog("EGL: the context cannot be made current (error 0x%x)", eglGetError());
        return nullptr;
    }
    return result;
}

EglContext::~EglContext()
{
    // EGL puts off destroying a context while it is current, so it is released first.
    if (eglGetCurrentContext() == m_context)
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
}

void EglContext::MakeCurrent() const
{
    if (eglGetCurrentContext() != m_context)
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
}

void* EglContext::GetProcAddress(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

}  // namespace platform::render
