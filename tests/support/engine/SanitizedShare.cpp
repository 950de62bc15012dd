// A share of an exhaustive table for the sanitized build; see SanitizedShare.h.
#include "tests/support/engine/SanitizedShare.h"

#include "tests/support/ModelWalks.h"
#include "tests/support/SanitizedTurn.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

bool RowInSanitizedShare(std::string_view table, size_t place, std::string_view row, int divisor)
{
    // A longer run (the walk factor at the divisor or more) takes every row.
    if (!SanitizedBuild() || divisor <= 1 || WalkCount(1) >= divisor)
        return true;
    if (!TakenAtDepth(place, CommitDepth(), divisor))
        return false;
    std::string note =
        TurnNote("Row \"" + std::string(row) + "\" of the table " + std::string(table), place, divisor);
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
        NoteTurnUnderWay(std::move(note));
    else
        NoteTurnOfParameter(table, row, std::move(note));
    return true;
}

}  // namespace testsupport
