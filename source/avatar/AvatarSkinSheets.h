// Which sheets draw an avatar's own body: the snow sheets, the fixed skin set a few worn items
// choose, the avatar's role skin, or the renderer's plain sheets when the chosen set has none.
#pragma once

#include <cstdint>

class AvatarRenderData;
class SurfaceAnim;

// A frame of a sheet.
struct SkinSprite {
    SurfaceAnim* sheet = nullptr;
    int32_t cellX = 0;
    int32_t cellY = 0;
};

// The torso and legs sheet: `snow` for the snow look (when it loaded), else the chosen set's head
// picture, else `plain`.
SurfaceAnim* ChooseBodySheet(AvatarRenderData& d, SurfaceAnim* plain, SurfaceAnim* snow);
// The seated body and the lying head of the poses: the snow sheet's first frame for the snow look,
// else the chosen set's own sheet and cell, else its head picture's first frame, else `plain`'s.
SkinSprite ChooseSeatedBody(AvatarRenderData& d, SurfaceAnim* plain, SurfaceAnim* snow);
SkinSprite ChooseLyingHead(AvatarRenderData& d, SurfaceAnim* plain, SurfaceAnim* snow);
