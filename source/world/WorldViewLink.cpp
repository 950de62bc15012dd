// The world renderer as the world model's view (IWorldView): override tiles, item sheets, frames
// drawn through the camera, and particle effects handed to the renderer's particle manager.
#include "world/WorldRenderer.h"

#include "source/particles/ParticleManager.h"
#include "world/TileSheetManager.h"
#include "world/World.h"

// Connects the world model to the renderer's parts: effect calls go to the particle manager,
// frames to the camera and item sheets to the sheet manager, with whole-number arguments turned
// into floats where the particle manager takes them. SetWorld also points the robots at the new
// world's tile map, or at none when the world is null.
void WorldRenderer::SetWorld(World* world)
{
    m_pWorld = world;
    m_robots.RegisterAll(world ? world->GetTileMap() : nullptr);
}

void WorldRenderer::SpawnEffect(int32_t effect, CL_Vec2<float> position, float a, float b, int32_t c, int32_t d)
{
    m_pParticles->SpawnEffect(effect, position.x, position.y, a, b, static_cast<float>(c), d);
}

int32_t WorldRenderer::StartEmitter(int32_t type, CL_Vec2<float> position, int32_t setupValue)
{
    return m_pParticles->StartEmitter(type, position, static_cast<float>(setupValue), false);
}

void WorldRenderer::MoveTaggedParticles(int32_t tag, float dx, float dy)
{
    m_pParticles->MoveEffectParticles(tag, dx, dy);
}

void WorldRenderer::DrawSurfaceFrame(SurfaceAnim* surface, int32_t frameX, int32_t frameY, CL_Vec2<float> position,
                                     CL_Vec2<float> scale, uint32_t alignment, uint32_t color, float rotation,
                                     bool flipX)
{
    m_camera.DrawSurfaceFrame(surface, frameX, frameY, position, scale, alignment, color, rotation, {}, flipX, false,
                              0);
}

SurfaceAnim* WorldRenderer::GetItemSurface(int32_t itemId)
{
    // The range check comes before the cast to 16 bits, which would otherwise wrap: 65536 would
    // become item 0 and -1 item 65535, each returning another item's sheet.
    if (!m_pSheets || itemId < 0 || itemId > 0xFFFF)
        return nullptr;
    return m_pSheets->GetItemSurface(static_cast<uint16_t>(itemId), false);
}

SurfaceAnim* WorldRenderer::GetParticleSurface()
{
    return m_pParticles->GetSurface();
}
