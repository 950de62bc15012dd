/*
 * Keeps a static op table holding a single row and returns it as a read-only span.
 */
#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0398[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0398()
{
    return kRows0398;
}

}  // namespace burst
