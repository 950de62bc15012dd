#include "source/particles/GameEffectManagerHost.h"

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

CL_Vec2<float> GameEffectManagerHost::GetGemsCounterPoint() const
{
    return {GetScreenSize().x, 0.0f};
}

IEffectManagerHost& GetGameEffectManagerHost()
{
    static GameEffectManagerHost host;
    return host;
}
