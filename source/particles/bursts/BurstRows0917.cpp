#include "source/particles/bursts/BurstTable.h"

namespace burst {

namespace {

constexpr Op kRows0917[] = {
    Row(""),
};

}  // namespace

std::span<const Op> BurstRows0917()
{
    return kRows0917;
}

}  // namespace burst
