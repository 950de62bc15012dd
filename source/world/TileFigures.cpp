// The avatar figures that tiles show: a mannequin dressed in the clothes its tile keeps, posed by its
// item, and the small head portrait of an avatar display. Both are drawn from the renderer's one mannequin
// record through the avatar renderer, in world pixels through the world's camera.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/renderer/RenderBatcher.h"
#include "source/avatar/AvatarData.h"
#include "source/avatar/AvatarRenderData.h"
#include "source/avatar/AvatarRenderTypes.h"
#include "source/avatar/AvatarRenderer.h"
#include "source/items/ItemInfo.h"
#include "world/Tile.h"
#include "world/TileDraw.h"
#include "world/TileExtra.h"
#include "world/TileExtraRoles.h"
#include "world/TileGadgets.h"

namespace {

constexpr int32_t kItemTypeMannequin = 49;
constexpr int32_t kItemTypeAvatarDisplay = 88;
constexpr uint16_t kFrontStandMannequin = 9202;
constexpr uint32_t kMannequinSkin = 0xE6E6E6FF;
constexpr int32_t kMannequinRenderMode = 5;
constexpr int32_t kDisplayRenderMode = 7;
// The figure's detached-form switch, set while its face slot holds item 10412.
constexpr uint32_t kDetachedFormFlag = 0x400;
constexpr uint16_t kDetachedFormFace = 10412;

// The face and pose a mannequin item stands in, and its skin; the plain mannequin keeps the
// figure's own face frame 25.
struct MannequinPose {
    uint16_t item;
    uint8_t faceFrame;
    int32_t expression;
};
constexpr MannequinPose kMannequinPoses[] = {
    {6214, 0, 0}, {10072, 0, 4}, {10074, 0, 2}, {10076, 0, 8}, {10078, 0, 15},
};

}  // namespace

void WorldRenderer::PrepareMannequin(const Tile& tile, AvatarData& clothes, bool facingLeft)
{
    AvatarRenderData& figure = *m_pMannequin;
    const CL_Vec2<float> centre = tile.GetCenterPos();
    figure.m_pos = {centre.x, centre.y + 14.0f};
    figure.m_facingLeft = facingLeft ? 1 : 0;
    figure.SetFromAvatarData(clothes);
    figure.m_renderOffset = {};
    GetAvatarRenderer()->SetView(m_camera.GetPos(), m_camera.GetZoom().x, m_camera.GetScreenOffset());
    // The tile cells drawn so far lie behind the figure, which the avatar renderer draws at once.
    g_globalBatcher.Flush();
}

void WorldRenderer::FinishMannequin()
{
    AvatarRenderData& figure = *m_pMannequin;
    figure.m_renderOffset = {};
    figure.m_backArmAngle = 0.0f;
    figure.m_frontArmAngle = 0.0f;
}

bool WorldRenderer::DrawMannequinTile(TileDraw& d)
{
    const TileExtra* extra = d.Extra();
    if (d.background || d.item.type != kItemTypeMannequin || !extra)
        return false;
    // A mannequin without clothes has no figure to stand; its tile shows nothing more.
    if (!extra->m_avatarData || !d.usable)
        return true;
    const int32_t columns = d.sprite.columns;
    auto drawStand = [&] {
        d.sprite.DrawAt(d.cell % columns + 1, d.cell / columns, d.position, kAlignTopLeft, d.color, d.flip);
    };
    if (IsMannequinBackItem(&d.item))
        drawStand();

    PrepareMannequin(*d.tile, *extra->m_avatarData, d.flip);
    AvatarRenderData& figure = *m_pMannequin;
    figure.m_faceFrame = 25;
    figure.m_faceExpression = 0;
    uint32_t skin = kMannequinSkin;
    for (const MannequinPose& pose : kMannequinPoses) {
        if (pose.item != d.item.id)
            continue;
        figure.m_faceFrame = pose.faceFrame;
        figure.m_faceExpression = pose.expression;
    }
    if (d.item.id == 6214)
        skin = (d.systemTick / 50u) % 2u == 1u ? 0xFFAA1478 : 0xD2AA14B4;
    if (d.item.id == kFrontStandMannequin) {
        skin = 0xFFFFFFFF;
        figure.m_stateFlags |= 0x1 | 0x2 | 0x8;
        figure.m_suppressPet = 1;
    }
    figure.m_skinColor = skin;
    figure.m_ageValue = 0;
    if (extra->m_avatarData->GetClothing(kSlotPants) == 0)
        figure.m_bodyColor = skin;
    if (extra->m_avatarData->GetClothing(kSlotFace) == kDetachedFormFace)
        figure.m_stateFlags2 |= kDetachedFormFlag;
    else
        figure.m_stateFlags2 &= ~kDetachedFormFlag;
    const auto eyes = static_cast<uint32_t>(ExtraItemId2(*extra));
    figure.m_eyeColor = (eyes & 0xFFu) == 0xFFu ? eyes : 0xFFFFFFFF;

    AvatarRenderer* renderer = GetAvatarRenderer();
    const CL_Vec2<float> unscaled{1.0f, 1.0f};
    renderer->AddRenderMode(kMannequinRenderMode);
    renderer->Render(&figure, 0.0f, figure.GetBodyYOffset(false), d.colorInput, &unscaled, false);
    renderer->RemoveRenderMode(kMannequinRenderMode);
    if (d.item.id == kFrontStandMannequin)
        drawStand();
    FinishMannequin();
    return true;
}

void WorldRenderer::DrawAvatarDisplay(TileDraw& d)
{
    TileExtra* extra = d.Extra();
    if (d.item.type != kItemTypeAvatarDisplay || d.colorInput != 0 || !extra || extra->m_value == 0 ||
        !extra->m_avatarData)
        return;
    AvatarData& clothes = *extra->m_avatarData;
    PrepareMannequin(*d.tile, clothes, d.flip);
    AvatarRenderData& figure = *m_pMannequin;
    figure.m_ageValue = extra->GetTreeAge();
    figure.SetSkinType(clothes.GetRoleSkin());
    figure.m_skinColor = clothes.m_skinColor;
    if (clothes.GetClothing(kSlotPants) == 0)
        figure.m_bodyColor = clothes.m_skinColor;
    figure.m_faceExpression = extra->m_value - 1;
    figure.m_eyeColor = static_cast<uint32_t>(ExtraItemId2(*extra));
    figure.m_faceFrame = 0;

    // The display shows the avatar's head alone, small (the portrait picks its own size).
    AvatarRenderer* renderer = GetAvatarRenderer();
    renderer->AddRenderMode(kDisplayRenderMode);
    renderer->DrawHeadPortrait(&figure, 0.0f, 0.0f, 0);
    renderer->RemoveRenderMode(kDisplayRenderMode);
    FinishMannequin();
}
