// A share of an exhaustive table for the sanitized build. Under AddressSanitizer a whole client's frames
// cost several times what they cost optimised, and the optimised build of the test command runs each
// binary whole, every row of every table in it; the sanitized build, which looks for what the
// sanitizers see (a read out of bounds, an overflow), takes a share of a table's rows, drawn by the
// run's walk seed (tests/support/ModelWalks.h), so each commit checks another share. BRAMBLIA_WALK_FACTOR
// at the share's divisor or more, as in a longer run, takes every row there too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Whether this run takes the table's row named `row`: always without AddressSanitizer, else one row in
// `divisor`, the same rows for one seed.
bool RowInSanitizedShare(std::string_view table, std::string_view row, int divisor);

// The walks a test whose optimised run walks `walks` takes: one in `divisor` of them under AddressSanitizer, all of
// them otherwise (BRAMBLIA_WALK_FACTOR multiplies either, tests/support/ModelWalks.h).
int SanitizedShareOfWalks(int walks, int divisor);

// The rows of `rows` this run takes, in their order (`nameOf(row)` names one).
template <typename Row, typename NameOf>
std::vector<Row> SanitizedShareOf(std::string_view table, const std::vector<Row>& rows, int divisor, NameOf nameOf)
{
    std::vector<Row> taken;
    for (const Row& row : rows) {
        if (RowInSanitizedShare(table, nameOf(row), divisor))
            taken.push_back(row);
    }
    return taken;
}

}  // namespace testsupport
