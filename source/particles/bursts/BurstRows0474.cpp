#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0474[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0474()
{
    return kRows0474;
}

}  // namespace burst
