#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0167[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0167()
{
    return kRows0167;
}

}  // namespace burst
