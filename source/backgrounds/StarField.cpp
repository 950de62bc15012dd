/*
 * Keeps a block of 200 stars at the front of a vector the caller owns: adding appends them, while
 * turning and drawing walk at most the first 200 entries, so a shorter vector is fine and later
 * entries are left alone.
 */
#include "source/backgrounds/StarField.h"

#include "source/backgrounds/BackgroundHost.h"

namespace {

constexpr size_t kStarFieldSize = 200;

}  // namespace

void AddStarField(std::vector<SkyStar>& stars, int32_t variant)
{
    for (size_t i = 0; i < kStarFieldSize; ++i) {
        stars.emplace_back();
        stars.back().Init(variant);
    }
}

void TurnStarField(std::vector<SkyStar>& stars, float seconds)
{
    const size_t count = stars.size() < kStarFieldSize ? stars.size() : kStarFieldSize;
    for (size_t i = 0; i < count; ++i) {
        // Cell 0 turns here although the draw pass skips it.
        if (stars[i].cell >= 0 && stars[i].cell <= 7)
            stars[i].Turn(seconds);
    }
}

void DrawStarField(const std::vector<SkyStar>& stars, SurfaceAnim* sheet)
{
    const size_t count = stars.size() < kStarFieldSize ? stars.size() : kStarFieldSize;
    for (size_t i = 0; i < count; ++i) {
        const SkyStar& star = stars[i];
        if (star.cell < 1 || star.cell > 7)
            continue;
        BackgroundBlit blit;
        blit.surface = sheet;
        // The sheet is four cells wide, so cell 6 is column 2 of row 1.
        blit.frameX = star.cell % 4;
        blit.frameY = star.cell / 4;
        blit.pos = {star.x, star.y};
        blit.scale = {star.scale, star.scale};
        blit.alignment = 1;
        blit.color = star.color;
        blit.rotation = star.rotation;
        GetBackgroundHost().Blit(blit);
    }
}
