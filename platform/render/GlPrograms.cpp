// GLSL sources of the built-in programs, and building and selecting them.
#include "platform/render/GlPrograms.h"

#include "platform/render/RenderLog.h"

#include <string>

namespace platform::render {

namespace {

// Picture row 0 is the framebuffer's row 0, so y grows as GL's window y does; the picture comes
// out upright when read back, and GL's rule for pixel centres on an edge then matches the
// software rasteriser's top-left rule.
constexpr const char* kVertexStage = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_texture;
layout(location = 2) in vec4 a_color;
uniform vec2 u_pictureSize;
out vec4 v_texture;
out vec4 v_color;
void main()
{
    gl_Position = vec4(a_position / u_pictureSize * 2.0 - 1.0, 0.0, 1.0);
    v_texture = a_texture;
    v_color = a_color;
}
)";

// Build puts this text in front of each fragment body. GLSL wants #version ahead of everything but
// white space and comments, so the bodies must not carry their own. Brightness scales red, green
// and blue by u_brightness.x and leaves alpha alone.
constexpr const char* kFragmentPrelude = R"(#version 330 core
in vec4 v_texture;
in vec4 v_color;
uniform sampler2D s_texture;
uniform vec4 u_color;
uniform vec4 u_brightness;
uniform mat4 u_hsl;
uniform vec4 u_swapRB;
uniform vec4 u_visibleNormWidth;
out vec4 o_color;
// out[i] = sum over j of m[4i + j] * c[j]: the matrix's floats read row by row.
vec4 ApplyMatrix(vec4 c) { return c * u_hsl; }
vec4 Brightness() { return vec4(u_brightness.xxx, 1.0); }
)";

// The body of each program's fragment stage, in the order of BuiltinProgram.
constexpr const char* kFragmentBodies[kBuiltinProgramCount] = {
    // ColorFill
    "void main() { o_color = u_color; }\n",
    // ColoredTexture
    "void main() { o_color = ApplyMatrix(texture(s_texture, v_texture.xy) * u_color * Brightness()); }\n",
    // VertexColoredTexture
    "void main() { o_color = ApplyMatrix(texture(s_texture, v_texture.xy) * v_color); }\n",
    // NormalTexture: lit from the viewer; the side facing away is not drawn.
    R"(void main()
{
    float facing = v_texture.z;
    if (facing < 0.0)
        discard;
    float light = 0.35 + 0.65 * min(facing, 1.0);
    vec4 texel = texture(s_texture, v_texture.xy);
    o_color = ApplyMatrix(texel * u_color * vec4(light, light, light, 1.0) * Brightness());
}
)",
    // ColoredTextureAnzu
    R"(void main()
{
    vec4 texel = texture(s_texture, vec2(v_texture.x * u_visibleNormWidth.x, v_texture.y));
    if (u_swapRB.x != 0.0)
        texel = texel.bgra;
    o_color = ApplyMatrix(texel * u_color * Brightness());
}
)",
};

}  // namespace

// Entries that Build did not reach still hold 0 and are skipped. The context must be current here.
GlPrograms::~GlPrograms()
{
    for (const Linked& linked : m_programs) {
        if (linked.program != 0)
            m_gl.DeleteProgram(linked.program);
    }
}

// Returns a shader the caller has to delete, or 0 after logging. If CreateShader itself gives 0,
// the status query writes nothing, compiled stays GL_FALSE and the result is again 0.
GLuint GlPrograms::Compile(GLenum stage, const char* source) const
{
    const GLuint shader = m_gl.CreateShader(stage);
    m_gl.ShaderSource(shader, 1, &source, nullptr);
    m_gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    m_gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    char log[1024] = {};
    m_gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    RenderLog("OpenGL: a built-in shader does not compile: %s", log);
    m_gl.DeleteShader(shader);
    return 0;
}

// One vertex shader is compiled once and attached to every program. The first failure ends the
// loop, and programs linked before it stay in m_programs for the destructor. Meant to run once per
// object, as a second run would overwrite the names held there.
bool GlPrograms::Build()
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexStage);
    if (vertex == 0)
        return false;
    bool built = true;
    for (int i = 0; i < kBuiltinProgramCount && built; ++i) {
        const std::string source = std::string(kFragmentPrelude) + kFragmentBodies[i];
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, source.c_str());
        if (fragment == 0) {
            built = false;
            break;
        }
        // The name is stored before linking is checked, so the destructor also deletes a program
        // that failed to link.
        Linked& linked = m_programs[i];
        linked.program = m_gl.CreateProgram();
        m_gl.AttachShader(linked.program, vertex);
        m_gl.AttachShader(linked.program, fragment);
        m_gl.LinkProgram(linked.program);
        // Only marks the shader for deletion: GL keeps it while it is attached, so it goes when
        // the program does.
        m_gl.DeleteShader(fragment);
        GLint linkedOk = GL_FALSE;
        m_gl.GetProgramiv(linked.program, GL_LINK_STATUS, &linkedOk);
        if (linkedOk != GL_TRUE) {
            char log[1024] = {};
            m_gl.GetProgramInfoLog(linked.program, sizeof log, nullptr, log);
            RenderLog("OpenGL: built-in program %s does not link: %s", BuiltinProgramName(BuiltinProgram(i)), log);
            built = false;
            break;
        }
        // Locations are assigned by linking, so they can be asked for only from here on.
        linked.pictureSize = m_gl.GetUniformLocation(linked.program, "u_pictureSize");
        linked.color = m_gl.GetUniformLocation(linked.program, "u_color");
        linked.brightness = m_gl.GetUniformLocation(linked.program, "u_brightness");
        linked.colorMatrix = m_gl.GetUniformLocation(linked.program, "u_hsl");
        linked.swapRedBlue = m_gl.GetUniformLocation(linked.program, "u_swapRB");
        linked.visibleNormWidth = m_gl.GetUniformLocation(linked.program, "u_visibleNormWidth");
        // Uniform1i writes to the current program, hence UseProgram first. The program remembers
        // texture unit 0 for its sampler, so Use does not set it again.
        m_gl.UseProgram(linked.program);
        m_gl.Uniform1i(m_gl.GetUniformLocation(linked.program, "s_texture"), 0);
    }
    // Failures inside the loop break instead of returning, so that the shared vertex shader is
    // released on those paths too.
    m_gl.DeleteShader(vertex);
    return built;
}

// Sets every uniform on each call, because GL stores uniform values per program and those left
// from this program's previous use may be out of date. Needs a successful Build.
void GlPrograms::Use(BuiltinProgram program, const UniformValues& uniforms, float width, float height) const
{
    const Linked& linked = m_programs[static_cast<int>(program)];
    m_gl.UseProgram(linked.program);
    // Uniforms a program does not read have location -1, which GL ignores.
    m_gl.Uniform2f(linked.pictureSize, width, height);
    m_gl.Uniform4fv(linked.color, 1, uniforms.color);
    m_gl.Uniform4fv(linked.brightness, 1, uniforms.brightness);
    // Uploaded untransposed, floats 4 to 7 form column 1. In c * u_hsl, green is the dot product
    // of c with that column, which gives the row-by-row reading.
    m_gl.UniformMatrix4fv(linked.colorMatrix, 1, GL_FALSE, uniforms.colorMatrix);
    m_gl.Uniform4fv(linked.swapRedBlue, 1, uniforms.swapRedBlue);
    m_gl.Uniform4fv(linked.visibleNormWidth, 1, uniforms.visibleNormWidth);
}

}  // namespace platform::render
