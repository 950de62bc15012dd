// The death and respawn animation objects' shared set-up; see DeathRespawnRenders.h.
#include "avatar/DeathRespawnRenders.h"

namespace {

// No item: the generic set-up then loads no sheet and adds no cell.
constexpr int32_t kNoItem = -1;

}  // namespace

DeathRespawnRender::DeathRespawnRender()
{
    m_itemId = kNoItem;
    Init();
}

void DeathRespawnRender::Init()
{
    GenericAvatarRenderObject::Init();
    m_previewTexture.clear();
    m_previewCellSize = 32.0f;
    m_previewCellX = 0;
    m_previewCellY = 0;
}

void DeathRespawnRender::SetPreview(const DeathRespawnPreview& preview)
{
    m_previewTexture = preview.texture;
    m_previewCellSize = preview.cellSize;
    m_previewCellX = preview.cellX;
    m_previewCellY = preview.cellY;
}
