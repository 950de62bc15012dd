// See NumberTileCells.h.
#include "world/NumberTileCells.h"

#include "engine/core/Log.h"
#include "engine/util/TextUtils.h"

#include <algorithm>

namespace {

constexpr int32_t kOnesPerTwenty = 20;
// The twenties' cells start on this row of the sheet.
constexpr int32_t kFirstTwentiesRow = 2;

}  // namespace

NumberTileCells NumberTileCellsOf(const std::string& text, int32_t columns, int32_t rows)
{
    NumberTileCells cells;
    // The ones fill the sheet from its first cell (on a sheet narrower than twenty cells, into the
    // next row), before the twenties' rows.
    if (columns < 1 || rows <= kFirstTwentiesRow || static_cast<int64_t>(columns) * kFirstTwentiesRow < kOnesPerTwenty)
        return cells;
    const int64_t twenties = static_cast<int64_t>(columns) * (rows - kFirstTwentiesRow);
    const int64_t largest = twenties * kOnesPerTwenty - 1;
    // The text is the number alone.
    const int32_t read = StringToInt(text, "number");
    const auto number = static_cast<int32_t>(std::clamp<int64_t>(read, 0, largest));
    if (number != read) {
        // Drawn every frame: said once for each text.
        static std::string lastHeld;
        if (text != lastHeld) {
            lastHeld = text;
            LogMessage("A number tile's text %s has no cells on its sheet: shown as %d", ServerTextForLog(text).c_str(),
                       number);
        }
    }
    const int32_t ones = number % kOnesPerTwenty;
    const int32_t tens = number / kOnesPerTwenty;
    cells.shown = true;
    cells.ones = {ones % columns, ones / columns};
    cells.twenties = {tens % columns, tens / columns + kFirstTwentiesRow};
    return cells;
}
