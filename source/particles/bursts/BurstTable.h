// The rows of every effect type 1..1027, from the catalogue files, indexed once on first use, and
// the recipes the rows share.
#pragma once

#include "source/particles/bursts/BurstOps.h"

#include <cstdint>
#include <span>

namespace burst {

inline constexpr int32_t kBurstTypeCount = 1027;

struct RowSpan {
    const Op* begin = nullptr;
    const Op* end = nullptr;
};

// The ops of the type's row (after its Row op), or null for a type without one.
const RowSpan* FindBurstRow(int32_t type);
// How many types of 1..1027 no row names, and how many two rows name; both 0 in a whole catalogue.
struct BurstTableCheck {
    int32_t missing = 0;
    int32_t repeated = 0;
    int32_t firstMissing = 0;
    int32_t firstRepeated = 0;
};
BurstTableCheck CheckBurstTable();

RowSpan GetRecipe(Recipe recipe);

// The catalogue files, each one constant array of rows.
std::span<const Op> BurstRows0001();
std::span<const Op> BurstRows0050();
std::span<const Op> BurstRows0100();
std::span<const Op> BurstRows0167();
std::span<const Op> BurstRows0248();
std::span<const Op> BurstRows0323();
std::span<const Op> BurstRows0398();
std::span<const Op> BurstRows0474();
std::span<const Op> BurstRows0535();
std::span<const Op> BurstRows0602();
std::span<const Op> BurstRows0666();
std::span<const Op> BurstRows0728();
std::span<const Op> BurstRows0780();
std::span<const Op> BurstRows0857();
std::span<const Op> BurstRows0917();
std::span<const Op> BurstRows0969();

}  // namespace burst
