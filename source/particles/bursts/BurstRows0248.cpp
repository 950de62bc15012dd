#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0248[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0248()
{
    return kRows0248;
}

}  // namespace burst
