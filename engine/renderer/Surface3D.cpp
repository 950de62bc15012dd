// The lit sphere of a 3-D surface: a 13 x 13 grid of latitude and longitude steps.
#include "engine/renderer/Surface3D.h"

#include "engine/renderer/RenderGlue.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace render = platform::render;

namespace {

// Draws one animation frame as a textured, lit ball. Both blit entry points end in DrawSphere,
// which reserves transient buffers, has PrepareDraw flush, bind and set the uniforms, then builds
// the grid on the stack, copies it over and submits it. The vertex and index code share one
// numbering: row j, column k is vertex 13 * j + k.
struct LitVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
// Vertices are copied as raw bytes, so the eight floats must stay unpadded and match the
// LitTextured layout.
static_assert(sizeof(LitVertex) == 32);

constexpr int kSteps = Surface3D::kSphereSteps;
constexpr int kRings = kSteps - 1;
constexpr float kRadiusPerScale = 32.0f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Triangles between ring l and l + 1: the poles' rings have one per segment, the others two.
void FillSphereIndices(uint16_t* indices)
{
    int n = 0;
    for (int ring = 0; ring < kRings; ++ring) {
        for (int segment = 0; segment < kRings; ++segment) {
            const uint16_t p = static_cast<uint16_t>(kSteps * ring + segment);
            const uint16_t q = static_cast<uint16_t>(p + kSteps);
            // In ring 0 the whole row of p is the pole, so p and p + 1 coincide and this triangle
            // would have no area; the last ring drops the other triangle for the same reason. That
            // leaves 2 * 11 * 12 * 3 = 792 indices, which must equal kSphereIndexCount.
            if (ring > 0) {
                indices[n++] = p;
                indices[n++] = q;
                indices[n++] = static_cast<uint16_t>(p + 1);
            }
            if (ring < kRings - 1) {
                indices[n++] = static_cast<uint16_t>(p + 1);
                indices[n++] = q;
                indices[n++] = static_cast<uint16_t>(q + 1);
            }
        }
    }
}

}  // namespace

void Surface3D::BlitAnim(float x, float y, int32_t frameX, int32_t frameY, uint32_t color, float rotation,
                         CL_Vec2<float>)
{
    DrawSphere(x, y, frameX, frameY, color, rotation, {1.0f, 1.0f});
}

void Surface3D::BlitScaledAnim(float x, float y, int32_t frameX, int32_t frameY, CL_Vec2<float> scale, uint32_t,
                               uint32_t color, float rotation, CL_Vec2<float>, bool, bool, RenderBatcher*, int32_t)
{
    if (scale.x == 0.0f && scale.y == 0.0f)
        return;
    DrawSphere(x, y, frameX, frameY, color, rotation, scale);
}

void Surface3D::DrawSphere(float centreX, float centreY, int32_t frameX, int32_t frameY, uint32_t color,
                           float rotation, CL_Vec2<float> scale)
{
    render::RenderKit& kit = GetRenderKit();
    render::TransientVertexBuffer vertexBuffer;
    render::TransientIndexBuffer indexBuffer;
    // Reserved before PrepareDraw, so a failed allocation skips the draw before any render state
    // is touched.
    if (!kit.AllocTransientVertexBuffer(vertexBuffer, kSteps * kSteps, GetVertexLayout(VertexFormat::LitTextured)) ||
        !kit.AllocTransientIndexBuffer(indexBuffer, kSphereIndexCount))
        return;

    // Turned about its own centre: a turn about the screen's origin would carry the sphere away
    // from where it is drawn.
    const uint64_t bits = PrepareDraw(rotation, {centreX, centreY}, color);
    kit.SetState(bits | kStateSurfaceList);

    const float radius = scale.x * kRadiusPerScale;
    const CL_Rect<float> t = GetTexCoords(GetFrameRect(frameX, frameY));

    LitVertex vertices[kSteps * kSteps];
    for (int j = 0; j < kSteps; ++j) {
        const float latitude = (90.0f - 15.0f * static_cast<float>(j)) * kDegrees;
        // Column 12 repeats the positions of column 0 at 360 degrees but carries the frame's right
        // edge, so the texture does not run backwards across the seam.
        for (int k = 0; k < kSteps; ++k) {
            const float longitude = 30.0f * static_cast<float>(k) * kDegrees;
            const float nx = std::cos(latitude) * std::cos(longitude);
            const float ny = std::sin(latitude);
            const float nz = std::cos(latitude) * std::sin(longitude);
            const float s = static_cast<float>(k) / float(kRings);
            const float r = static_cast<float>(j) / float(kRings);
            // z stays 0, so depth shows only in the normals; the near and far halves cover the
            // same disc with opposite winding.
            vertices[kSteps * j + k] = {centreX + radius * nx, centreY + radius * ny, 0.0f, nx, ny, nz,
                                        t.left + s * (t.right - t.left), t.top + r * (t.bottom - t.top)};
        }
    }
    std::memcpy(vertexBuffer.data, vertices, sizeof(vertices));
    FillSphereIndices(indexBuffer.data);
    kit.SetVertexBuffer(vertexBuffer, 0, kSteps * kSteps);
    kit.SetIndexBuffer(indexBuffer, 0, kSphereIndexCount);
    SubmitWithProgram(ShaderProgram::NormalTexture);
}
