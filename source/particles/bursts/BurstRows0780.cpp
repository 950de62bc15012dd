/*
 * Hands out a fixed one-row table of burst ops as a read-only view.
 */
#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0780[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0780()
{
    return kRows0780;
}

}  // namespace burst
