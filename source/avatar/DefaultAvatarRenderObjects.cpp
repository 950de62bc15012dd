// The default objects' own behaviour; see DefaultAvatarRenderObjects.h.
#include "avatar/DefaultAvatarRenderObjects.h"

#include "avatar/AvatarItemLook.h"

#include "engine/core/Log.h"
#include "engine/util/FileNameUtils.h"

void DefaultOverlayRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (m_textureFile.empty())
        return;
    // The name comes from the item database: only a plain name inside the game folder is loaded.
    if (!IsSafeRelativePath(m_textureFile)) {
        LogMessage("Item %d: overlay texture name outside the game folder refused", m_itemId);
        m_textureFile.clear();
        return;
    }
    if (SurfaceAnim* overlay = LoadAvatarSheet("game/" + m_textureFile, 32, 32, false))
        m_pSurface = overlay;
}
