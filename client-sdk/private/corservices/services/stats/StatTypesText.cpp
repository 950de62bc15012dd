// Reading the stat card enumerations: each value's text, as the value-to-text direction gives it, in value order.
#include "corservices/services/stats/StatTypesText.h"

#include "corservices/core/log/LogStatement.h"

#include <cstdint>

namespace corservices {

namespace {

// `textOf` answers the empty text past the enumeration's last value.
template <class Enum>
bool statTypeFromText(String (*textOf)(Enum), const String& text, Enum& out, const char* failure)
{
    const String lower = text.convertToLowerCase();
    for (std::int32_t value = 0;; ++value) {
        const String candidate = textOf(static_cast<Enum>(value));
        if (candidate.isEmpty())
            break;
        if (candidate.convertToLowerCase() == lower) {
            out = static_cast<Enum>(value);
            return true;
        }
    }
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Stats, failure << text);
    return false;
}

}  // namespace

bool TypesPrivate_BF::getFormatTypeFromString(const String& text, StatFormatType::Enum& out)
{
    return statTypeFromText(&getFormatTypeString, text, out, "Couldn't figure out StatCards Format type from: ");
}

bool TypesPrivate_BF::getSemanticFromString(const String& text, StatSemanticType::Enum& out)
{
    return statTypeFromText(&getSemanticString, text, out, "Couldn't figure out StatCards Semantic from: ");
}

bool TypesPrivate_BF::getSortFromString(const String& text, StatSortType::Enum& out)
{
    return statTypeFromText(&getSortString, text, out, "Couldn't figure out StatCards Sort from: ");
}

}  // namespace corservices
