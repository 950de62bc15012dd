/*
 * Hands out a one-entry table of burst ops as a read-only view.
 */
#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0666[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0666()
{
    return kRows0666;
}

}  // namespace burst
