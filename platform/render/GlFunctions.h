// The OpenGL 3.3 core functions the OpenGL backend calls, looked up once through the context's
// function loader (no link-time GL symbols, so the same code runs over SDL's context or EGL's).
#pragma once

#include <GL/glcorearb.h>

namespace platform::render {

// Keeps one table of GL entry points, each row pairing a pointer type with a GL name that lacks
// its "gl" prefix. The table is expanded twice with different macros: here to declare the pointers
// as members of GlFunctions, and in Load to fill them in, so a new row gains both its member and
// its lookup. The pointers start null and may be called only once Load has returned true. Callers
// then write gl.Clear(...) as though it were a method, and the call goes through the pointer to
// the context's function.
#define BRAMBLIA_GL_FUNCTIONS(X)                                                                                     \
    X(PFNGLGETSTRINGPROC, GetString)                                                                                 \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                             \
    X(PFNGLGETERRORPROC, GetError)                                                                                   \
    X(PFNGLENABLEPROC, Enable)                                                                                       \
    X(PFNGLDISABLEPROC, Disable)                                                                                     \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                                   \
    X(PFNGLSCISSORPROC, Scissor)                                                                                     \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                               \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                                                                           \
    X(PFNGLCLEARPROC, Clear)                                                                                         \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                                                 \
    X(PFNGLSTENCILMASKPROC, StencilMask)                                                                             \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                                                                             \
    X(PFNGLSTENCILOPPROC, StencilOp)                                                                                 \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                                 \
    X(PFNGLBLENDEQUATIONPROC, BlendEquation)                                                                         \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                             \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                               \
    X(PFNGLFLUSHPROC, Flush)                                                                                         \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                             \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                             \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                         \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                               \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                         \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                         \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                                                                             \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                                                                       \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                                                                             \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                                                                 \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                                     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                               \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                                     \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                                     \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                           \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                                       \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                                                     \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                                   \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                             \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                                   \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                           \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                           \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                         \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                             \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                                   \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                         \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                             \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                           \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                         \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                               \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                                 \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                                 \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                               \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                                   \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                                     \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                               \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                                     \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                               \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                         \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                               \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                               \
    X(PFNGLMAPBUFFERRANGEPROC, MapBufferRange)                                                                       \
    X(PFNGLUNMAPBUFFERPROC, UnmapBuffer)                                                                             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                             \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                     \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                               \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)

// GlPrograms and GlStreamBuffer hold a reference to this struct, not a copy, and call through it
// in their destructors, so it has to outlive them and stay at the same address. GlBackend gets
// this by declaring m_gl ahead of both, since members are destroyed in reverse order. When Load
// fails the struct is left partly filled: with a context that lacks glFlush, a new object has the
// pointers from GetString to ReadPixels set, while Flush and those after it, from GenTextures on,
// are null. After false, no pointer should be relied on. A const GlFunctions can still make calls,
// because only the pointers are const.
struct GlFunctions {
// Turns one row into a member: X(PFNGLCLEARPROC, Clear) becomes "PFNGLCLEARPROC Clear = nullptr;".
// Load's macro turns the same row into a lookup of "glClear", cast to that type and stored in
// Clear. The name therefore has to be GL's own spelling, capitals included, or the lookup asks for
// a function that does not exist. The type has to belong to the same function: the loader returns
// void* and the cast accepts whatever type the row gives, so the compiler cannot notice a mismatch
// in Load, and calls would pass their arguments by the wrong signature.
#define BRAMBLIA_GL_MEMBER(type, name) type name = nullptr;
    // No semicolon follows because each expanded row brings its own. The names land in the
    // struct's scope, which is why Load can assign them and DropErrors can call GetError
    // unqualified; a row may not be called Load or DropErrors for the same reason. Rows are looked
    // up in table order, so the name in Load's log line is the earliest missing row and later ones
    // may be missing too. Each row is also a requirement: adding a function that GL 3.3 core does
    // not promise would make Load refuse contexts that otherwise suffice. In the table, every row
    // but the last needs its trailing backslash.
    BRAMBLIA_GL_FUNCTIONS(BRAMBLIA_GL_MEMBER)
#undef BRAMBLIA_GL_MEMBER

    // Looks every function up ("gl" + name); false, with a log line naming the first one
    // missing, when the context lacks any.
    bool Load(void* (*getProcAddress)(const char* name));
    // Clears the error flags that earlier calls (perhaps another user of the context) left.
    void DropErrors() const;
};

}  // namespace platform::render
