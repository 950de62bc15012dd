/*
 * Exposes a single-row burst table, fixed at compile time, through a span.
 */
#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0857[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0857()
{
    return kRows0857;
}

}  // namespace burst
