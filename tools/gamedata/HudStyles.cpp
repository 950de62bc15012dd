// The HUD's pictures; see HudStyles.h.
#include "tools/gamedata/HudStyles.h"

#include "tools/gamedata/NameHash.h"
#include "tools/gamedata/PictureStyles.h"
#include "tools/gamedata/SampledShapes.h"
#include "tools/gamedata/Symbols.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Also the fill of the masks below, where only the alpha is read.
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kInk{36, 30, 40, 255};

// Matches anywhere in the name, its folder included, and minds upper and lower case.
bool Holds(const PictureRow& row, std::string_view fragment)
{
    return std::string_view(row.name).find(fragment) != std::string_view::npos;
}

// One look of the table below. The search stops at the first match, so a fragment that contains
// another must stand before it.
struct ButtonLook {
    const char* fragment;
    Symbol symbol;
    Rgba color;
};

// The first row whose fragment the file's name holds.
constexpr ButtonLook kButtonLooks[] = {
    {"menu_button", Symbol::Menu, {244, 150, 44, 255}},
    {"chat_button", Symbol::Chat, {60, 150, 232, 255}},
    {"friend_button", Symbol::Friends, {76, 188, 76, 255}},
    {"playerportal_button", Symbol::Globe, {40, 178, 170, 255}},
    {"leaderboard_button", Symbol::Trophy, {156, 92, 214, 255}},
    {"guild_button", Symbol::Shield, {208, 82, 82, 255}},
    {"store", Symbol::Bag, {232, 72, 84, 255}},
    {"btn_chat_setting", Symbol::Gear, {110, 136, 170, 255}},
    {"left_arrow", Symbol::ArrowLeft, {70, 130, 210, 255}},
    {"right_arrow", Symbol::ArrowRight, {70, 130, 210, 255}},
    {"jump", Symbol::ArrowUp, {70, 170, 110, 255}},
    {"punch_icon", Symbol::Fist, {226, 120, 60, 255}},
    {"attack_icon", Symbol::Sword, {200, 70, 60, 255}},
    {"cross", Symbol::Cross, {214, 60, 56, 255}},
};

// The result points into the constant table and needs no release; it is null when no fragment
// matches, and the caller then draws a button without a symbol.
const ButtonLook* FindButtonLook(const PictureRow& row)
{
    for (const ButtonLook& look : kButtonLooks) {
        if (Holds(row, look.fragment))
            return &look;
    }
    return nullptr;
}

// A rounded button body: a shadow under it, a dark rim, a gradient from light to deep, a band of
// light over its upper part.
// The gloss over a button's upper part: white fading down, in the rounded shape of its body.
void DrawButtonShine(Picture& p, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Radius and rim are worked out exactly as in DrawButtonBody and must stay the same there, or
    // the gloss leaves the body's outline. A 128 x 128 button has radius 32, rim 4 and a gloss
    // band of (128 - 12) * 44 / 100 = 51 rows.
    const int32_t radius = std::max(3, std::min(width, height) / 4);
    const int32_t rim = std::max(2, std::min(width, height) / 28);
    const int32_t band = (height - 3 * rim) * 44 / 100;
    Picture shine(width - 4 * rim, band);
    shine.FillVerticalGradient({255, 255, 255, 120}, {255, 255, 255, 24});
    Picture shineMask(shine.Width(), shine.Height());
    // The mask's shape is taller than the mask by one radius, so its lower corners fall outside
    // the picture: the gloss is rounded at the top and ends in a straight edge.
    shineMask.FillRoundedRect(0, 0, shine.Width(), shine.Height() + radius, std::max(2, radius - 2 * rim), kWhite);
    for (int32_t row = 0; row < shine.Height(); ++row) {
        for (int32_t column = 0; column < shine.Width(); ++column)
            p.Blend(x + 2 * rim + column, y + 2 * rim + row, shine.At(column, row), shineMask.At(column, row).a);
    }
}

// Paints from back to front: shadow, rim, gradient body, gloss. At height 128 with rim 4 the
// shadow ends at row 128, the rim at 124 and the body at 120, which leaves a strip of shadow under
// the button and a strip of rim under the body.
void DrawButtonBody(Picture& p, int32_t x, int32_t y, int32_t width, int32_t height, Rgba color)
{
    const int32_t radius = std::max(3, std::min(width, height) / 4);
    const int32_t rim = std::max(2, std::min(width, height) / 28);
    p.FillRoundedRect(x + 1, y + rim + 1, width - 2, height - rim - 1, radius, {0, 0, 0, 70});
    p.FillRoundedRect(x, y, width, height - rim, radius, ShadeColor(color, 42));
    // The gradient can only fill a whole rectangle, so it is drawn into a picture of its own and
    // carried over through a rounded mask. The mask's alpha serves as coverage, which keeps the
    // corners smooth.
    Picture body(width - 2 * rim, height - 3 * rim);
    body.FillVerticalGradient(LightenColor(color, 30), ShadeColor(color, 78));
    Picture mask(body.Width(), body.Height());
    mask.FillRoundedRect(0, 0, mask.Width(), mask.Height(), radius - rim, kWhite);
    for (int32_t row = 0; row < body.Height(); ++row) {
        for (int32_t column = 0; column < body.Width(); ++column) {
            const int32_t coverage = mask.At(column, row).a;
            if (coverage > 0)
                p.Blend(x + rim + column, y + rim + row, body.At(column, row), coverage);
        }
    }
    DrawButtonShine(p, x, y, width, height);
}

// Converts to sub-pixel units before halving, so an odd size is not cut to a whole pixel first.
SubPoint CentreOf(const Picture& p) { return {Sub(p.Width()) / 2, Sub(p.Height()) / 2}; }

// A symbol as an icon: a dark edge round it, its colour, and a glint.
void DrawOutlinedSymbol(Picture& p, Symbol symbol, SubPoint centre, int32_t half, Rgba color)
{
    // The dark copy is two pixels larger and one pixel lower, and must come first. The edge
    // therefore looks thicker below the symbol than above it.
    DrawSymbol(p, symbol, {centre.x, centre.y + Sub(1)}, half + Sub(2), ShadeColor(color, 35));
    DrawSymbol(p, symbol, centre, half, color);
}

// Picks the symbol by the last digit in the name: 1 gives Star, 2 Crown, and so on to 6 for Leaf.
// Only one digit is read, so a name ending in 12 counts as 2.
Symbol RoleSymbol(const PictureRow& row)
{
    constexpr Symbol kRoles[] = {Symbol::Star, Symbol::Crown, Symbol::Shield, Symbol::Heart, Symbol::Bolt, Symbol::Leaf};
    const std::string_view name(row.name);
    const size_t digit = name.find_last_of("0123456789");
    const size_t index = digit == std::string_view::npos ? 0 : static_cast<size_t>(name[digit] - '1');
    // Digits above 6 are held at the last symbol. A 0 wraps to a huge unsigned index and lands
    // there too, while a name without a digit takes the first symbol.
    return kRoles[std::min(index, std::size(kRoles) - 1)];
}

// The facet's corners are percentages of the gem's half size, so it keeps its place at any picture
// size. Half is 40 percent of the shorter side, which leaves a margin of about a tenth all round.
void DrawGemIcon(Picture& p)
{
    const SubPoint centre = CentreOf(p);
    const int32_t half = Sub(std::min(p.Width(), p.Height())) * 40 / 100;
    DrawOutlinedSymbol(p, Symbol::Gem, centre, half, {64, 214, 168, 255});
    // A bright facet at the upper left.
    FillPolygon(p,
                std::vector<SubPoint>{{centre.x - half * 40 / 100, centre.y - half * 60 / 100},
                                      {centre.x - half * 8 / 100, centre.y - half * 60 / 100},
                                      {centre.x - half * 22 / 100, centre.y - half * 26 / 100},
                                      {centre.x - half * 66 / 100, centre.y - half * 26 / 100}},
                {220, 255, 240, 220});
}

// A tab with rounded upper corners over the cell's width, its bottom edge straight.
void DrawTab(Picture& p, int32_t left, int32_t top, int32_t width, int32_t height, Rgba color)
{
    // Built apart from the sheet, so that the parts reaching below the cell are cut off at its
    // foot and do not run into the cell underneath.
    Picture tab(width, height);
    const int32_t radius = height / 4;
    // One radius is added to the height to push the lower corners out of the picture. For a height
    // of 64 the radius is 16 and the shape runs from row 4 to 84, cut at 64.
    tab.FillRoundedRect(2, 4, width - 4, height + radius, radius, ShadeColor(color, 45));
    // The fill starts two pixels inside the dark shape at the sides and three at the top, but
    // reaches the bottom edge, so the tab has no rim along its foot.
    Picture fill(width - 8, height - 7);
    fill.FillVerticalGradient(LightenColor(color, 28), color);
    Picture mask(fill.Width(), fill.Height());
    mask.FillRoundedRect(0, 0, fill.Width(), fill.Height() + radius, radius - 2, kWhite);
    for (int32_t y = 0; y < fill.Height(); ++y) {
        for (int32_t x = 0; x < fill.Width(); ++x)
            tab.Blend(4 + x, 7 + y, fill.At(x, y), mask.At(x, y).a);
    }
    tab.FillRect(6, 9, width - 12, 2, {255, 255, 255, 90});
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Clear pixels are skipped, so the corners leave the sheet as it was. The others are
            // stored, not blended, and keep the soft alpha of their edges.
            if (tab.At(x, y).a != 0)
                p.Set(left + x, top + y, tab.At(x, y));
        }
    }
}

}  // namespace

// The look comes from the file's name alone. A name without a row in the table still gets a
// button, in a colour hashed from the name and with no symbol.
void DrawHudButton(Picture& picture, const PictureRow& row)
{
    // A hit area lies over a box of its own colour, the price's icon on it: only a gloss, clear elsewhere.
    if (Holds(row, "btn_hit")) {
        DrawButtonShine(picture, 0, 0, picture.Width(), picture.Height());
        return;
    }
    const ButtonLook* look = FindButtonLook(row);
    const Rgba color = look ? look->color : ColorAtHue(HashName(row.name));
    DrawButtonBody(picture, 0, 0, picture.Width(), picture.Height(), color);
    if (!look)
        return;
    const int32_t side = std::min(picture.Width(), picture.Height());
    // The symbol sits a fortieth of the side above the middle, since the shadow takes up the
    // picture's lowest rows. On a 128 pixel button that is about 3 pixels.
    const SubPoint centre{Sub(picture.Width()) / 2, Sub(picture.Height()) / 2 - Sub(side) / 40};
    DrawSymbolWithShadow(picture, look->symbol, centre, Sub(side) * 31 / 100, kWhite, {0, 0, 0, 90});
}

void DrawHudIcon(Picture& picture, const PictureRow& row)
{
    const SubPoint centre = CentreOf(picture);
    const int32_t half = Sub(std::min(picture.Width(), picture.Height())) * 40 / 100;
    // The first match wins, so the order counts: "token_pve" must be tested before "token", which
    // it contains. A name that matches nothing gets a star in a colour hashed from the name.
    if (Holds(row, "cash_icon"))
        DrawGemIcon(picture);
    else if (Holds(row, "token_pve"))
        DrawOutlinedSymbol(picture, Symbol::Coin, centre, half, {170, 200, 236, 255});
    else if (Holds(row, "token"))
        DrawOutlinedSymbol(picture, Symbol::Coin, centre, half, {246, 198, 60, 255});
    else if (Holds(row, "voucher"))
        DrawOutlinedSymbol(picture, Symbol::Ticket, centre, half, {236, 110, 170, 255});
    else if (Holds(row, "busy_chatting")) {
        DrawOutlinedSymbol(picture, Symbol::Chat, centre, half, kWhite);
        // The dots go on after the white symbol, in dark ink at half its size and slightly above
        // its centre.
        DrawSymbol(picture, Symbol::Dots, {centre.x, centre.y - half / 8}, half / 2, kInk);
    } else if (Holds(row, "busy_brb"))
        DrawOutlinedSymbol(picture, Symbol::Clock, centre, half, {250, 230, 150, 255});
    else if (Holds(row, "gui_rol_"))
        DrawOutlinedSymbol(picture, RoleSymbol(row), centre, half, ColorAtHue(HashName(row.name)));
    else if (Holds(row, "tut_arrow"))
        DrawOutlinedSymbol(picture, Symbol::ArrowDown, centre, half, {255, 204, 40, 255});
    else if (Holds(row, "skin_selected_marker"))
        DrawOutlinedSymbol(picture, Symbol::Ring, centre, half, kWhite);
    else
        DrawOutlinedSymbol(picture, Symbol::Star, centre, half, ColorAtHue(HashName(row.name)));
}

// Each sheet row holds one tab twice: chosen at the left, not chosen at the right. The number of
// rows follows from the row's height, and without a caption font the tabs are drawn bare.
void DrawChatTabSheet(Picture& picture, const PictureRow& row, const GlyphRasterizer* caption)
{
    // The tabs' sheet rows in the chat's order; row 3 is not used by any tab.
    constexpr const char* kTabNames[] = {"All", "World", "Private", "", "System", "Custom"};
    const int32_t rows = row.height / row.cellHeight;
    for (int32_t cellRow = 0; cellRow < rows; ++cellRow) {
        for (int32_t column = 0; column < 2; ++column) {
            const bool chosen = column == 0;
            const int32_t left = column * row.cellWidth;
            const int32_t top = cellRow * row.cellHeight;
            DrawTab(picture, left, top, row.cellWidth, row.cellHeight,
                    chosen ? Rgba{120, 196, 240, 255} : Rgba{70, 96, 128, 255});
            // Sheet rows past the end of the list count as nameless, so a taller sheet gets blank
            // tabs and does not read outside the array.
            const std::string_view name = cellRow < static_cast<int32_t>(std::size(kTabNames)) ? kTabNames[cellRow] : "";
            if (!caption || name.empty())
                continue;
            const int32_t width = caption->MeasureText(name);
            const int32_t x = left + (row.cellWidth - width) / 2;
            // Centres the line from ascender to descender in the cell, then lowers it by 3 pixels.
            // With a cell 64 high, ascender 28 and descender 7 the baseline is (64 + 28 - 7) / 2 +
            // 3 = 45.
            const int32_t baseline = top + (row.cellHeight + caption->Ascender() - caption->Descender()) / 2 + 3;
            // The shadow goes first, two pixels right and down, so the name covers it.
            caption->DrawText(picture, x + 2, baseline + 2, name, {0, 0, 0, 110});
            caption->DrawText(picture, x, baseline, name, chosen ? Rgba{255, 255, 255, 255} : Rgba{196, 210, 226, 255});
        }
    }
}

// The layout is fixed at four columns by four rows, and each of the sixteen cells is filled once.
// Only the cell size is taken from the row, so the picture must have room for 4 x 4 cells.
void DrawInventoryTabSheet(Picture& picture, const PictureRow& row)
{
    const int32_t w = row.cellWidth;
    const int32_t h = row.cellHeight;
    const auto centre = [&](int32_t column, int32_t cellRow) { return SubPoint{Sub(column * w + w / 2), Sub(cellRow * h + h / 2)}; };
    const int32_t half = Sub(w) * 32 / 100;
    // Tab backgrounds (column 1 and cell (3, 0)): near white, the panel tints them; each with its
    // own number of notches along its foot, so no two are alike.
    int32_t notches = 1;
    // The order of this list sets the notch counts: cell (1, 0) gets one notch and cell (3, 0)
    // gets five. Moving an entry changes the marks of those after it.
    for (const auto& [column, cellRow] : {std::pair{1, 0}, {1, 1}, {1, 2}, {1, 3}, {3, 0}}) {
        DrawTab(picture, column * w, cellRow * h, w, h, {226, 230, 236, 255});
        // Notches are 3 pixels wide and 6 apart, starting 8 from the left, so the fifth ends 35
        // pixels into the cell.
        for (int32_t notch = 0; notch < notches; ++notch)
            picture.FillRect(column * w + 8 + notch * 6, cellRow * h + h - 8, 3, 2, {196, 200, 210, 255});
        ++notches;
    }
    // The tabs' icons, each left of its tab.
    DrawOutlinedSymbol(picture, Symbol::Grid, centre(0, 0), half, {250, 226, 160, 255});
    DrawOutlinedSymbol(picture, Symbol::Block, centre(0, 1), half, {196, 132, 80, 255});
    DrawOutlinedSymbol(picture, Symbol::Seed, centre(0, 2), half, {110, 200, 90, 255});
    DrawOutlinedSymbol(picture, Symbol::Shirt, centre(0, 3), half, {120, 170, 230, 255});
    DrawOutlinedSymbol(picture, Symbol::Star, centre(2, 0), half, {236, 110, 200, 255});
    // The search switch (shown and hidden) and the magnifier.
    DrawButtonBody(picture, 3 * w + 4, 1 * h + 4, w - 8, h - 8, {90, 150, 210, 255});
    // Same shape as the button above it, in a greyer colour, so the two states can be told apart.
    DrawButtonBody(picture, 3 * w + 4, 2 * h + 4, w - 8, h - 8, {110, 120, 140, 255});
    DrawOutlinedSymbol(picture, Symbol::Minus, centre(2, 1), half, kWhite);
    DrawOutlinedSymbol(picture, Symbol::Plus, centre(2, 2), half, kWhite);
    DrawOutlinedSymbol(picture, Symbol::Magnifier, centre(2, 3), half, kWhite);
    DrawOutlinedSymbol(picture, Symbol::Check, centre(3, 3), half, {140, 220, 120, 255});
}

// The box is taken as square, its side read from the width. Glow is handled first and returns, so
// raised has no effect together with it.
void DrawBorderBox(Picture& picture, bool raised, bool glow)
{
    const int32_t side = picture.Width();
    if (glow) {
        // Four translucent layers, each one pixel further in, lie over one another: the outermost
        // ring gets one layer and the fourth ring all four, so the glow grows stronger inward. The
        // radius shrinks with the inset to keep the corners parallel.
        for (int32_t inset = 0; inset < 4; ++inset)
            picture.FillRoundedRect(inset, inset, side - 2 * inset, side - 2 * inset, 8 - inset, {255, 236, 120, 60});
        picture.FillRoundedRect(4, 4, side - 8, side - 8, 5, {255, 226, 80, 255});
        picture.FillRoundedRect(6, 6, side - 12, side - 12, 3, kWhite);
        return;
    }
    picture.FillRoundedRect(0, 0, side, side, 7, {150, 150, 150, 255});
    picture.FillRoundedRect(1, 1, side - 2, side - 2, 6, kWhite);
    // Covers the lower half but stops one pixel short of the edge to keep the outline. With a side
    // of 48 it fills rows 24 to 46.
    if (raised)
        picture.FillRoundedRect(1, side / 2, side - 2, side / 2 - 1, 6, {190, 190, 190, 255});
    // A bevel inside the border: light along the top, a soft shade along the bottom.
    picture.FillRoundedRect(3, 3, side - 6, side - 6, 4, {214, 214, 214, 255});
    // One row shorter than the grey shape under it, so a single grey line stays visible at the
    // foot: row 44 for a side of 48.
    picture.FillRoundedRect(3, 3, side - 6, side - 7, 4, raised ? Rgba{232, 232, 232, 255} : kWhite);
}

// Both cells get the same box; the tick is added to the second one after the loop. The inside is
// ten pixels smaller than the cell each way, which leaves a dark border of three pixels within the
// box's two pixel margin.
void DrawCheckbox(Picture& picture, const PictureRow& row)
{
    for (int32_t cell = 0; cell < 2; ++cell) {
        const int32_t x = cell * row.cellWidth;
        picture.FillRoundedRect(x + 2, 3, row.cellWidth - 4, row.cellHeight - 4, 7, {0, 0, 0, 70});
        picture.FillRoundedRect(x + 2, 2, row.cellWidth - 4, row.cellHeight - 4, 7, {60, 70, 92, 255});
        Picture inside(row.cellWidth - 10, row.cellHeight - 10);
        inside.FillVerticalGradient({214, 222, 232, 255}, kWhite);
        Picture mask(inside.Width(), inside.Height());
        mask.FillRoundedRect(0, 0, mask.Width(), mask.Height(), 4, kWhite);
        for (int32_t y = 0; y < inside.Height(); ++y) {
            for (int32_t column = 0; column < inside.Width(); ++column)
                picture.Blend(x + 5 + column, 5 + y, inside.At(column, y), mask.At(column, y).a);
        }
    }
    // The middle of the second cell is one and a half cells from the left: 48 pixels for a cell 32
    // wide.
    const SubPoint centre{Sub(row.cellWidth) + Sub(row.cellWidth) / 2, Sub(row.cellHeight) / 2};
    const int32_t half = Sub(row.cellWidth) * 36 / 100;
    // A larger dark tick one pixel lower gives the green one an edge, as in DrawOutlinedSymbol.
    DrawSymbol(picture, Symbol::Check, {centre.x, centre.y + Sub(1)}, half + Sub(2), {20, 80, 30, 255});
    DrawSymbol(picture, Symbol::Check, centre, half, {64, 190, 80, 255});
}

// The name's hash sets the first hue, so sheets with different names tend to start at different
// colours. Cells are numbered row by row, and only whole cells that fit into the picture are
// drawn.
void DrawFrameSheet(Picture& picture, const PictureRow& row)
{
    const uint32_t hueStart = HashName(row.name) % 360;
    const int32_t columns = picture.Width() / row.cellWidth;
    const int32_t rows = picture.Height() / row.cellHeight;
    const int32_t radius = std::max(2, std::min(row.cellWidth, row.cellHeight) / 6);
    for (int32_t cellY = 0; cellY < rows; ++cellY) {
        for (int32_t cellX = 0; cellX < columns; ++cellX) {
            const uint32_t index = static_cast<uint32_t>(cellY * columns + cellX);
            // Steps of 137 around a circle of 360 put neighbours far apart: from 10 the hues go
            // 147, 284, then 421, which is 61. As 137 and 360 share no factor, a hue returns only
            // after 360 cells.
            const Rgba color = ColorAtHue(hueStart + index * 137);
            // A frame of its own colour with a dark edge outside and a light line inside; clear in
            // the middle, where the framed thing shows.
            Picture frame(row.cellWidth, row.cellHeight);
            // Three nested shapes, each one pixel further in, leave three lines once the middle is
            // cleared: dark, coloured and light.
            frame.FillRoundedRect(0, 0, row.cellWidth, row.cellHeight, radius, ShadeColor(color, 45));
            frame.FillRoundedRect(1, 1, row.cellWidth - 2, row.cellHeight - 2, radius - 1, color);
            frame.FillRoundedRect(2, 2, row.cellWidth - 4, row.cellHeight - 4, std::max(1, radius - 2), LightenColor(color, 45));
            // The pixels are set, since blending a clear colour over them would change nothing. A
            // 32 x 32 cell keeps a clear middle of 26 x 26.
            for (int32_t y = 3; y < row.cellHeight - 3; ++y) {
                for (int32_t x = 3; x < row.cellWidth - 3; ++x)
                    frame.Set(x, y, {0, 0, 0, 0});
            }
            picture.Paste(frame, cellX * row.cellWidth, cellY * row.cellHeight);
        }
    }
}

// A tab over the whole picture with three grip lines on it, all placed in percentages of its size.
void DrawHandle(Picture& picture)
{
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    DrawTab(picture, 0, 0, width, height, {120, 150, 184, 255});
    for (int32_t line = 0; line < 3; ++line) {
        // The lines start at 40, 55 and 70 percent of the height, so at rows 24, 33 and 42 when it
        // is 60.
        const int32_t y = height * (40 + 15 * line) / 100;
        picture.FillRoundedRect(width * 30 / 100, y, width * 40 / 100, 4, 2, {60, 78, 100, 255});
        // A lighter core two pixels high inside the four pixel line leaves a dark edge above and
        // below.
        picture.FillRoundedRect(width * 30 / 100, y + 1, width * 40 / 100, 2, 1, {200, 214, 230, 255});
    }
}

// Works in a square of the shorter side at the picture's upper left, so a picture that is not
// square keeps the rest clear.
void DrawKnob(Picture& picture)
{
    const int32_t side = std::min(picture.Width(), picture.Height());
    const SubPoint centre{Sub(side) / 2, Sub(side) / 2};
    // The radius is one pixel less than half the side, so the shadow, moved down by one pixel,
    // still just fits the square.
    FillDisc(picture, {centre.x, centre.y + Sub(1)}, Sub(side) / 2 - Sub(1), {0, 0, 0, 80});
    FillDisc(picture, centre, Sub(side) / 2 - Sub(1), {60, 76, 100, 255});
    // The first function decides which sub-pixel points lie inside, the second gives the colour by
    // pixel row. The face is two pixels smaller than the disc below it, which leaves a dark rim.
    // The mix runs from 0 at the top to 128 at half height.
    PaintSampled(
        picture, 0, 0, side, side,
        [&](int32_t sx, int32_t sy) { return InsideEllipse(sx, sy, centre, Sub(side) / 2 - Sub(3), Sub(side) / 2 - Sub(3)); },
        [&](int32_t, int32_t y) { return MixColors({250, 252, 255, 255}, {150, 176, 210, 255}, y * 256 / side); });
    FillEllipse(picture, {centre.x, centre.y - Sub(side) / 6}, Sub(side) / 4, Sub(side) / 8, {255, 255, 255, 150});
}

// Each mark is a square of the cell's height at the left of its cell. A sheet of more than five
// cells starts again with the first mark.
void DrawTileOverlaySheet(Picture& picture, const PictureRow& row)
{
    const int32_t cells = row.width / row.cellWidth;
    const int32_t side = row.cellHeight;
    for (int32_t cell = 0; cell < cells; ++cell) {
        const int32_t x = cell * row.cellWidth;
        switch (cell % 5) {
        case 0:
            // Soft, as the reach preview pulses it over every tile within reach.
            picture.FillRoundedRect(x + 1, 1, side - 2, side - 2, 5, {255, 255, 255, 150});
            // Setting the pixels lowers the alpha from 150 to 48, which blending more white could
            // not do. A brighter ring two pixels wide remains around them.
            for (int32_t y = 3; y < side - 3; ++y) {
                for (int32_t column = 3; column < side - 3; ++column)
                    picture.Set(x + column, y, {255, 255, 255, 48});
            }
            break;
        case 1:
            // Draws a bracket in each corner, with cx and cy choosing the right and lower ones.
            // There the upright bar moves 6 pixels right and the level bar 7 pixels down, so the
            // angle points outward.
            for (const auto& [cx, cy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                const int32_t left = x + 1 + cx * (side - 10);
                const int32_t top = 1 + cy * (side - 10);
                picture.FillRect(left, top + (cy == 0 ? 0 : 7), 8, 2, kWhite);
                picture.FillRect(left + (cx == 0 ? 0 : 6), top, 2, 9, kWhite);
            }
            break;
        case 2:
            FillDisc(picture, {Sub(x) + Sub(side) / 2, Sub(side) / 2}, Sub(side) * 44 / 100, {255, 255, 255, 220});
            DrawSymbol(picture, Symbol::Plus, {Sub(x) + Sub(side) / 2, Sub(side) / 2}, Sub(side) * 26 / 100, {40, 90, 170, 255});
            break;
        case 3:
            // Dots of two pixels every four pixels run along all four edges at once. A side of 32
            // gets seven per edge, at offsets 2 to 26.
            for (int32_t along = 2; along < side - 2; along += 4) {
                for (const auto& [dx, dy] : {std::pair{along, 1}, {along, side - 3}, {1, along}, {side - 3, along}})
                    picture.FillRect(x + dx, dy, 2, 2, kWhite);
            }
            break;
        default:
            // A strong outline with a thinner, fainter one five pixels inside it.
            picture.OutlineRect(x + 1, 1, side - 2, side - 2, 2, kWhite);
            picture.OutlineRect(x + 6, 6, side - 12, side - 12, 1, {255, 255, 255, 180});
            break;
        }
    }
}

void DrawFlag(Picture& picture)
{
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    for (int32_t y = 0; y < height; ++y) {
        // Maps each pixel row to one of 13 stripes, even ones red, so the first and last are both
        // red. A height that 13 does not divide gives stripes that differ by a row.
        const bool red = (y * 13 / height) % 2 == 0;
        picture.FillRect(0, y, width, 1, red ? Rgba{196, 40, 52, 255} : Rgba{246, 246, 246, 255});
    }
    picture.FillRect(0, 0, width * 2 / 5, height * 7 / 13, {40, 56, 120, 255});
    for (int32_t y = 1; y < height * 7 / 13 - 1; y += 2) {
        // Rows advance by two, and y % 4 / 2 alternates between 0 and 1, so every other row of
        // dots starts one pixel further right: row 1 at x = 1, row 3 at x = 2.
        for (int32_t x = 1 + y % 4 / 2; x < width * 2 / 5 - 1; x += 2)
            picture.Set(x, y, {236, 236, 240, 255});
    }
    // Drawn last, so the faint dark edge lies over stripes and corner field alike.
    picture.OutlineRect(0, 0, width, height, 1, {0, 0, 0, 70});
}

void DrawShadeOverlay(Picture& picture)
{
    const int32_t height = picture.Height();
    for (int32_t y = 0; y < height; ++y) {
        // The distance to the nearer edge makes the upper and lower halves mirror each other.
        const int32_t fromEdge = std::min(y, height - 1 - y);
        // Falls evenly from 200 at the edges toward 0 at half height. For a height of 100, row 0
        // gets 200, row 25 gets 100 and row 49 gets 4. The value stays within 0 to 200, so the
        // cast to a byte loses nothing.
        const int32_t alpha = std::max(0, 200 - fromEdge * 400 / height);
        picture.FillRect(0, y, picture.Width(), 1, {0, 0, 0, static_cast<uint8_t>(alpha)});
    }
}
