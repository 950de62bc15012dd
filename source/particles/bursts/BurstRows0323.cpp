#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0323[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0323()
{
    return kRows0323;
}

}  // namespace burst
