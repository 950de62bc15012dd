// A share of an exhaustive table for the sanitized build. Under AddressSanitizer a whole client's frames
// cost several times what they cost optimised, and the optimised build of the test command runs each
// binary whole, every row of every table in it; the sanitized build, which looks for what the
// sanitizers see (a read out of bounds, an overflow), takes a share of a table's rows that turns with
// the commit (tests/support/SanitizedTurn.h): with a divisor d, row k is taken when (k + n) % d == 0, so
// any d commits in a row take every row, and a failure under way in a row says that it was this
// commit's turn. BRAMBLIA_WALK_FACTOR at the share's divisor or more, as in a longer run, takes every
// row there too.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace testsupport {

// Whether this run takes the row at `place` (from 0) of the table `table`, named `row`: always without
// AddressSanitizer, else by the commit's turn. Ask for each row in the table's order.
bool RowInSanitizedShare(std::string_view table, size_t place, std::string_view row, int divisor);

// The rows of `rows` this run takes, in their order (`nameOf(row)` names one, as the parameterised test of that row
// names its parameter).
template <typename Row, typename NameOf>
std::vector<Row> SanitizedShareOf(std::string_view table, const std::vector<Row>& rows, int divisor, NameOf nameOf)
{
    std::vector<Row> taken;
    for (size_t place = 0; place < rows.size(); ++place) {
        if (RowInSanitizedShare(table, place, nameOf(rows[place]), divisor))
            taken.push_back(rows[place]);
    }
    return taken;
}

}  // namespace testsupport
