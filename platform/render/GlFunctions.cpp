// Looking up the OpenGL backend's functions.
#include "platform/render/GlFunctions.h"

#include "platform/render/RenderLog.h"


namespace platform::render {

bool GlFunctions::Load(void* (*getProcAddress)(const char* name))
{
    if (!getProcAddress)
        return false;
#define BRAMBLIA_GL_LOAD(type, name)                                                                                 \
    name = reinterpret_cast<type>(getProcAddress("gl" #name));                                                      \
    if (!name) {                                                                                                     \
        RenderLog("OpenGL: the context has no gl%s", #name);                                                         \
        return false;                                                                                                \
    }
    BRAMBLIA_GL_FUNCTIONS(BRAMBLIA_GL_LOAD)
#undef BRAMBLIA_GL_LOAD
    return true;
}

}  // namespace platform::render
