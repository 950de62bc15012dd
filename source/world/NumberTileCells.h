// The cells of its sheet a number tile shows the number of its text with: the ones (twenty of them,
// from the sheet's first cell on) and the twenties (from the sheet's third row on). A number the
// sheet has no cells for is held to those it has, so a server's text never picks a cell off it.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

struct NumberTileCells {
    // False for a sheet too small to hold both kinds of cells: nothing is shown.
    bool shown = false;
    CL_Vec2<int32_t> ones;
    CL_Vec2<int32_t> twenties;
};

// The cells of the number `text` writes on a sheet of `columns` by `rows` cells.
NumberTileCells NumberTileCellsOf(const std::string& text, int32_t columns, int32_t rows);
