#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0602[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0602()
{
    return kRows0602;
}

}  // namespace burst
