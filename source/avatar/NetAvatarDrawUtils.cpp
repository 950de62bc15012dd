// See NetAvatarDrawUtils.h.
#include "avatar/NetAvatarDrawUtils.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/GameLogicComponent.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/WorldCamera.h"
#include "world/WorldClock.h"
#include "world/WorldSheetFiles.h"
#include "world/WorldTileMap.h"

#include "engine/core/Alignment.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenUtils.h"

#include <algorithm>

namespace {

// Computes the texts, sizes and times that labels and tile marks are drawn with. Label size
// follows the camera: GetZoomOutProgress turns the zoom into a 0 to 1 value, and ComputeLabelScale
// squares it and fits the font to the line count from GetLabelFontLines. ShortenLongName counts
// bytes and uses the UTF-8 helpers to move its cuts to character boundaries. The timer helpers
// compare a tile's end tick with the world clock.
constexpr size_t kLongNameLength = 40;
constexpr size_t kLongNameLastKeptBlank = 34;
constexpr size_t kLongNameHead = 35;
constexpr size_t kLongNameTail = 10;
// A UTF-8 character has at most three bytes after its first.
constexpr size_t kUtf8MaxContinuationBytes = 3;
// The game logic's largest zoom.
constexpr float kLabelMaxZoom = 8.8f;

// Continuation bytes have the top bits 10: of the bytes C3 A9 of one character, A9 matches and C3
// does not.
bool IsUtf8ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// `at` moved by `step` (-1 or +1) until it no longer points inside a UTF-8 character.
size_t MoveToCharacterStart(const std::string& text, size_t at, int step)
{
    // The step limit also bounds the move in malformed text, and the range tests come before the
    // byte is read, so an index at the end is returned as it is.
    for (size_t moved = 0; moved < kUtf8MaxContinuationBytes && at > 0 && at < text.size() &&
                           IsUtf8ContinuationByte(text[at]);
         ++moved)
        at = step < 0 ? at - 1 : at + 1;
    return at;
}

}  // namespace

std::string ShortenLongName(const std::string& text)
{
    if (text.size() < kLongNameLength)
        return text;
    const size_t lastBlank = text.rfind(' ');
    if (lastBlank != std::string::npos && lastBlank <= kLongNameLastKeptBlank)
        return text;
    // Without a blank the whole text supplies the tail: 60 plain letters become the first 35, the
    // dots and the last 10, 48 in all.
    std::string tail = lastBlank == std::string::npos ? text : text.substr(lastBlank + 1);
    // The tail's cut moves forward and the head's cut moves back, so a split character is dropped
    // and neither part exceeds its limit.
    if (tail.size() > kLongNameTail)
        tail.erase(0, MoveToCharacterStart(tail, tail.size() - kLongNameTail, 1));
    return text.substr(0, MoveToCharacterStart(text, kLongNameHead, -1)) + "..." + tail;
}

float GetLabelFontLines()
{
    // The tablet test comes first, so it also decides for a desktop platform with a tablet-size
    // screen.
    if (IsTabletSize())
        return 46.0f;
    if (IsDesktop() || GetScreenWidth() <= 2300)
        return 24.0f;
    return 28.0f;
}

float GetZoomOutProgress(float zoomY)
{
    // The game logic's smallest zoom is half the default zoom of the screen, so it is known outside a
    // game as well.
    const float minZoom = GetDefaultZoom() * 0.5f;
    // With a default zoom of 1.6 the smallest is 0.8, so zoom 4.8 gives 4.0 / 8.0 = 0.5. The clamp
    // covers zooms beyond either end.
    return std::clamp((kLabelMaxZoom - zoomY) / (kLabelMaxZoom - minZoom), 0.0f, 1.0f);
}

NetAvatarLabelScale NetAvatar::ComputeLabelScale(const WorldCamera& camera, float maxScale, float minScale,
                                                 uint32_t fontId, CL_Vec2<float> labelSize)
{
    const CL_Vec2<float> zoom = camera.GetZoom();
    const float t = GetZoomOutProgress(zoom.y);
    // Squaring keeps labels small until the camera is well zoomed out: at t = 0.5 only a quarter
    // of maxScale is left, or minScale if that is larger.
    const float size = std::clamp(maxScale * t * t, minScale, maxScale);
    const float fontScale = ClampFontScaleToLinesPerScreenHeight(fontId, size, GetLabelFontLines());
    NetAvatarLabelScale result;
    result.scale = std::min(maxScale, zoom.y * fontScale);
    // The extents follow the zoom alone and not the text scale, so they can differ from the size
    // of the drawn text.
    result.halfExtents = {labelSize.x / 2.0f * zoom.x, labelSize.y / 2.0f * zoom.y};
    return result;
}

void NetAvatar::PlayPositionedSound(const std::string& file) { GetAvatarHost().PlayPositionedSound(m_pos, file); }

SurfaceAnim* GetTileGridOverlaySurface() { return LoadSquareFrameSheet("game/tile_grid_overlay.hxtex", 32); }

void DrawNoteLetter(const Tile& tile, HXFont* font, CL_Vec2<float> offset, float shadowOffset, int32_t rowCount,
                    float textScale, const WorldCamera* camera, CL_Vec2<float> iconScale)
{
    if (!camera || !font)
        return;
    const CL_Vec2<float> at = camera->WorldToScreen(tile.GetPixelPos()) + offset;
    const std::string letter = GetNoteLetterForRow(tile.m_y, rowCount);
    constexpr uint32_t kNoteFrameColor = 0xFFFFFF32;
    // A missing sheet costs only the frame; the letter is still drawn.
    if (SurfaceAnim* notes = LoadSquareFrameSheet("game/tiles_page1.hxtex", kTileSize))
        notes->BlitScaledAnim(at.x, at.y, 21, 3, {iconScale.x * 0.9f, iconScale.y * 0.9f}, kAlignCenter,
                              kNoteFrameColor);
    // The shadow is drawn first so that the letter lies on top of it.
    font->DrawAligned(at.x + shadowOffset, at.y + shadowOffset, letter, kAlignCenter, textScale,
                       kTileTextShadowColor);
    font->DrawAligned(at.x, at.y, letter, kAlignCenter, textScale, kTileTextColor);
}

uint32_t GetTileTimeLeft(const Tile& tile)
{
    const uint32_t now = GetWorldTick();
    // Compared before subtracting because the ticks are unsigned: a timer of 900 at tick 1000
    // would otherwise wrap to about 4.29 billion.
    return tile.m_timer > now ? tile.m_timer - now : 0;
}

bool IsTileTimeRunning(const Tile& tile) { return GetWorldTick() < tile.m_timer; }

std::string GetTileExtraText(const TileExtra* extra) { return extra ? extra->m_name : std::string(); }

std::string GetTileExtraText2(const TileExtra* extra) { return extra ? extra->m_text : std::string(); }

int32_t GetSelectedItemActingType(int32_t item)
{
    constexpr int32_t kPlanterType = 112;
    const ItemInfoManager& items = *GetItemInfoManager();
    const ItemInfo* selected = items.GetItem(item);
    if (!selected)
        return -1;
    if (selected->type != kPlanterType)
        return selected->type;
    // Looked up one level deep: the loaded item's own type is returned even if that is a planter
    // again.
    const ItemInfo* loaded = items.GetItem(GetAvatarHost().GetPlanterItem());
    return loaded ? loaded->type : -1;
}
