// The store's, hub's and ads' pictures; see StoreArt.h.
#include "tools/gamedata/StoreArt.h"

#include "tools/gamedata/NameHash.h"
#include "tools/gamedata/TextureFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

// Turns each row of the store tables into a file. WriteStoreArt opens the two letter sizes, walks
// the picture rows, then the text rows, and stops at the first failure. DrawStoreArt makes a
// picture of the row's size and picks one drawing function by style; the sheet styles split the
// row's captions and draw cell by cell. Colours come from a hash of the row's name, so a file
// keeps its hue from run to run. Layers are painted back to front, so the order of the calls
// inside a drawing function matters.
constexpr Rgba kArtOutline{36, 28, 22, 255};
constexpr Rgba kArtWhite{255, 255, 255, 255};
constexpr Rgba kPlateFill{34, 38, 58, 235};
constexpr Rgba kPlateEdge{120, 132, 180, 255};
// Shared by the highlight frame and the lit tabs, so a change here alters both.
constexpr Rgba kGlow{255, 214, 64, 255};
constexpr int32_t kSmallLetters = 14;
// Tried first for a caption; kSmallLetters takes over when the text is too wide at this size.
constexpr int32_t kLargeLetters = 26;
// Both the width of the glow in pixels and the divisor of its fade in DrawHighlight.
constexpr int32_t kGlowWidth = 7;

// A bright colour at `hue` degrees on the wheel, from red through yellow, green, cyan, blue, magenta.
Rgba HueColor(uint32_t hue)
{
    // Any hash may be passed in, as it is wrapped onto the wheel here. Each 60-degree sector holds
    // one channel at 240 and one at 40 while the third climbs or falls between them. Hue 90 is
    // sector 1 with rise 100 and fall 100, which gives {140, 240, 40}, a yellow-green.
    hue %= 360;
    const int32_t sector = static_cast<int32_t>(hue / 60);
    // Multiplied before dividing, or the integer division would give 0 throughout. The largest
    // rise is 59 * 200 / 60 = 196 and the largest fall 200, so low plus either stays within 240
    // and the casts to uint8_t lose nothing.
    const int32_t rise = static_cast<int32_t>(hue % 60) * 200 / 60;
    const int32_t fall = 200 - rise;
    const int32_t low = 40;
    switch (sector) {
    case 0: return {240, static_cast<uint8_t>(low + rise), static_cast<uint8_t>(low), 255};
    case 1: return {static_cast<uint8_t>(low + fall), 240, static_cast<uint8_t>(low), 255};
    case 2: return {static_cast<uint8_t>(low), 240, static_cast<uint8_t>(low + rise), 255};
    case 3: return {static_cast<uint8_t>(low), static_cast<uint8_t>(low + fall), 240, 255};
    case 4: return {static_cast<uint8_t>(low + rise), static_cast<uint8_t>(low), 240, 255};
    default: return {240, static_cast<uint8_t>(low), static_cast<uint8_t>(low + fall), 255};
    }
}

// Keeps empty parts, so a caption's position still matches its cell: "A||B" gives "A", "" and "B".
// An empty string gives one empty part, not an empty list.
std::vector<std::string> SplitCaptions(std::string_view captions)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= captions.size()) {
        // find returns npos after the last bar; the min turns that into the string's end. start
        // then becomes size + 1, which ends the loop.
        const size_t end = std::min(captions.find('|', start), captions.size());
        parts.emplace_back(captions.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// White letters with a dark shadow, centred on `centerX`, the baseline at `baseline`; the large
// letters when they fit in `width`, else the small ones.
void DrawCaption(Picture& picture, const StoreArtLettering& lettering, const std::string& text, int32_t centerX,
                 int32_t middleY, int32_t width)
{
    // Only the large letters are measured against the width. The small ones are the last resort
    // and are drawn whatever their length, so a row's captions have to be short enough for them.
    const GlyphRasterizer* font = lettering.large;
    if (!font || font->MeasureText(text) > width)
        font = lettering.small;
    // Either font pointer may be null. With no usable font, or no text, the picture is left as it
    // was.
    if (!font || text.empty())
        return;
    const int32_t textWidth = font->MeasureText(text);
    const int32_t x = centerX - textWidth / 2;
    // Places the letters so that their height is centred on middleY, then lifts them 2 pixels.
    // With an ascender of 20 and a descender of 6 the baseline lands 7 - 2 = 5 pixels below
    // middleY.
    const int32_t baseline = middleY + (font->Ascender() - font->Descender()) / 2 - 2;
    // The two shadow copies go first, one and two pixels down and right, so that the white letters
    // end up on top.
    font->DrawText(picture, x + 1, baseline + 1, text, kArtOutline);
    font->DrawText(picture, x + 2, baseline + 2, text, kArtOutline);
    font->DrawText(picture, x, baseline, text, kArtWhite);
}

// Built from one-pixel rows that widen toward the middle: radius 2 gives widths 1, 3, 5, 3, 1. The
// shape is 2 * radius + 1 pixels across, and a negative radius draws nothing.
void FillDiamond(Picture& picture, int32_t centerX, int32_t centerY, int32_t radius, Rgba color)
{
    for (int32_t dy = -radius; dy <= radius; ++dy) {
        const int32_t half = radius - std::abs(dy);
        picture.FillRect(centerX - half, centerY + dy, 2 * half + 1, 1, color);
    }
}

// Two layouts chosen by height: tall posters stack the badge over the caption, low ones put them
// side by side. The caption is the row's whole text, not split at bars.
void DrawAdPoster(Picture& picture, const StoreArtRow& row, const StoreArtLettering& lettering)
{
    const Rgba hue = HueColor(HashName(row.name));
    picture.FillVerticalGradient(ShadeColor(hue, 45), ShadeColor(hue, 95));
    picture.OutlineRect(0, 0, row.width, row.height, 3, kArtOutline);
    picture.OutlineRect(5, 5, row.width - 10, row.height - 10, 1, kArtWhite);
    const bool tall = row.height >= 100;
    // The badge is half as wide again as it is high. At 320 x 180 it is 90 x 60 at (115, 30); at
    // 512 x 64 it is 66 x 44 at (14, 10).
    const int32_t badge = tall ? row.height / 3 : row.height - 20;
    const int32_t badgeX = tall ? (row.width - badge * 3 / 2) / 2 : 14;
    const int32_t badgeY = tall ? row.height / 6 : 10;
    picture.FillRoundedRect(badgeX, badgeY, badge * 3 / 2, badge, badge / 4, kArtOutline);
    picture.FillRoundedRect(badgeX + 3, badgeY + 3, badge * 3 / 2 - 6, badge - 6, badge / 4 - 2, kArtWhite);
    if (lettering.large) {
        const int32_t adWidth = lettering.large->MeasureText("AD");
        const int32_t baseline = badgeY + (badge + lettering.large->Ascender() - lettering.large->Descender()) / 2 - 2;
        // Centred by hand and not through DrawCaption, because the letters take the poster's hue
        // and have no shadow. Without large letters the badge stays blank.
        lettering.large->DrawText(picture, badgeX + (badge * 3 / 2 - adWidth) / 2, baseline, "AD", ShadeColor(hue, 60));
    }
    if (tall)
        DrawCaption(picture, lettering, row.captions, row.width / 2, row.height * 3 / 4, row.width - 20);
    else
        DrawCaption(picture, lettering, row.captions, (badgeX + badge * 3 / 2 + row.width) / 2, row.height / 2,
                    row.width - badgeX - badge * 3 / 2 - 20);
}

// The edge colour fills the whole plate and the inner fill covers all but a 3-pixel rim. The
// icon's size follows the height, and the rest of the plate stays empty.
void DrawPlate(Picture& picture, const StoreArtRow& row, bool token)
{
    picture.FillRoundedRect(0, 0, row.width, row.height, row.height / 3, kPlateEdge);
    picture.FillRoundedRect(3, 3, row.width - 6, row.height - 6, row.height / 3 - 2, kPlateFill);
    const int32_t radius = row.height / 2 - 10;
    // Puts the gem's left tip 8 pixels from the edge and the coin 8 pixels further in. At height
    // 64 the radius is 22, so the centre is at 30 for the gem and 38 for the coin.
    const int32_t centerX = 8 + radius + (token ? 8 : 0);
    const int32_t centerY = row.height / 2;
    if (token) {
        picture.FillCircle(centerX, centerY, radius, {150, 96, 20, 255});
        picture.FillCircle(centerX, centerY, radius - 3, {246, 196, 60, 255});
        picture.FillCircle(centerX, centerY, radius / 2, {214, 150, 36, 255});
    } else {
        FillDiamond(picture, centerX, centerY, radius, {20, 90, 60, 255});
        FillDiamond(picture, centerX, centerY, radius - 3, {70, 230, 150, 255});
        FillDiamond(picture, centerX - radius / 3, centerY - radius / 3, radius / 4, kArtWhite);
    }
}

// A glow along the inside of the picture's edge, clear in the middle.
void DrawHighlight(Picture& picture)
{
    for (int32_t y = 0; y < picture.Height(); ++y) {
        for (int32_t x = 0; x < picture.Width(); ++x) {
            // The distance to the nearest of the four sides, 0 on the border itself. It is taken
            // from the picture's size, so one frame runs round the whole picture.
            const int32_t edge = std::min({x, y, picture.Width() - 1 - x, picture.Height() - 1 - y});
            if (edge >= kGlowWidth)
                continue;
            Rgba color = kGlow;
            // Fades in seven steps from alpha 255 at the border through 146 at distance 3 to 37 at
            // distance 6. Pixels further in are never written.
            color.a = static_cast<uint8_t>(255 - edge * 255 / kGlowWidth);
            picture.Set(x, y, color);
        }
    }
}

// Calls draw once per cell, left to right then top to bottom, with the cell's corner, size, index
// and caption. Cells beyond the last caption get an empty string, so draw still runs for them.
template <typename Cell>
void ForEachCell(const StoreArtRow& row, Cell&& draw)
{
    const int32_t cellWidth = row.cellWidth > 0 ? row.cellWidth : row.width;
    const int32_t cellHeight = row.cellHeight > 0 ? row.cellHeight : row.height;
    const std::vector<std::string> captions = SplitCaptions(row.captions);
    // Whole cells only; a remainder at the right or bottom gets no call. A 1024 x 480 sheet of 256
    // x 160 cells has 4 columns and 3 rows, so caption 8 belongs to the cell at (0, 320).
    const int32_t columns = row.width / cellWidth;
    const int32_t rows = row.height / cellHeight;
    for (int32_t cellY = 0; cellY < rows; ++cellY) {
        for (int32_t cellX = 0; cellX < columns; ++cellX) {
            const size_t index = static_cast<size_t>(cellY * columns + cellX);
            draw(cellX * cellWidth, cellY * cellHeight, cellWidth, cellHeight, static_cast<uint32_t>(index),
                 index < captions.size() ? captions[index] : std::string());
        }
    }
}

void DrawCaptionSheet(Picture& picture, const StoreArtRow& row, const StoreArtLettering& lettering)
{
    // Reduced before the per-cell steps are added, since a sum that wrapped round 32 bits would
    // jump to an unrelated hue.
    const uint32_t hueStart = HashName(row.name) % 360;
    ForEachCell(row, [&](int32_t x, int32_t y, int32_t w, int32_t h, uint32_t index, const std::string& caption) {
        // Steps of 137 degrees keep neighbours apart: from hue 0 the cells get 0, 137, 274, 51,
        // 188.
        const Rgba fill = HueColor(hueStart + index * 137);
        const int32_t radius = std::min(w, h) / 8;
        // Three layers: the outline, the fill 3 pixels inside it, and a band in another shade over
        // the fill's top third. Each is inset equally on both sides, hence twice the inset off the
        // size.
        picture.FillRoundedRect(x + 2, y + 2, w - 4, h - 4, radius, kArtOutline);
        picture.FillRoundedRect(x + 5, y + 5, w - 10, h - 10, radius - 2, fill);
        picture.FillRoundedRect(x + 5, y + 5, w - 10, (h - 10) / 3, radius - 2, ShadeColor(fill, 120));
        if (h >= 120) {
            // The caption's name on top and below it the picture, or the amount it gives beside a gem;
            // the price goes over the lower third.
            const size_t lineBreak = caption.find('\n');
            const std::string name = caption.substr(0, lineBreak);
            // With no line break lineBreak is npos, and substr then returns the whole caption as
            // the name.
            DrawCaption(picture, lettering, name, x + w / 2, y + h / 6 + 2, w - 16);
            if (lineBreak == std::string::npos) {
                const int32_t icon = h / 7;
                picture.FillCircle(x + w / 2, y + h / 2 - 4, icon, ShadeColor(fill, 60));
                picture.FillCircle(x + w / 2, y + h / 2 - 4, icon - 4, ShadeColor(fill, 130));
            } else {
                // The gem and the amount centred together, a gap between them.
                const std::string amount = caption.substr(lineBreak + 1);
                const int32_t gem = h / 10;
                const int32_t gap = 6;
                const GlyphRasterizer* font = lettering.large;
                // Makes the choice DrawCaption would make, but early, because the text's width is
                // needed to place the gem. In a 256 x 160 cell the gem's half-width is 16, which
                // leaves 256 - 16 - 32 - 6 = 202 pixels for the amount.
                if (!font || font->MeasureText(amount) > w - 16 - 2 * gem - gap)
                    font = lettering.small;
                const int32_t textWidth = font ? font->MeasureText(amount) : 0;
                // Centres gem, gap and text as one block. With w 256, gem 16 and a 90-pixel text
                // the block is 128 wide, so it starts at x + 64 and the text at x + 102.
                const int32_t left = x + (w - (2 * gem + gap + textWidth)) / 2;
                const int32_t middleY = y + h / 2 - 2;
                FillDiamond(picture, left + gem, middleY, gem, {20, 90, 60, 255});
                FillDiamond(picture, left + gem, middleY, gem - 3, {70, 230, 150, 255});
                // The width passed makes DrawCaption pick the font measured above. An exact fit
                // keeps the large letters; one pixel less than the small text's width refuses
                // them, as they would be at least that wide.
                DrawCaption(picture, lettering, amount, left + 2 * gem + gap + textWidth / 2, middleY,
                            font == lettering.large ? textWidth : textWidth - 1);
            }
        } else {
            DrawCaption(picture, lettering, caption, x + w / 2, y + h / 2, w - 16);
        }
    });
}

// Tabs: each tab's caption on a rounded tab in its own colour, plain and lit; `perRow` puts a tab in
// each row (lit in column 1), else in each column (lit in row 1).
void DrawTabSheet(Picture& picture, const StoreArtRow& row, const StoreArtLettering& lettering, bool perRow)
{
    // Both cell sizes must be above zero here, as they are used directly as divisors; a size of 0
    // does not mean the whole picture as it does in ForEachCell.
    const uint32_t hueStart = HashName(row.name) % 360;
    const std::vector<std::string> captions = SplitCaptions(row.captions);
    const int32_t columns = row.width / row.cellWidth;
    for (int32_t cellY = 0; cellY < row.height / row.cellHeight; ++cellY) {
        for (int32_t cellX = 0; cellX < columns; ++cellX) {
            // The tab number selects both hue and caption, so a tab's plain and lit cells match.
            // In a 230 x 240 sheet with a tab per row and 115 x 80 cells, the cell at (115, 80) is
            // tab 1, lit.
            const int32_t tab = perRow ? cellY : cellX;
            const bool lit = (perRow ? cellX : cellY) == 1;
            const int32_t x = cellX * row.cellWidth;
            const int32_t y = cellY * row.cellHeight;
            const int32_t w = row.cellWidth;
            const int32_t h = row.cellHeight;
            const Rgba fill = HueColor(hueStart + static_cast<uint32_t>(tab) * 137);
            const int32_t radius = std::min(w, h) / 6;
            picture.FillRoundedRect(x + 2, y + 2, w - 4, h - 4, radius, lit ? kGlow : kArtOutline);
            picture.FillRoundedRect(x + 6, y + 6, w - 12, h - 12, radius - 3, lit ? ShadeColor(fill, 125) : ShadeColor(fill, 75));
            const size_t index = static_cast<size_t>(tab);
            DrawCaption(picture, lettering, index < captions.size() ? captions[index] : std::string(), x + w / 2,
                        y + h / 2, w - 16);
        }
    }
}

void DrawWorldSheet(Picture& picture, const StoreArtRow& row, const StoreArtLettering& lettering)
{
    const uint32_t hueStart = HashName(row.name) % 360;
    ForEachCell(row, [&](int32_t x, int32_t y, int32_t w, int32_t h, uint32_t index, const std::string& caption) {
        const Rgba ground = HueColor(hueStart + index * 97);
        // Paints the sky line by line; the mixing weight runs from 0 at the top to just under 256
        // at the bottom.
        for (int32_t line = 0; line < h; ++line)
            picture.FillRect(x, y + line, w, 1, MixColors({90, 150, 230, 255}, {200, 230, 250, 255}, line * 256 / h));
        picture.FillCircle(x + w * 4 / 5, y + h / 4, h / 8, {255, 236, 120, 255});
        // The hills are circles centred below the cell, so only their tops show. At 256 x 128 the
        // centres are at x 42, 128 and 213 and y 149, with radius 64, so they rise to y 85.
        for (int32_t hill = 0; hill < 3; ++hill)
            picture.FillCircle(x + w * (1 + 2 * hill) / 6, y + h + h / 6, h / 2, ShadeColor(ground, 70 + 15 * hill));
        // The height is what remains below h * 5 / 6, not h / 6, which could round to one row
        // short: at h = 128 the band is rows 106 to 127, 22 rows, while h / 6 is 21.
        picture.FillRect(x, y + h * 5 / 6, w, h - h * 5 / 6, ShadeColor(ground, 55));
        picture.OutlineRect(x, y, w, h, 3, kArtOutline);
        DrawCaption(picture, lettering, caption, x + w / 2, y + h / 2, w - 16);
    });
}

void DrawBanner(Picture& picture, const StoreArtRow& row, const StoreArtLettering& lettering)
{
    const Rgba hue = HueColor(HashName(row.name));
    picture.FillRoundedRect(0, 0, row.width, row.height, row.height / 4, kArtOutline);
    // The gradient call fills a whole picture, so it is made on a strip of its own and pasted 3
    // pixels in, leaving the outline as a rim. The row must be more than 6 pixels each way.
    Picture strip(row.width - 6, row.height - 6);
    strip.FillVerticalGradient(ShadeColor(hue, 110), ShadeColor(hue, 55));
    picture.Paste(strip, 3, 3);
    // Diamonds every 48 pixels along the middle, painted before the caption so that the letters
    // lie over them.
    for (int32_t x = 16; x < row.width - 16; x += 48)
        FillDiamond(picture, x, row.height / 2, row.height / 8, ShadeColor(hue, 130));
    DrawCaption(picture, lettering, row.captions, row.width / 2, row.height / 2, row.width - 20);
}

// Creates missing folders, replaces an existing file and reports the outcome once at the end.
// Empty data counts as a failure.
bool WriteArtFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, because buffered bytes may reach the disk only now and a failure
    // then shows in the stream's state.
    file.close();
    if (error || !file || bytes.empty()) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

// A row whose style has no case here would come back as the untouched picture, so a new style
// needs its own case.
Picture DrawStoreArt(const StoreArtRow& row, const StoreArtLettering& lettering)
{
    Picture picture(row.width, row.height);
    switch (row.style) {
    case StoreArtStyle::AdPoster: DrawAdPoster(picture, row, lettering); break;
    case StoreArtStyle::CounterPlate: DrawPlate(picture, row, false); break;
    case StoreArtStyle::TokenPlate: DrawPlate(picture, row, true); break;
    case StoreArtStyle::Highlight: DrawHighlight(picture); break;
    case StoreArtStyle::CaptionSheet: DrawCaptionSheet(picture, row, lettering); break;
    case StoreArtStyle::TabRows: DrawTabSheet(picture, row, lettering, true); break;
    case StoreArtStyle::TabColumns: DrawTabSheet(picture, row, lettering, false); break;
    case StoreArtStyle::WorldSheet: DrawWorldSheet(picture, row, lettering); break;
    case StoreArtStyle::Banner: DrawBanner(picture, row, lettering); break;
    }
    return picture;
}

bool WriteStoreArt(const std::filesystem::path& folder, const std::string& boldFont)
{
    GlyphRasterizer small;
    GlyphRasterizer large;
    // Both sizes come from the same face and are opened before anything is written, so a font that
    // cannot be opened leaves the folder unchanged.
    if (!small.Open(boldFont, kSmallLetters) || !large.Open(boldFont, kLargeLetters))
        return false;
    // Holds pointers to the two local rasterisers, so it must not outlive this function.
    const StoreArtLettering lettering{&small, &large};
    for (const StoreArtRow& row : StoreArtRows()) {
        // The ad posters are drawn opaque: the kit's frames replace them whole.
        const bool opaque = row.style == StoreArtStyle::AdPoster;
        if (!WriteArtFile(folder / row.name, EncodeTextureFile(DrawStoreArt(row, lettering), !opaque)))
            return false;
    }
    // Text rows are written byte for byte, without the closing null. Files written before a
    // failure stay in place.
    for (const StoreDataRow& row : StoreDataRows()) {
        const std::string_view text(row.text);
        if (!WriteArtFile(folder / row.name, std::vector<uint8_t>(text.begin(), text.end())))
            return false;
    }
    return true;
}
