// A share of an exhaustive table for the sanitized build; see SanitizedShare.h.
#include "tests/support/engine/SanitizedShare.h"

#include "engine/util/HashUtils.h"
#include "tests/support/ModelWalks.h"
#include "tests/support/engine/MemoryLimit.h"

#include <cstdint>
#include <string>

namespace testsupport {

bool RowInSanitizedShare(std::string_view table, std::string_view row, int divisor)
{
    // A longer run (the walk factor at the divisor or more) takes every row.
    if (!UnderAddressSanitizer() || divisor <= 1 || WalkCount(1) >= divisor)
        return true;
    const uint64_t hash = Fnv1a64(row, Fnv1a64("/", Fnv1a64(table, Fnv1a64(std::to_string(WalkSeed())))));
    return hash % static_cast<uint64_t>(divisor) == 0;
}

int SanitizedShareOfWalks(int walks, int divisor)
{
    return UnderAddressSanitizer() && divisor > 1 ? walks / divisor : walks;
}

}  // namespace testsupport
