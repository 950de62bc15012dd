#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0969[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0969()
{
    return kRows0969;
}

}  // namespace burst
