#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0100[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0100()
{
    return kRows0100;
}

}  // namespace burst
