/*
 * Draws networked avatars, their pets and their hand lines on behalf of particles by borrowing the
 * avatar's own render data. The avatar is looked up by net id in each call, and a missing avatar
 * gives false. Copies go through RenderAvatarAt, which moves the render data, renders and relies
 * on MovedRenderData to put it back.
 */
#include "source/particles/GameParticleAvatarDrawer.h"

#include "engine/core/FloatToInt.h"
#include "engine/renderer/RenderUtils.h"
#include "source/avatar/AvatarRenderData.h"
#include "source/avatar/AvatarRenderer.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetObjectManager.h"
#include "source/particles/ParticleWorld.h"
#include "source/session/GameLogicComponent.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHandLineDegToRad = 3.14159f / 180.0f;
constexpr uint32_t kHandLineColor = 0xEBEBEBFF;

// Moves the render data to a point for one draw, with its hand-position recording off when asked,
// and puts both back afterwards.
class MovedRenderData {
public:
    // The initialiser list saves both values before the body overwrites them. The flag is saved
    // and restored even if it isn't changed, so the destructor needs no condition.
    MovedRenderData(AvatarRenderData& data, CL_Vec2<float> pos, bool keepHandPositions)
        : m_data(data), m_savedPos(data.m_pos), m_savedDrawnAsPet(data.m_drawnAsPet)
    {
        m_data.m_pos = pos;
        if (keepHandPositions)
            m_data.m_drawnAsPet = 1;
    }
    ~MovedRenderData()
    {
        m_data.m_pos = m_savedPos;
        m_data.m_drawnAsPet = m_savedDrawnAsPet;
    }
    // Copying is barred because a second guard would write the saved values back again at its own
    // end.
    MovedRenderData(const MovedRenderData&) = delete;
    MovedRenderData& operator=(const MovedRenderData&) = delete;

private:
    AvatarRenderData& m_data;
    CL_Vec2<float> m_savedPos;
    uint8_t m_savedDrawnAsPet;
};

}  // namespace

bool GameParticleAvatarDrawer::DrawAvatarCopy(int32_t netId, CL_Vec2<float> pos, CL_Vec2<float> scale, float opacity,
                                              uint32_t color)
{
    // Black, with the copy's own alpha scaled down to at most half. An override of 0 would mean the
    // avatar's own colours, so a fully faded shadow stays black.
    const float alpha = static_cast<float>(color & 0xFF) * opacity * 128.0f / 255.0f;
    const uint32_t shadow = static_cast<uint32_t>(std::clamp(TruncateToInt(alpha), 0, 255));
    // The shadow goes first so the copy covers it, and the && skips the copy when the shadow found
    // no avatar or renderer. A colour alpha of 255 at opacity 0.5 gives a shadow word of 64.
    return RenderAvatarAt(netId, pos, {-4.0f, 4.0f}, shadow == 0 ? 1u : shadow, scale, 0, false) &&
           RenderAvatarAt(netId, pos, {0.0f, 0.0f}, color, scale, 0, false);
}

bool GameParticleAvatarDrawer::RenderAvatarAt(int32_t netId, CL_Vec2<float> pos, CL_Vec2<float> offset,
                                              uint32_t overrideColor, CL_Vec2<float> scale, int32_t renderMode,
                                              bool keepHandPositions)
{
    AvatarRenderData* data = Find(netId);
    AvatarRenderer* renderer = GetAvatarRenderer();
    if (!data || !renderer)
        return false;
    // Must stay a named local: it holds the avatar at the particle until the function returns,
    // after the render mode has been removed.
    const MovedRenderData moved(*data, pos, keepHandPositions);
    renderer->SetRenderData(data);
    if (renderMode != 0)
        renderer->AddRenderMode(renderMode);
    renderer->Render(data, offset.x, offset.y, overrideColor, &scale, false);
    if (renderMode != 0)
        renderer->RemoveRenderMode(renderMode);
    return true;
}

bool GameParticleAvatarDrawer::DrawPetAt(int32_t netId, CL_Vec2<float> pos, float scale)
{
    AvatarRenderData* data = Find(netId);
    NetAvatar* avatar = data ? data->m_pNetAvatar : nullptr;
    AvatarRenderer* renderer = GetAvatarRenderer();
    if (!avatar || !renderer)
        return false;
    // A hidden avatar's pet stays hidden with it.
    if (data->IsInvisible() || data->m_isDisguised)
        return true;
    DrawPetWithAttachments(&renderer->m_petRenderer, &avatar->m_pet, data, &pos, false, scale);
    return true;
}

bool GameParticleAvatarDrawer::DrawHandLine(int32_t netId, CL_Vec2<float> end)
{
    const AvatarRenderData* data = Find(netId);
    if (!data)
        return false;
    const CL_Vec2<float> hand = data->GetHandPosition(false, 0.0f);
    const float facing = data->m_facingLeft ? -1.0f : 1.0f;
    // The arm angle is mirrored when facing left, then turned a quarter turn and wrapped once into
    // 0 to 360. Facing left with an arm angle of 120 gives -30, which becomes 330.
    float d = facing * data->m_frontArmAngle + 90.0f;
    if (d < 0.0f)
        d += 360.0f;
    else if (d >= 360.0f)
        d -= 360.0f;
    const CL_Vec2<float> tip{hand.x + std::cos(d * kHandLineDegToRad) * 8.0f,
                             hand.y + std::sin(d * kHandLineDegToRad) * 8.0f};
    IParticleWorld& world = GetGameParticleWorld();
    const CL_Vec2<float> from = world.WorldToScreen(tip);
    const CL_Vec2<float> to = world.WorldToScreen(end);
    DrawLine(kHandLineColor, from.x, from.y, to.x, to.y, 2.0f);
    return true;
}

AvatarRenderData* FindGameAvatarRenderData(int32_t netId)
{
    NetObjectManager* objects = GetNetObjectManager();
    NetAvatar* avatar = objects ? objects->GetObjectByNetID(netId) : nullptr;
    // Points into the avatar itself, so the result must not outlive it.
    return avatar ? &avatar->m_renderData : nullptr;
}
