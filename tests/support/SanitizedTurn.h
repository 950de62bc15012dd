// The turn of the sanitized build's shares. The sanitized build runs a share of what the optimised build runs whole
// (a table's rows, tests/support/engine/SanitizedShare.h; a walk test's walks, ModelWalks.h): with a divisor d, the
// item at place k (from 0) runs when (k + n) % d == 0, n being the commit's turn (BRAMBLIA_COMMIT_DEPTH, which the
// test command passes: the commit's first-parent depth in a full clone, a number of the commit's id in a shallow
// clone and of the tree's hash in a tree without history, tools/checkout-turn.sh; 0 where it is unset), so in a full
// clone any d commits in a row take every place between them, and elsewhere each commit takes places of its own.
//
// What a share runs notes itself as under way; a failure of the test (SanitizedTurnListener.h), and a sanitizer's
// report, which ends the process before GoogleTest prints anything, are followed by that note: which item it was, and
// that it ran because it was this commit's turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

// Whether this build runs under AddressSanitizer or ThreadSanitizer, which take the shares.
bool SanitizedBuild();

// The commit's depth, which turns the shares.
uint64_t CommitDepth();

// Whether the item at `place` of a share of `divisor` is taken at commit depth `depth`.
constexpr bool TakenAtDepth(size_t place, uint64_t depth, int divisor)
{
    return divisor <= 1 || (place + depth) % static_cast<uint64_t>(divisor) == 0;
}

// "item at place k ... ran in this commit's turn of ..." for the item `what` (a row, a walk).
std::string TurnNote(std::string_view what, size_t place, int divisor);

// Notes `note` as what runs now, until the test ends or another is noted.
void NoteTurnUnderWay(std::string note);
// Notes `note` for the parameterised test whose parameter is named `parameterName`, a row of `table`, as it starts:
// the test of the instantiation named as the table, or else the one test of that parameter's name.
void NoteTurnOfParameter(std::string_view table, std::string_view parameterName, std::string note);

namespace turndetail {
std::string TurnUnderWay();
// The note of the test `suite`.`test` of a parameterised suite; empty for one that is no share's row.
std::string TurnOfParameterisedTest(std::string_view suite, std::string_view test);
// As TurnUnderWay, but empty rather than waiting when the note is being written: a sanitizer's report may come from
// a thread that holds its lock.
std::string TurnUnderWayIfFree();
}  // namespace turndetail

}  // namespace testsupport
