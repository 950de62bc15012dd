// A share of an exhaustive table for the sanitized build; see SanitizedShare.h.
#include "tests/support/engine/SanitizedShare.h"

#include "tests/support/ModelWalks.h"
#include "tests/support/engine/MemoryLimit.h"

#include <cstdint>
#include <cstdlib>

namespace testsupport {

namespace {

// FNV-1a: the same rows for a seed on every machine and library, as std::hash does not promise.
uint64_t Mix(uint64_t hash, std::string_view text)
{
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool EveryRowAsked(int divisor)
{
    const char* factor = std::getenv("BRAMBLIA_WALK_FACTOR");
    return factor != nullptr && std::strtoll(factor, nullptr, 10) >= divisor;
}

}  // namespace

bool RowInSanitizedShare(std::string_view table, std::string_view row, int divisor)
{
    if (!UnderAddressSanitizer() || divisor <= 1 || EveryRowAsked(divisor))
        return true;
    uint64_t hash = 14695981039346656037ull;
    hash = Mix(hash, std::to_string(WalkSeed()));
    hash = Mix(hash, table);
    hash = Mix(Mix(hash, "/"), row);
    return hash % static_cast<uint64_t>(divisor) == 0;
}

}  // namespace testsupport
