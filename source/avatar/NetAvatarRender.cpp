// The avatar's shadow and body passes: who may be seen, and what the avatar renderer is asked to draw.
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "world/Tile.h"
#include "world/TileExtra.h"

#include "engine/core/FloatToInt.h"

namespace {

// A world locked by this item may hide the shadows of the players its lock names.
constexpr uint16_t kShadowHidingLockItem = 4802;
constexpr uint8_t kShadowHidingLockThreshold = 128;
constexpr int32_t kShadowRenderMode = 1;
constexpr CL_Vec2<float> kShadowOffset{-4.0f, 4.0f};
constexpr CL_Vec2<float> kNetAvatarPassScale{1.0f, 1.0f};

bool IsShadowHiddenByLock(int32_t userID)
{
    const Tile* lock = GetAvatarHost().GetWorldLockTile();
    if (!lock || lock->GetVisibleForeground() != kShadowHidingLockItem || !lock->m_extra)
        return false;
    return lock->m_extra->m_byteValue >= kShadowHidingLockThreshold && lock->m_extra->m_owner == userID;
}

}  // namespace

void NetAvatar::RenderBack()
{
    if (!IsVisibleToLocalPlayer() || IsShadowHiddenByLock(m_userID))
        return;
    // Black at up to half strength, as translucent as the skin. A skin of alpha 0 casts no shadow: a
    // tint of 0 would draw the avatar in its own colours instead.
    const uint32_t skinAlpha = m_avatarData.m_skinColor & 0xFF;
    const uint32_t tint = static_cast<uint32_t>(TruncateToInt(static_cast<float>(skinAlpha) / 255.0f * 128.0f));
    if (tint == 0)
        return;
    AvatarRenderer* renderer = GetAvatarRenderer();
    renderer->AddRenderMode(kShadowRenderMode);
    renderer->Render(&m_renderData, kShadowOffset.x, kShadowOffset.y, tint, &kNetAvatarPassScale, false);
    renderer->RemoveRenderMode(kShadowRenderMode);
}

// The application keeps no hide mode.
void NetAvatar::Render()
{
    m_markedPoint = {};
    if (!IsVisibleToLocalPlayer())
        return;
    DrawTileOverlays();
    GetAvatarRenderer()->RenderNetAvatar(this, &kNetAvatarPassScale);
}
