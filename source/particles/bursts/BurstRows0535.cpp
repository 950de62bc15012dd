/*
 * Hands out a one-entry table of burst ops as a read-only view.
 */
#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0535[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0535()
{
    return kRows0535;
}

}  // namespace burst
