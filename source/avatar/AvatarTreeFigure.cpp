// See AvatarTreeFigure.h.
#include "avatar/AvatarTreeFigure.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderer.h"
#include "world/TreeDrawing.h"
#include "world/WorldRenderer.h"

void DrawAvatarTreeFigure(const AvatarRenderer& renderer, int32_t item, CL_Vec2<float> anchor, uint32_t color,
                          uint32_t flags, float scale, int32_t frame, float sway)
{
    WorldRenderer* world = GetAvatarHost().GetWorldRenderer();
    if (!world)
        return;
    // An age of a day against the day and a half a tree of this kind takes to grow.
    constexpr float kAgeSeconds = 86400.0f;
    constexpr float kGrowSeconds = 129600.0f;
    TreeDrawing tree;
    tree.item = FindAvatarItem(item);
    tree.anchor = anchor;
    tree.trunkColor = tree.crownColor = color == 0xFFFFFFFF ? LayerColor::FirstColor(tree.item) : color;
    tree.flags = flags;
    tree.maturity = kAgeSeconds / kGrowSeconds;
    tree.scale = scale;
    tree.frame = frame;
    tree.sway = sway;
    world->DrawTree(tree, renderer.GetFrameDrawer());
}
