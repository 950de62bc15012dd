// See SavedNumbers.h.
#include "source/SavedNumbers.h"

#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantDB.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kU32Max = std::numeric_limits<uint32_t>::max();
constexpr double kI32Min = std::numeric_limits<int32_t>::min();
constexpr double kI32Max = std::numeric_limits<int32_t>::max();

constexpr SavedNumber kSavedNumbers[] = {
    // The options menu's sliders.
    {"graphic_detail", kVariantFloat, 1.0, 0.0, 1.0, true},
    {"sfx_vol", kVariantFloat, 1.0, 0.0, 1.0, true},
    {"start_vol", kVariantFloat, 1.0, 0.0, 1.0, true},
    {"music_vol", kVariantFloat, 1.0, 0.0, 1.0, true},
    // The parental menu's check boxes.
    {"swearFilter", kVariantUint32, 1.0, 0.0, 1.0, true},
    {"onlyFriendsChat", kVariantUint32, 0.0, 0.0, 1.0, true},
    // A role 0 to 5, or 6 for none.
    {"roleSkin", kVariantUint32, 6.0, 0.0, 6.0, true},
    {"roleIcon", kVariantUint32, 6.0, 0.0, 6.0, true},
    {"premium_subscription", kVariantUint32, 0.0, 0.0, kU32Max, true},
    // The consent state and the age, which the server may set to any value of their kind.
    {"GDPR", kVariantInt32, 0.0, kI32Min, kI32Max, true},
    {"player_age", kVariantInt32, 0.0, kI32Min, kI32Max, true},
};

double ValueOf(Variant& value)
{
    switch (value.GetType()) {
    case kVariantFloat: return value.GetFloat();
    case kVariantUint32: return value.GetUint32();
    case kVariantInt32: return value.GetInt32();
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}

void SetDefault(Variant& value, const SavedNumber& row)
{
    switch (row.type) {
    case kVariantFloat: value.SetFloat(static_cast<float>(row.fallback)); break;
    case kVariantUint32: value.SetUint32(static_cast<uint32_t>(row.fallback)); break;
    default: value.SetInt32(static_cast<int32_t>(row.fallback)); break;
    }
}

}  // namespace

std::span<const SavedNumber> GetSavedNumbers() { return kSavedNumbers; }

void HoldSavedNumbers(VariantDB& settings)
{
    for (const SavedNumber& row : kSavedNumbers) {
        Variant* value = settings.GetVarIfExists(row.name);
        if (!value || value->GetType() == kVariantUnset)
            continue;
        if (value->GetType() != row.type) {
            LogMessage("The setting %s in save.dat is not a number of its kind; it takes its default %g", row.name,
                       row.fallback);
            SetDefault(*value, row);
            continue;
        }
        const double number = ValueOf(*value);
        if (std::isfinite(number) && number >= row.least && number <= row.most)
            continue;
        LogMessage("The setting %s in save.dat is %g, outside %g to %g; it takes its default %g", row.name, number,
                   row.least, row.most, row.fallback);
        SetDefault(*value, row);
    }
}

void CreateMissingSavedNumbers(VariantDB& settings)
{
    for (const SavedNumber& row : kSavedNumbers) {
        if (!row.createdAtStart)
            continue;
        Variant fallback;
        SetDefault(fallback, row);
        settings.GetVarWithDefault(row.name, fallback);
    }
}
