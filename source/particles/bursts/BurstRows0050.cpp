#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0050[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0050()
{
    return kRows0050;
}

}  // namespace burst
