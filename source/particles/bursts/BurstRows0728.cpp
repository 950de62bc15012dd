#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0728[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0728()
{
    return kRows0728;
}

}  // namespace burst
