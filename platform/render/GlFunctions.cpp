// Looking up the OpenGL backend's functions.
#include "platform/render/GlFunctions.h"

#include "platform/render/RenderLog.h"

namespace platform::render {

namespace {

// GL keeps one error flag per kind; more than this many are never pending.
constexpr int kMostPendingErrors = 16;

}  // namespace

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

void GlFunctions::DropErrors() const
{
    for (int i = 0; i < kMostPendingErrors && GetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace platform::render
