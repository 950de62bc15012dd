// A share of an exhaustive table for the sanitized build. Under AddressSanitizer a whole client's frames
// cost several times what they cost optimised, and the optimised build of the test command runs each
// binary whole, every row of every table in it; the sanitized build, which looks for what the
// sanitizers see (a read out of bounds, an overflow), takes a share of a table's rows that turns with
// the commit: with a divisor d, row k (its place in the table, from 0) is taken when (k + n) % d == 0,
// n being the commit's depth (BRAMBLIA_COMMIT_DEPTH, the first-parent count of commits the test command
// passes; 0 where it is unset), so any d commits in a row take every row between them. A failing test
// that ran a row of the share says so (SanitizedShareListener). BRAMBLIA_WALK_FACTOR at the share's
// divisor or more, as in a longer run, takes every row there too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The commit's depth, which turns the share.
uint64_t CommitDepth();

// Whether a run at commit depth `depth` takes the row at `place` of a table shared by `divisor`.
constexpr bool RowInShareAtDepth(size_t place, uint64_t depth, int divisor)
{
    return divisor <= 1 || (place + depth) % static_cast<uint64_t>(divisor) == 0;
}

// Whether this run takes the row at `place` of the table `table`, named `row`: always without
// AddressSanitizer, else by the rotation. A row taken is noted for the test under way, whose failure then
// names it.
bool RowInSanitizedShare(std::string_view table, size_t place, std::string_view row, int divisor);

// The walks a test whose optimised run walks `walks` takes: one in `divisor` of them under AddressSanitizer, all of
// them otherwise (BRAMBLIA_WALK_FACTOR multiplies either, tests/support/ModelWalks.h).
int SanitizedShareOfWalks(int walks, int divisor);

// The rows of `rows` this run takes, in their order (`nameOf(row)` names one).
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

// What a failing test says of the share's rows it ran: the row asked last in the test itself, or, for a
// parameterised test whose parameter is a row (its name the row's name), that row; empty when it ran none.
std::string SanitizedShareNoteFor(std::string_view testName);

}  // namespace testsupport
