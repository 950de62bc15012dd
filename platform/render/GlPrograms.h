// The five built-in programs as GLSL programs of the OpenGL backend. They compute what the
// software rasteriser's routines compute (PixelPrograms.h), from the same uniforms; the vertices
// arrive in picture pixels, with the values each routine interpolates.
#pragma once

#include "platform/render/BuiltinProgram.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/UniformValues.h"

namespace platform::render {

class GlPrograms {
public:
    // Attribute locations of the vertex stage.
    static constexpr GLuint kPositionAttribute = 0;
    static constexpr GLuint kTextureAttribute = 1;
    static constexpr GLuint kColorAttribute = 2;

    explicit GlPrograms(const GlFunctions& gl) : m_gl(gl) {}
    ~GlPrograms();
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;

    // Compiles and links the five programs; false, with the compiler's log, when one fails.
    bool Build();
    // Makes `program` current with the draw's uniforms, for a picture of width x height.
    void Use(BuiltinProgram program, const UniformValues& uniforms, float width, float height) const;

private:
    struct Linked {
        GLuint program = 0;
        GLint pictureSize = -1;
        GLint color = -1;
        GLint brightness = -1;
        GLint colorMatrix = -1;
        GLint swapRedBlue = -1;
        GLint visibleNormWidth = -1;
    };

    GLuint Compile(GLenum stage, const char* source) const;

    const GlFunctions& m_gl;
    Linked m_programs[kBuiltinProgramCount];
};

}  // namespace platform::render
