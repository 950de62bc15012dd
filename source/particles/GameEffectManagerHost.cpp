/*
 * Answers the effect manager's questions by forwarding them to the particle world, the item table
 * and the HUD. It keeps no state: its sources are fetched again on each call, so one that appears
 * later is picked up without any setup. Where a source is missing, the item and HUD calls use
 * fallbacks such as -1 or a scale of 1.
 */
#include "source/particles/GameEffectManagerHost.h"

#include "source/hud/GameMenu.h"
#include "source/hud/RenderBuxComponent.h"
#include "source/items/ItemIcons.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/particles/ParticleWorld.h"

bool GameEffectManagerHost::GetAvatarCentre(int32_t netId, CL_Vec2<float>& centre) const
{
    ParticleAvatarView avatar;
    if (!GetGameParticleWorld().FindAvatar(netId, avatar))
        return false;
    centre = avatar.Centre();
    return true;
}

bool GameEffectManagerHost::HasItemTable() const
{
    const ItemInfoManager* items = GetItemInfoManager();
    return items && items->GetItemCount() > 0;
}

// Gives -1 both when the item table is missing and when the id has no entry; HasItemTable tells
// the two apart.
int32_t GameEffectManagerHost::GetItemType(int32_t itemId) const
{
    const ItemInfoManager* items = GetItemInfoManager();
    const ItemInfo* item = items ? items->GetItem(itemId) : nullptr;
    return item ? item->type : -1;
}

CL_Vec2<float> GameEffectManagerHost::WorldToScreen(CL_Vec2<float> world) const
{
    return GetGameParticleWorld().WorldToScreen(world);
}

float GameEffectManagerHost::GetCameraZoom() const
{
    return GetGameParticleWorld().GetCameraZoom().x;
}

CL_Vec2<float> GameEffectManagerHost::GetScreenSize() const
{
    return GetGameParticleWorld().GetScreenSize();
}

CL_Vec2<float> GameEffectManagerHost::GetGemsCounterPoint() const { return GetGemTargetPoint(); }

float GameEffectManagerHost::GetHudIconScale() const
{
    // Until an inventory panel has measured the screen there is no scale: icons keep their size.
    const float scale = GetInventoryUIScale();
    // Zero or a negative scale becomes 1, so icons don't vanish or mirror.
    return scale > 0.0f ? scale : 1.0f;
}

void GameEffectManagerHost::ReleaseGemsHold()
{
    if (RenderBuxComponent* counter = GetRenderBuxComponent())
        counter->StartCounting();
}

void GameEffectManagerHost::DrawItemIcon(int32_t itemId, CL_Vec2<float> screenPos, float scale, uint32_t color,
                                         int32_t count)
{
    // The leading :: is needed: the member of the same name would otherwise hide the free
    // function.
    const ItemInfoManager* items = GetItemInfoManager();
    ::DrawItemIcon(items ? items->GetItem(itemId) : nullptr, screenPos, scale, color, -1, count, ICON_NO_COUNT, 0);
}

IEffectManagerHost& GetGameEffectManagerHost()
{
    static GameEffectManagerHost host;
    return host;
}
