// The ends of each type's range that the sweeps of the numbers from outside put into every numeric
// field, and that the structure-aware fuzz targets' mutation puts into one: integers 0, -1, 1,
// 2^31 - 1, -2^31 and 2^32 - 1, each cut to the field's size (the formats are little-endian), and
// floats NaN, both infinities, 1e30, -1e30 and -0.0. Header only, for the fuzz targets as well.
#pragma once

#include "engine/util/FieldMover.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace testsupport {

inline constexpr int64_t kTypeEndIntegers[] = {0, -1, 1, INT32_MAX, INT32_MIN, UINT32_MAX};
inline constexpr float kTypeEndFloats[] = {std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity(), 1.0e30f, -1.0e30f, -0.0f};

inline int FieldKindSize(FieldKind kind)
{
    switch (kind) {
    case FieldKind::kI8: case FieldKind::kU8: return 1;
    case FieldKind::kI16: case FieldKind::kU16: case FieldKind::kTextLength: return 2;
    case FieldKind::kI32: case FieldKind::kU32: case FieldKind::kF32: return 4;
    case FieldKind::kI64: case FieldKind::kU64: case FieldKind::kF64: return 8;
    }
    return 0;
}

// The distinct byte images a field of `kind` takes at the ends of its type.
inline std::vector<std::vector<uint8_t>> TypeEndImages(FieldKind kind)
{
    const int size = FieldKindSize(kind);
    std::vector<std::vector<uint8_t>> images;
    const auto add = [&](const void* value) {
        std::vector<uint8_t> image(static_cast<const uint8_t*>(value), static_cast<const uint8_t*>(value) + size);
        if (std::find(images.begin(), images.end(), image) == images.end())
            images.push_back(std::move(image));
    };
    if (kind == FieldKind::kF32 || kind == FieldKind::kF64) {
        for (const float value : kTypeEndFloats) {
            const double wide = value;
            if (kind == FieldKind::kF32)
                add(&value);
            else
                add(&wide);
        }
        return images;
    }
    for (const int64_t value : kTypeEndIntegers)
        add(&value);
    return images;
}

}  // namespace testsupport
