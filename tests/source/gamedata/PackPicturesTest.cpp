// The shipped pack's pictures look like the game's, not like the developer's labelled look: no tile
// cell, cloud or button shows the label text that look writes on it (a cell's "column,row", a
// picture's file name). The check finds text as a glyph-shaped run of even colour with every pixel
// just outside the glyphs clearly different, anywhere in the cell or picture; the same rows drawn in
// the labelled look must be found out, so the check cannot pass by seeing nothing. The main tile
// sheet holds its materials where the layout says (every frame of a block differs from the others,
// its open sides rimmed, dirt's open top green with grass), and a liquid's frames differ likewise.
#include "engine/renderer/TextureFile.h"
#include "engine/util/FileInstance.h"
#include "source/world/BlobFrameTable.h"
#include "tests/source/gamedata/GeneratedPack.h"
#include "tests/support/engine/RenderTest.h"
#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/GlyphRasterizer.h"
#include "tools/gamedata/PictureStyles.h"
#include "tools/gamedata/TileSheetLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Text stands where the pixels are the text's colour blended over an even background by the glyphs'
// coverage, each within this of that blend, with the two colours at least the contrast apart.
constexpr int kBlendTolerance = 32;
constexpr int kGlyphContrast = 60;

// A picture's pixels as the game reads them from its file, rows from the top.
struct PackPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Rgba> pixels;

    Rgba At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

PackPicture ReadPackPicture(const std::string& name)
{
    PackPicture picture;
    const FileInstance file(name);
    TextureFile texture;
    if (!file.IsLoaded() || !texture.Parse(file.GetData(), static_cast<size_t>(file.GetSize()))) {
        ADD_FAILURE() << "cannot read " << name;
        return picture;
    }
    const std::vector<uint8_t> level = texture.GetRawLevelPixels(0, false);
    picture.width = texture.GetImageWidth();
    picture.height = texture.GetImageHeight();
    const int32_t stride = texture.GetTextureWidth() * 4;
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint8_t* row = level.data() + static_cast<size_t>((texture.GetTextureHeight() - 1 - y) * stride);
        for (int32_t x = 0; x < picture.width; ++x)
            picture.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    return picture;
}

PackPicture FromPicture(const Picture& drawn)
{
    return {drawn.Width(), drawn.Height(), drawn.Pixels()};
}

int ColourDistance(Rgba a, Rgba b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// A text's shape in the label font: each pixel its glyphs touch with their coverage, the pixels they
// cover fully, and the pixels just round them that they do not touch at all.
struct TextPixel {
    int32_t x;
    int32_t y;
    int32_t coverage;
};

struct TextShape {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<TextPixel> covered;
    std::vector<TextPixel> ring;
    TextPixel core{0, 0, 0};
};

TextShape ShapeOf(const GlyphRasterizer& font, const std::string& text)
{
    const int32_t width = font.MeasureText(text) + 4;
    const int32_t height = font.Ascender() - font.Descender() + 4;
    Picture glyphs(width, height);
    font.DrawText(glyphs, 2, 2 + font.Ascender(), text, {255, 255, 255, 255});
    TextShape shape{width, height, {}, {}, {0, 0, 0}};
    const auto touched = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < width && y < height && glyphs.At(x, y).a > 0;
    };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const int32_t coverage = glyphs.At(x, y).a;
            if (coverage > 0) {
                shape.covered.push_back({x, y, coverage});
                if (coverage > shape.core.coverage)
                    shape.core = {x, y, coverage};
                continue;
            }
            bool near = false;
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx)
                    near = near || touched(x + dx, y + dy);
            }
            if (near)
                shape.ring.push_back({x, y, 0});
        }
    }
    return shape;
}

// A pixel as it shows over black: a clear pixel is black, so text on a clear cell stands out too.
Rgba Premultiplied(Rgba c)
{
    const auto channel = [&c](uint8_t value) { return static_cast<uint8_t>(value * c.a / 255); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

bool ShapeStandsAt(const PackPicture& picture, const TextShape& shape, int32_t left, int32_t top)
{
    const Rgba background = Premultiplied(picture.At(left + shape.ring[0].x, top + shape.ring[0].y));
    // The text's own colour, from the most covered pixel: small glyphs cover few pixels fully.
    const Rgba mostCovered = Premultiplied(picture.At(left + shape.core.x, top + shape.core.y));
    const auto extend = [&](uint8_t back, uint8_t blended) {
        return static_cast<uint8_t>(std::clamp(back + (blended - back) * 255 / shape.core.coverage, 0, 255));
    };
    const Rgba text{extend(background.r, mostCovered.r), extend(background.g, mostCovered.g),
                    extend(background.b, mostCovered.b), 255};
    if (ColourDistance(text, background) < kGlyphContrast)
        return false;
    for (const TextPixel& pixel : shape.ring) {
        if (ColourDistance(Premultiplied(picture.At(left + pixel.x, top + pixel.y)), background) > kBlendTolerance)
            return false;
    }
    for (const TextPixel& pixel : shape.covered) {
        const Rgba blend = MixColors(background, text, pixel.coverage * 256 / 255);
        if (ColourDistance(Premultiplied(picture.At(left + pixel.x, top + pixel.y)), blend) > kBlendTolerance)
            return false;
    }
    return true;
}

// Whether the text stands anywhere in the box (the whole text inside it).
bool ShowsText(const PackPicture& picture, const TextShape& shape, int32_t boxX, int32_t boxY, int32_t boxWidth,
               int32_t boxHeight)
{
    if (shape.ring.empty())
        return false;
    for (int32_t top = boxY; top + shape.height <= boxY + boxHeight; ++top) {
        for (int32_t left = boxX; left + shape.width <= boxX + boxWidth; ++left) {
            if (ShapeStandsAt(picture, shape, left, top))
                return true;
        }
    }
    return false;
}

std::string BaseName(const std::string& name)
{
    const std::string file = name.substr(name.rfind('/') + 1);
    return file.substr(0, file.find('.'));
}

// The first place the labelled look's text stands in the picture: "column,row" of a cell, or the
// file's name on a picture without cells; "" when there is none.
std::string FindLabelText(const PackPicture& picture, const PictureRow& row, const GlyphRasterizer& font)
{
    if (row.cellWidth == 0) {
        const std::string name = BaseName(row.name);
        return ShowsText(picture, ShapeOf(font, name), 0, 0, picture.width, picture.height) ? name : "";
    }
    for (int32_t cellY = 0; cellY < row.height / row.cellHeight; ++cellY) {
        for (int32_t cellX = 0; cellX < row.width / row.cellWidth; ++cellX) {
            const std::string text = std::to_string(cellX) + "," + std::to_string(cellY);
            if (ShowsText(picture, ShapeOf(font, text), cellX * row.cellWidth, cellY * row.cellHeight, row.cellWidth,
                          row.cellHeight))
                return "cell " + text;
        }
    }
    return "";
}

// Tile sheets are drawn by one routine, so the main sheet (its layout) and one sheet of hashed
// materials stand for them all.
bool IsTextFree(const PictureRow& row)
{
    if (row.style == PictureStyle::TileSheet)
        return row.name == std::string("game/tiles_page1.hxtex") || row.name == std::string("game/tiles_page2.hxtex");
    return row.style == PictureStyle::Cloud || row.style == PictureStyle::HudButton;
}

class PackPicturesTest : public testsupport::RenderTest {
protected:
    PackPicturesTest() : RenderTest(16, 16)
    {
        gamedatatest::CopyGeneratedPack(m_program.Path());
        EXPECT_TRUE(m_label.Open(BRAMBLIA_DEJAVU_SANS, 8));
    }

    GlyphRasterizer m_label;
};

TEST_F(PackPicturesTest, TilesCloudsAndButtonsShowNoTextWhereTheLabelledLookIsFoundOut)
{
    int checked = 0;
    for (const PictureRow& row : PictureRows()) {
        if (!IsTextFree(row))
            continue;
        SCOPED_TRACE(row.name);
        ++checked;
        EXPECT_EQ(FindLabelText(ReadPackPicture(row.name), row, m_label), "");
        // A name wider than its picture's inside runs over the labelled look's border.
        if (row.cellWidth > 0 || m_label.MeasureText(BaseName(row.name)) <= row.width - 12) {
            EXPECT_NE(FindLabelText(FromPicture(DrawPicture(row, {m_label}, PackLook::Labelled)), row, m_label), "");
        }
    }
    EXPECT_GE(checked, 40);
}

// The cell of frame `frame` of a block at (cellX, cellY).
PackPicture CellOf(const PackPicture& sheet, int32_t cellX, int32_t cellY)
{
    PackPicture cell{32, 32, {}};
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 32; ++x)
            cell.pixels.push_back(sheet.At(cellX * 32 + x, cellY * 32 + y));
    }
    return cell;
}

TEST_F(PackPicturesTest, TheMainTileSheetHoldsEachMaterialInItsConnectionFramesWhereTheLayoutSays)
{
    const PackPicture sheet = ReadPackPicture("game/tiles_page1.hxtex");
    ASSERT_EQ(sheet.width, 1024);
    for (const TileBlock& block : kTileBlocks) {
        SCOPED_TRACE(static_cast<int>(block.material));
        std::vector<std::vector<Rgba>> frames;
        for (int32_t frame = 0; frame < kBlobFrameCount; ++frame) {
            const PackPicture cell = CellOf(sheet, block.cellX + frame % kTileBlockColumns, block.cellY + frame / kTileBlockColumns);
            EXPECT_EQ(std::count(frames.begin(), frames.end(), cell.pixels), 0) << "frame " << frame;
            frames.push_back(cell.pixels);
        }
        // The frame joined on every side has no rim: its edge rows look like its middle rows. The lone
        // frame's top row is its rim, darker than the joined frame's top row.
        const PackPicture joined = CellOf(sheet, block.cellX, block.cellY);
        const PackPicture lone = CellOf(sheet, block.cellX + 12 % kTileBlockColumns, block.cellY + 12 / kTileBlockColumns);
        int differing = 0;
        for (int32_t x = 4; x < 28; ++x)
            differing += ColourDistance(joined.At(x, 0), lone.At(x, 0)) > 20;
        EXPECT_GT(differing, 16) << "the lone frame's open top is rimmed";
        const bool seeThrough = block.material == TileMaterial::Glass || block.material == TileMaterial::Ice;
        for (int32_t x = 0; x < 32 && !seeThrough; ++x)
            EXPECT_EQ(joined.At(x, 0).a, 255) << "the joined frame is solid to its top edge";
        if (block.material == TileMaterial::Dirt) {
            // Grass along the lone dirt's open top: green over red and blue, a few pixels down.
            const Rgba grass = lone.At(16, 3);
            EXPECT_GT(grass.g, grass.r + 30) << "grass on the open top";
            const Rgba earth = joined.At(16, 3);
            EXPECT_LT(earth.g, earth.r) << "no grass on a joined top";
        }
    }
}

}  // namespace
