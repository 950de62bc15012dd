// The picture styles; see PictureStyles.h.
#include "tools/gamedata/PictureStyles.h"

#include "tools/gamedata/BodyPartStyles.h"
#include "tools/gamedata/NameHash.h"
#include "tools/gamedata/ParticleArt.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kOutline{40, 32, 24, 255};
constexpr Rgba kShaded{178, 178, 178, 255};

// Dark text on light colours, white text on dark ones.
Rgba LabelColorOn(Rgba fill)
{
    const int32_t luminance = (fill.r * 299 + fill.g * 587 + fill.b * 114) / 1000;
    return luminance > 140 ? kOutline : kWhite;
}

void DrawCellSheet(Picture& picture, const PictureRow& row, const GlyphRasterizer& label)
{
    const int32_t columns = picture.Width() / row.cellWidth;
    const int32_t rows = picture.Height() / row.cellHeight;
    for (int32_t cellY = 0; cellY < rows; ++cellY) {
        for (int32_t cellX = 0; cellX < columns; ++cellX) {
            const int32_t x = cellX * row.cellWidth;
            const int32_t y = cellY * row.cellHeight;
            const Rgba fill = CellColor(row, cellX, cellY);
            picture.FillRoundedRect(x + 1, y + 1, row.cellWidth - 2, row.cellHeight - 2, 4, kOutline);
            picture.FillRoundedRect(x + 2, y + 2, row.cellWidth - 4, row.cellHeight - 4, 3, fill);
            const std::string text = std::to_string(cellX) + "," + std::to_string(cellY);
            const int32_t width = label.MeasureText(text);
            const int32_t baseline = y + (row.cellHeight + label.Ascender() - label.Descender()) / 2;
            label.DrawText(picture, x + (row.cellWidth - width) / 2, baseline, text, LabelColorOn(fill));
        }
    }
}

// Frames drawn around something else (a pickup box round an item): only the border is opaque.
void DrawFrameSheet(Picture& picture, const PictureRow& row)
{
    const uint32_t hueStart = HashName(row.name) % 360;
    const int32_t columns = picture.Width() / row.cellWidth;
    const int32_t rows = picture.Height() / row.cellHeight;
    for (int32_t cellY = 0; cellY < rows; ++cellY) {
        for (int32_t cellX = 0; cellX < columns; ++cellX) {
            const uint32_t index = static_cast<uint32_t>(cellY * columns + cellX);
            picture.OutlineRect(cellX * row.cellWidth, cellY * row.cellHeight, row.cellWidth, row.cellHeight, 2,
                                ColorAtHue(hueStart + index * 137));
        }
    }
}

// A nine-part frame: each 10 x 10 cell is a part of one rounded border around the whole 30 x 30.
void DrawBorderBox(Picture& picture, bool raised)
{
    const int32_t side = picture.Width();
    picture.FillRoundedRect(0, 0, side, side, 6, kWhite);
    if (raised)
        picture.FillRoundedRect(1, side / 2, side - 2, side / 2 - 1, 5, kShaded);
    picture.FillRoundedRect(3, 3, side - 6, side - 6, 3, raised ? MixColors(kWhite, kShaded, 128) : kWhite);
}

void DrawCheckbox(Picture& picture, const PictureRow& row)
{
    for (int32_t cell = 0; cell < 2; ++cell) {
        const int32_t x = cell * row.cellWidth;
        picture.FillRoundedRect(x + 2, 2, row.cellWidth - 4, row.cellHeight - 4, 5, kOutline);
        picture.FillRoundedRect(x + 5, 5, row.cellWidth - 10, row.cellHeight - 10, 3, kWhite);
    }
    // The tick of the second cell, three pixels thick.
    const int32_t x = row.cellWidth;
    const Rgba green{40, 170, 60, 255};
    for (int32_t t = -1; t <= 1; ++t) {
        picture.DrawLine(x + 9, 16 + t, x + 14, 22 + t, green);
        picture.DrawLine(x + 14, 22 + t, x + 24, 9 + t, green);
    }
}

void DrawMenuBackground(Picture& picture)
{
    picture.FillVerticalGradient({92, 160, 232, 255}, {200, 230, 255, 255});
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    // Two rows of hills: each column's height from a sum of slow triangle waves.
    const auto hill = [](int32_t x, int32_t period) {
        const int32_t phase = x % period;
        return phase < period / 2 ? phase : period - phase;
    };
    for (int32_t x = 0; x < width; ++x) {
        const int32_t far = height * 2 / 3 - hill(x + 40, 220) / 3 - hill(x, 90) / 4;
        const int32_t near = height * 5 / 6 - hill(x + 100, 300) / 4 - hill(x + 17, 70) / 5;
        picture.FillRect(x, far, 1, height - far, {96, 160, 96, 255});
        picture.FillRect(x, near, 1, height - near, {56, 124, 52, 255});
    }
}

void DrawWarningIcon(Picture& picture)
{
    const int32_t side = picture.Width();
    picture.FillRoundedRect(0, 0, side, side, side / 6, kOutline);
    picture.FillRoundedRect(3, 3, side - 6, side - 6, side / 6 - 2, {214, 48, 40, 255});
    picture.FillRoundedRect(side / 2 - 4, side / 6, 8, side / 2, 3, kWhite);
    picture.FillCircle(side / 2, side * 4 / 5 - 2, 5, kWhite);
}

void DrawShape(Picture& picture, const PictureRow& row, const GlyphRasterizer& label)
{
    const Rgba fill = ColorAtHue(HashName(row.name));
    const int32_t radius = std::min(picture.Width(), picture.Height()) / 4;
    picture.FillRoundedRect(2, 2, picture.Width() - 4, picture.Height() - 4, radius, kOutline);
    picture.FillRoundedRect(5, 5, picture.Width() - 10, picture.Height() - 10, radius - 3, fill);
    // The base name: "game/pv_bos1_body2.hxtex" shows "pv_bos1_body2".
    std::string text = row.name;
    text = text.substr(text.rfind('/') + 1);
    text = text.substr(0, text.find('.'));
    const int32_t width = label.MeasureText(text);
    label.DrawText(picture, (picture.Width() - width) / 2, picture.Height() / 2, text, LabelColorOn(fill));
}

void DrawSkyGradient(Picture& picture, const PictureRow& row)
{
    const Rgba hue = ColorAtHue(HashName(row.name));
    picture.FillVerticalGradient(ShadeColor(hue, 35), MixColors(hue, kWhite, 160));
}

// Hills whose tops follow two slow triangle waves, outlined, the base name across them.
void DrawHillRow(Picture& picture, const PictureRow& row, const GlyphRasterizer& label)
{
    const Rgba fill = ColorAtHue(HashName(row.name));
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    const auto wave = [](int32_t x, int32_t period) {
        const int32_t phase = x % period;
        return phase < period / 2 ? phase : period - phase;
    };
    const int32_t longPeriod = std::max(8, width / 3);
    const int32_t shortPeriod = std::max(6, width / 7);
    for (int32_t x = 0; x < width; ++x) {
        const int32_t top = height / 3 + wave(x, longPeriod) * height / longPeriod / 2 +
                            wave(x + 17, shortPeriod) * height / shortPeriod / 4;
        picture.FillRect(x, top, 1, 3, kOutline);
        picture.FillRect(x, top + 3, 1, height - top - 3, fill);
    }
    std::string text = row.name;
    text = text.substr(text.rfind('/') + 1);
    text = text.substr(0, text.find('.'));
    label.DrawText(picture, (width - label.MeasureText(text)) / 2, height * 3 / 4, text, LabelColorOn(fill));
}

// A banner of warm colours with the game's name: each letter drawn in the outline colour around
// itself first, then a shadow below, then white, so it reads over any background.
void DrawTitle(Picture& picture, const GlyphRasterizer& lettering)
{
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    const int32_t radius = height / 4;
    picture.FillRoundedRect(2, 2, width - 4, height - 4, radius, kOutline);
    Picture banner(width - 12, height - 12);
    banner.FillVerticalGradient({255, 196, 84, 255}, {214, 104, 40, 255});
    Picture mask(width - 12, height - 12);
    mask.FillRoundedRect(0, 0, mask.Width(), mask.Height(), radius - 6, kWhite);
    for (int32_t y = 0; y < banner.Height(); ++y) {
        for (int32_t x = 0; x < banner.Width(); ++x) {
            if (mask.At(x, y).a != 0)
                picture.Set(x + 6, y + 6, banner.At(x, y));
        }
    }
    constexpr std::string_view kName = "Bramblia";
    const int32_t textWidth = lettering.MeasureText(kName);
    const int32_t x = (width - textWidth) / 2;
    const int32_t baseline = (height + lettering.Ascender() - lettering.Descender()) / 2 - 4;
    constexpr int32_t kOutlineWidth = 3;
    for (int32_t dy = -kOutlineWidth; dy <= kOutlineWidth; ++dy) {
        for (int32_t dx = -kOutlineWidth; dx <= kOutlineWidth; ++dx) {
            if (dx * dx + dy * dy <= kOutlineWidth * kOutlineWidth)
                lettering.DrawText(picture, x + dx, baseline + dy, kName, kOutline);
        }
    }
    lettering.DrawText(picture, x, baseline + 2, kName, kShaded);
    lettering.DrawText(picture, x, baseline, kName, kWhite);
}

}  // namespace

Rgba ColorAtHue(uint32_t hue)
{
    hue %= 360;
    // Six sectors of 60 degrees; saturation and value fixed so every colour is bright and flat.
    const int32_t high = 235;
    const int32_t low = 70;
    const int32_t rise = low + static_cast<int32_t>(hue % 60) * (high - low) / 60;
    const int32_t fall = high - static_cast<int32_t>(hue % 60) * (high - low) / 60;
    const auto make = [](int32_t r, int32_t g, int32_t b) {
        return Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
    };
    switch (hue / 60) {
    case 0: return make(high, rise, low);
    case 1: return make(fall, high, low);
    case 2: return make(low, high, rise);
    case 3: return make(low, fall, high);
    case 4: return make(rise, low, high);
    default: return make(high, low, fall);
    }
}

Rgba CellColor(const PictureRow& row, int32_t column, int32_t cellRow)
{
    // Neighbouring cells are far apart on the wheel, and every row has its own brightness.
    const uint32_t hueStart = HashName(row.name) % 360;
    const uint32_t index = static_cast<uint32_t>(cellRow * (row.width / row.cellWidth) + column);
    return ShadeColor(ColorAtHue(hueStart + index * 137), 100 - (cellRow % 3) * 18);
}

Picture DrawPicture(const PictureRow& row, const GlyphRasterizer& label, const GlyphRasterizer* lettering)
{
    Picture picture(row.width, row.height);
    switch (row.style) {
    case PictureStyle::CellSheet: DrawCellSheet(picture, row, label); break;
    case PictureStyle::BorderBox: DrawBorderBox(picture, false); break;
    case PictureStyle::RaisedBorderBox: DrawBorderBox(picture, true); break;
    case PictureStyle::Checkbox: DrawCheckbox(picture, row); break;
    case PictureStyle::RoundCaps: picture.FillCircle(row.width / 2, row.height / 2, row.width / 2, kWhite); break;
    case PictureStyle::MenuBackground: DrawMenuBackground(picture); break;
    case PictureStyle::WarningIcon: DrawWarningIcon(picture); break;
    case PictureStyle::Shape: DrawShape(picture, row, label); break;
    case PictureStyle::FrameSheet: DrawFrameSheet(picture, row); break;
    case PictureStyle::Title: DrawTitle(picture, lettering ? *lettering : label); break;
    case PictureStyle::SkyGradient: DrawSkyGradient(picture, row); break;
    case PictureStyle::HillRow: DrawHillRow(picture, row, label); break;
    case PictureStyle::ParticleSheet: DrawParticleSheet(picture, row); break;
    case PictureStyle::BodyTorso:
    case PictureStyle::FaceFeatures:
    case PictureStyle::EyeWhites:
    case PictureStyle::Pupils:
    case PictureStyle::Arm:
    case PictureStyle::PunchArm:
    case PictureStyle::Leg:
    case PictureStyle::Sleeve:
    case PictureStyle::SeveredHead:
    case PictureStyle::Clothing: DrawBodyPartSheet(picture, row); break;
    }
    return picture;
}
