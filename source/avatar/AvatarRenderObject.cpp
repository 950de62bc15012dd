// The default bodies of the render-object operations that need the avatar's record; see
// AvatarRenderObject.h.
#include "avatar/AvatarRenderObject.h"

#include "avatar/AvatarRenderData.h"

void AvatarRenderObject::ApplyOffset()
{
    if (!m_pAvatarRenderData)
        return;
    const CL_Vec2<float> offset = GetOffset() * m_pAvatarRenderData->m_scale;
    if (offset.Length() > 0.0f)
        m_pAvatarRenderData->m_renderOffset += offset;
}

CL_Vec2<float> AvatarRenderObject::GetOffset()
{
    return m_pAvatarRenderData ? GetOffset(m_pAvatarRenderData) : CL_Vec2<float>{};
}
