/*
 * Loads the creature's part pictures and turns a Pose into a single blit through the background
 * host.
 */
#include "source/backgrounds/BramchParts.h"

#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/BackgroundHost.h"

namespace {

std::unique_ptr<SurfaceAnim> LoadBramchPart(const char* path, int32_t columns)
{
    // The surface is created even when the path does not resolve, so the part pointers are never
    // null.
    auto surface = std::make_unique<SurfaceAnim>();
    surface->SetBlendingMode(0);
    surface->SetSmoothing(true);
    const std::string resolved = GetBackgroundHost().ResolvePath(path);
    // A picture that cannot be read is logged by the surface and draws nothing, as a missing one.
    if (!resolved.empty())
        (void)surface->LoadFile(resolved, false);
    if (columns > 1)
        surface->SetupAnim(columns, 1);
    return surface;
}

}  // namespace

BramchParts::BramchParts()
    : m_body(LoadBramchPart("game/bramch_b.hxtex", 1)),
      m_heads(LoadBramchPart("game/bramch_h.hxtex", 2)),
      m_legs(LoadBramchPart("game/bramch_l.hxtex", 2)),
      m_arms(LoadBramchPart("game/bramch_a.hxtex", 4))
{
}

// Defined here because the header only forward-declares SurfaceAnim, and unique_ptr needs the
// complete type to delete it.
BramchParts::~BramchParts() = default;

void BramchParts::Draw(const Pose& pose, const CL_Vec2<float>& zoom) const
{
    BackgroundBlit blit;
    blit.surface = pose.surface;
    // Recognised by pointer, so a body pose must use this object's own m_body.
    blit.whole = pose.surface == m_body.get();
    blit.frameX = pose.column;
    blit.pos = pose.pos;
    blit.scale = zoom;
    blit.alignment = pose.alignment;
    blit.rotation = pose.rotation;
    blit.pivotOffset = pose.pivotOffset;
    GetBackgroundHost().Blit(blit);
}
