/*
 * Forwards sound requests either to the avatar's networked object or, for a free position, to the
 * avatar host.
 */
#include "itemrender/kit/ItemSounds.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"

void PlayAvatarSound(const AvatarRenderData& d, const std::string& file)
{
    if (d.m_pNetAvatar)
        d.m_pNetAvatar->PlayPositionedSound(file);
}

void PlayAvatarSoundWithCooldown(const AvatarRenderData& d, const std::string& file)
{
    // The pointer test must stay first, because the cool-down is asked through that pointer.
    if (d.m_pNetAvatar && d.m_pNetAvatar->CheckEffectCooldown())
        d.m_pNetAvatar->PlayPositionedSound(file);
}

void PlaySoundAt(CL_Vec2<float> position, const std::string& file) { GetAvatarHost().PlayPositionedSound(position, file); }
