// The picture styles; see PictureStyles.h. The labelled look keeps the developer's style: numbered
// cells, pictures that show their file's name.
#include "tools/gamedata/PictureStyles.h"

#include "tools/gamedata/BodyPartStyles.h"
#include "tools/gamedata/CreatureStyles.h"
#include "tools/gamedata/HudStyles.h"
#include "tools/gamedata/NameHash.h"
#include "tools/gamedata/ParticleArt.h"
#include "tools/gamedata/SampledShapes.h"
#include "tools/gamedata/SceneryProps.h"
#include "tools/gamedata/SkyStyles.h"
#include "tools/gamedata/Symbols.h"
#include "tools/gamedata/TileSheetStyles.h"
#include "tools/gamedata/WornItemStyles.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Also the colour masks are drawn in: being opaque, it makes a mask's alpha equal to the coverage.
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kOutline{40, 32, 24, 255};
constexpr Rgba kShaded{178, 178, 178, 255};

// Dark text on light colours, white text on dark ones.
Rgba LabelColorOn(Rgba fill)
{
    // The weights add up to 1000, so the result stays within 0 to 255. Yellow (235, 235, 70) gives
    // 216 and gets dark text; blue (70, 70, 235) gives 88 and gets white.
    const int32_t luminance = (fill.r * 299 + fill.g * 587 + fill.b * 114) / 1000;
    return luminance > 140 ? kOutline : kWhite;
}

void DrawLabelledCellSheet(Picture& picture, const PictureRow& row, const GlyphRasterizer& label)
{
    // Cell width and height must not be zero. A strip at the right or bottom too small for a whole
    // cell stays transparent.
    const int32_t columns = picture.Width() / row.cellWidth;
    const int32_t rows = picture.Height() / row.cellHeight;
    for (int32_t cellY = 0; cellY < rows; ++cellY) {
        for (int32_t cellX = 0; cellX < columns; ++cellX) {
            const int32_t x = cellX * row.cellWidth;
            const int32_t y = cellY * row.cellHeight;
            const Rgba fill = CellColor(row, cellX, cellY);
            // The pixel left free on each side makes a gap of two between neighbouring cells. The
            // fill goes on top of this dark shape, one pixel further in, which leaves the rim.
            picture.FillRoundedRect(x + 1, y + 1, row.cellWidth - 2, row.cellHeight - 2, 4, kOutline);
            picture.FillRoundedRect(x + 2, y + 2, row.cellWidth - 4, row.cellHeight - 4, 3, fill);
            const std::string text = std::to_string(cellX) + "," + std::to_string(cellY);
            const int32_t width = label.MeasureText(text);
            // Centres the span from ascender to descender, not the digits themselves, so the
            // labels of all cells sit at the same height.
            const int32_t baseline = y + (row.cellHeight + label.Ascender() - label.Descender()) / 2;
            // Text wider than its cell starts left of it and runs into the neighbours, as the
            // drawing is given no cell bounds.
            label.DrawText(picture, x + (row.cellWidth - width) / 2, baseline, text, LabelColorOn(fill));
        }
    }
}

void DrawWarningIcon(Picture& picture)
{
    // Every measure comes from the width, so the picture has to be square. At 64 pixels the bar
    // covers rows 10 to 41 and the dot rows 44 to 53, leaving two rows between them.
    const int32_t side = picture.Width();
    picture.FillRoundedRect(0, 0, side, side, side / 6, kOutline);
    picture.FillRoundedRect(3, 3, side - 6, side - 6, side / 6 - 2, {214, 48, 40, 255});
    picture.FillRoundedRect(side / 2 - 4, side / 6, 8, side / 2, 3, kWhite);
    picture.FillCircle(side / 2, side * 4 / 5 - 2, 5, kWhite);
}

void DrawLabelledShape(Picture& picture, const PictureRow& row, const GlyphRasterizer& label)
{
    // The colour depends on the name alone, so a picture keeps it when others are added or its
    // size changes.
    const Rgba fill = ColorAtHue(HashName(row.name));
    const int32_t radius = std::min(picture.Width(), picture.Height()) / 4;
    picture.FillRoundedRect(2, 2, picture.Width() - 4, picture.Height() - 4, radius, kOutline);
    // Three pixels further in with a radius three smaller, so the rim keeps its width round the
    // corners. Sides under 10 pixels would give negative sizes here.
    picture.FillRoundedRect(5, 5, picture.Width() - 10, picture.Height() - 10, radius - 3, fill);
    // The base name: "game/pv_bos1_body2.hxtex" shows "pv_bos1_body2".
    std::string text = row.name;
    // Without a slash rfind returns npos, and adding 1 wraps it to 0, which keeps the whole name.
    // The next line likewise keeps everything when there is no dot, and otherwise cuts at the
    // first one.
    text = text.substr(text.rfind('/') + 1);
    text = text.substr(0, text.find('.'));
    const int32_t width = label.MeasureText(text);
    label.DrawText(picture, (picture.Width() - width) / 2, picture.Height() / 2, text, LabelColorOn(fill));
}

// Hills whose tops follow two slow triangle waves, outlined, the base name across them.
void DrawLabelledHillRow(Picture& picture, const PictureRow& row, const GlyphRasterizer& label)
{
    const Rgba fill = ColorAtHue(HashName(row.name));
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    const auto wave = [](int32_t x, int32_t period) {
        // Climbs from 0 to half the period and falls back, so the ends of neighbouring periods
        // meet without a jump. It expects x to be zero or more.
        const int32_t phase = x % period;
        return phase < period / 2 ? phase : period - phase;
    };
    // The lower limits keep the periods from becoming zero in a narrow picture, which would divide
    // by zero in `wave`.
    const int32_t longPeriod = std::max(8, width / 3);
    const int32_t shortPeriod = std::max(6, width / 7);
    for (int32_t x = 0; x < width; ++x) {
        // Rows count downward, so a larger wave means a lower hill. The waves add up to about a
        // quarter and an eighth of the height: in a picture 300 wide and 240 high, the tops stay
        // between rows 80 and 170.
        const int32_t top = height / 3 + wave(x, longPeriod) * height / longPeriod / 2 +
                            wave(x + 17, shortPeriod) * height / shortPeriod / 4;
        // Each column is three rows of outline and then fill down to the bottom edge; above it the
        // picture stays transparent.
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
    // The gradient always fills a whole picture, so it is drawn apart and cut to the rounded shape
    // by the mask. Both are 12 smaller than the title because they sit 6 pixels in from every
    // side.
    Picture banner(width - 12, height - 12);
    banner.FillVerticalGradient({255, 196, 84, 255}, {214, 104, 40, 255});
    Picture mask(width - 12, height - 12);
    mask.FillRoundedRect(0, 0, mask.Width(), mask.Height(), radius - 6, kWhite);
    for (int32_t y = 0; y < banner.Height(); ++y) {
        for (int32_t x = 0; x < banner.Width(); ++x) {
            // Any covered pixel is replaced outright, so the banner has a hard edge against the
            // outline, unlike the blended edge in DrawEmblem.
            if (mask.At(x, y).a != 0)
                picture.Set(x + 6, y + 6, banner.At(x, y));
        }
    }
    constexpr std::string_view kName = "Bramblia";
    const int32_t textWidth = lettering.MeasureText(kName);
    const int32_t x = (width - textWidth) / 2;
    const int32_t baseline = (height + lettering.Ascender() - lettering.Descender()) / 2 - 4;
    constexpr int32_t kOutlineWidth = 3;
    // Stamps the name at each of the 29 whole-pixel offsets within a circle of radius 3, which
    // gives an even, rounded border.
    for (int32_t dy = -kOutlineWidth; dy <= kOutlineWidth; ++dy) {
        for (int32_t dx = -kOutlineWidth; dx <= kOutlineWidth; ++dx) {
            if (dx * dx + dy * dy <= kOutlineWidth * kOutlineWidth)
                lettering.DrawText(picture, x + dx, baseline + dy, kName, kOutline);
        }
    }
    // Two pixels down, the shadow stays inside the three-pixel border, so a dark line still shows
    // beneath it. The white letters must come last, as they cover all but the shadow's lower edge.
    lettering.DrawText(picture, x, baseline + 2, kName, kShaded);
    lettering.DrawText(picture, x, baseline, kName, kWhite);
}


// The remainder keeps any hash below kSymbolCount; this relies on the symbols being numbered from
// 0 without gaps.
Symbol HashedSymbol(uint32_t hash) { return static_cast<Symbol>(hash % kSymbolCount); }

// A rounded body, light above and deep below, with a symbol of its own on it.
void DrawEmblem(Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height, Rgba fill, Symbol symbol)
{
    const int32_t radius = std::max(2, std::min(width, height) / 4);
    // The whole shape is first filled with the dark shade; the body then covers all but a rim two
    // pixels wide.
    picture.FillRoundedRect(x, y, width, height, radius, ShadeColor(fill, 45));
    // At least one pixel each way, so that a tiny emblem still has a body and a mask to work with.
    Picture body(std::max(1, width - 4), std::max(1, height - 4));
    body.FillVerticalGradient(LightenColor(fill, 30), ShadeColor(fill, 80));
    Picture mask(body.Width(), body.Height());
    mask.FillRoundedRect(0, 0, mask.Width(), mask.Height(), std::max(1, radius - 2), kWhite);
    for (int32_t row = 0; row < body.Height(); ++row) {
        // The mask's alpha serves as coverage, so the body's rounded corners fade into the dark
        // rim instead of ending in steps.
        for (int32_t column = 0; column < body.Width(); ++column)
            picture.Blend(x + 2 + column, y + 2 + row, body.At(column, row), mask.At(column, row).a);
    }
    const SubPoint centre{Sub(x) + Sub(width) / 2, Sub(y) + Sub(height) / 2};
    // Sized by the shorter side, so a long narrow emblem doesn't get a symbol too big for it. The
    // percentage is multiplied in before the division to keep the fraction.
    DrawSymbolWithShadow(picture, symbol, centre, Sub(std::min(width, height)) * 30 / 100, kWhite, {0, 0, 0, 80});
}

void DrawEmblemShape(Picture& picture, const PictureRow& row)
{
    // One hash picks both: the hue from its remainder by 360, the symbol from the bits above the
    // lowest nine. Two names that share a hue can therefore still differ in symbol.
    const uint32_t hash = HashName(row.name);
    DrawEmblem(picture, 1, 1, picture.Width() - 2, picture.Height() - 2, ColorAtHue(hash), HashedSymbol(hash >> 9));
}

void DrawEmblemCellSheet(Picture& picture, const PictureRow& row)
{
    const int32_t columns = picture.Width() / row.cellWidth;
    const int32_t rows = picture.Height() / row.cellHeight;
    // Shifts the symbol sequence for each sheet, so two sheets of the same layout needn't show the
    // same symbols in the same cells.
    const uint32_t hash = HashName(row.name);
    for (int32_t cellY = 0; cellY < rows; ++cellY) {
        for (int32_t cellX = 0; cellX < columns; ++cellX) {
            // Counts along the rows: with 16 columns, column 3 of row 2 is 35 and adds 245 to the
            // hash. Unsigned, so the sum may wrap without harm.
            const uint32_t index = static_cast<uint32_t>(cellY * columns + cellX);
            // Colours repeat after 360 cells; the symbol steps on differently each time round.
            DrawEmblem(picture, cellX * row.cellWidth + 1, cellY * row.cellHeight + 1, row.cellWidth - 2, row.cellHeight - 2,
                       CellColor(row, cellX, cellY), HashedSymbol(hash + index * 7 + index / 360 * 13));
        }
    }
}

// The resolution menu's backdrop: the default sky with its hills.
void DrawMenuBackground(Picture& picture)
{
    picture.FillVerticalGradient({92, 164, 236, 255}, {206, 234, 255, 255});
    // Drawn from back to front: each layer covers the ones before it, so hills1 ends up nearest
    // and changing the order would hide it.
    for (const char* name : {"game/hills3.hxtex", "game/hills2.hxtex", "game/hills1.hxtex"}) {
        // A row made up on the spot, since DrawHills takes its settings from one: full width, half
        // height and no cells.
        const PictureRow hills{name, "", PictureStyle::HillRow, picture.Width(), picture.Height() / 2, 0, 0};
        Picture layer(hills.width, hills.height);
        DrawHills(layer, hills);
        // Sets the layer on the bottom edge. Measured from the layer's height, it leaves no gap
        // when the picture's height is odd: 101 gives hills of 50 starting at row 51.
        const int32_t top = picture.Height() - hills.height;
        for (int32_t y = 0; y < layer.Height(); ++y) {
            // Blended and not pasted, because a paste would wipe out the sky and the farther hills
            // wherever the layer is transparent.
            for (int32_t x = 0; x < layer.Width(); ++x)
                picture.Blend(x, top + y, layer.At(x, y));
        }
    }
}

bool IsBorderStyle(PictureStyle style)
{
    // DrawLabelledPicture asks this twice: to keep these styles out of the numbered sheets even
    // when they have a cell width, and to give them their shipped look.
    return style == PictureStyle::BorderBox || style == PictureStyle::RaisedBorderBox ||
           style == PictureStyle::GlowBorderBox || style == PictureStyle::Checkbox;
}

// The developer's look: sheets of numbered cells and pictures named by their files.
Picture DrawLabelledPicture(const PictureRow& row, const PictureFonts& fonts)
{
    Picture picture(row.width, row.height);
    // The order of the tests matters: a cell width wins over the style, except for borders. The
    // styles handed back to DrawPicture must be passed on as Shipped, because with Labelled the
    // two functions would call each other without end.
    if (row.cellWidth > 0 && !IsBorderStyle(row.style))
        DrawLabelledCellSheet(picture, row, fonts.label);
    else if (row.style == PictureStyle::HillRow)
        DrawLabelledHillRow(picture, row, fonts.label);
    else if (row.style == PictureStyle::SkyGradient || row.style == PictureStyle::Title || IsBorderStyle(row.style) ||
             row.style == PictureStyle::RoundCaps || row.style == PictureStyle::MenuBackground)
        return DrawPicture(row, fonts, PackLook::Shipped);
    else
        DrawLabelledShape(picture, row, fonts.label);
    return picture;
}

}  // namespace

Rgba ColorAtHue(uint32_t hue)
{
    // Callers pass whole hashes and sums well above 360, so the hue is brought onto the wheel
    // here.
    hue %= 360;
    // Six sectors of 60 degrees; saturation and value fixed so every colour is bright and flat.
    const int32_t high = 235;
    const int32_t low = 70;
    // `rise` and `fall` run in opposite directions through a sector. Hue 90 lies 30 degrees into
    // sector 1, so `fall` is 153 and the colour is (153, 235, 70).
    const int32_t rise = low + static_cast<int32_t>(hue % 60) * (high - low) / 60;
    const int32_t fall = high - static_cast<int32_t>(hue % 60) * (high - low) / 60;
    const auto make = [](int32_t r, int32_t g, int32_t b) {
        return Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
    };
    // In each sector one channel is high, one low and the third moves between them. Neighbouring
    // sectors meet at the same colour, as at hue 60 with (235, 235, 70). The default is sector 5,
    // the last one possible after the remainder.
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
    // The column count comes from the row's width, so the cell width must not be zero. Both sheet
    // looks call this, which gives a cell the same base colour in either.
    const uint32_t index = static_cast<uint32_t>(cellRow * (row.width / row.cellWidth) + column);
    // From a start of 10 the hues go 10, 147, 284, 61. The brightness runs 100, 82 and 64 percent
    // and starts again with every fourth row.
    return ShadeColor(ColorAtHue(hueStart + index * 137), 100 - (cellRow % 3) * 18);
}

Picture DrawPicture(const PictureRow& row, const PictureFonts& fonts, PackLook look)
{
    // Decided before the picture is made, as the labelled look creates its own.
    if (look == PackLook::Labelled)
        return DrawLabelledPicture(row, fonts);
    Picture picture(row.width, row.height);
    // There is no default case, so a compiler that checks enum switches can report a style left
    // out here. A style without a case would come back as an empty, transparent picture.
    switch (row.style) {
    case PictureStyle::CellSheet: DrawEmblemCellSheet(picture, row); break;
    case PictureStyle::BorderBox: DrawBorderBox(picture, false, false); break;
    case PictureStyle::RaisedBorderBox: DrawBorderBox(picture, true, false); break;
    case PictureStyle::GlowBorderBox: DrawBorderBox(picture, false, true); break;
    case PictureStyle::Checkbox: DrawCheckbox(picture, row); break;
    // The diameter follows the width, so a picture lower than it is wide cuts the circle off at
    // top and bottom.
    case PictureStyle::RoundCaps: picture.FillCircle(row.width / 2, row.height / 2, row.width / 2, kWhite); break;
    case PictureStyle::MenuBackground: DrawMenuBackground(picture); break;
    case PictureStyle::WarningIcon: DrawWarningIcon(picture); break;
    case PictureStyle::Shape: DrawEmblemShape(picture, row); break;
    case PictureStyle::FrameSheet: DrawFrameSheet(picture, row); break;
    // The lettering font is optional; when its pointer is null the title is set in the label font
    // instead.
    case PictureStyle::Title: DrawTitle(picture, fonts.lettering ? *fonts.lettering : fonts.label); break;
    case PictureStyle::TileSheet: DrawTileSheet(picture, row); break;
    case PictureStyle::Liquid: DrawLiquidSheet(picture, row); break;
    case PictureStyle::Crack: DrawCrackSheet(picture, row); break;
    case PictureStyle::Creature: DrawCreatures(picture, row); break;
    case PictureStyle::Seeds: DrawSeedSheet(picture, row); break;
    case PictureStyle::SkyGradient: DrawSkyGradient(picture, row); break;
    case PictureStyle::HillRow: DrawHills(picture, row); break;
    case PictureStyle::Cloud: DrawCloud(picture, row); break;
    case PictureStyle::Sun: DrawSun(picture, row); break;
    case PictureStyle::Moon: DrawMoon(picture, row); break;
    case PictureStyle::Stars: DrawStarSheet(picture, row); break;
    case PictureStyle::SceneryProp: DrawSceneryProp(picture, row); break;
    case PictureStyle::HudButton: DrawHudButton(picture, row); break;
    case PictureStyle::HudIcon: DrawHudIcon(picture, row); break;
    case PictureStyle::ChatTabs: DrawChatTabSheet(picture, row, fonts.caption); break;
    case PictureStyle::InventoryTabs: DrawInventoryTabSheet(picture, row); break;
    // Gets the picture without its row, so nothing but the size can vary the result; the name
    // plays no part.
    case PictureStyle::Handle: DrawHandle(picture); break;
    case PictureStyle::Knob: DrawKnob(picture); break;
    case PictureStyle::TileOverlays: DrawTileOverlaySheet(picture, row); break;
    case PictureStyle::Flag: DrawFlag(picture); break;
    case PictureStyle::ShadeOverlay: DrawShadeOverlay(picture); break;
    case PictureStyle::ParticleSheet: DrawParticleSheet(picture, row); break;
    case PictureStyle::WingSheet: DrawWingSheet(picture, row); break;
    case PictureStyle::CapeSheet: DrawCapeSheet(picture, row); break;
    case PictureStyle::CompanionSheet: DrawCompanionSheet(picture, row); break;
    // These ten styles share one function, which is handed the whole row and so can still read
    // which style was asked for.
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
    case PictureStyle::ClothingIcons: DrawClothingIconSheet(picture, row); break;
    }
    return picture;
}
