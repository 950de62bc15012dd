// The checked integer reader.
#include "corservices/core/json/JsonInteger.h"

#include "corservices/core/log/LogStatement.h"

#include <corservices/core/types/StringStream.h>

#include <cmath>
#include <limits>

namespace corservices {

namespace {

// `of32Bits`: the range is the int's, and the refusal says so.
bool readWithin(const Json& member, std::int64_t lowest, std::int64_t highest, bool of32Bits, std::int64_t& value)
{
    if (!member.isTypeNumber())
        return false;
    // The parser keeps every number as a double: one outside the range, or with a fraction, would be another value
    // than the service sent once cut to fit.
    const double number = member.getValueDouble();
    if (number >= static_cast<double>(lowest) && number <= static_cast<double>(highest) &&
        number == std::trunc(number)) {
        value = static_cast<std::int64_t>(number);
        return true;
    }
    StringStream range;
    if (of32Bits)
        range << "within 32 bits";
    else
        range << "from " << lowest << " to " << highest;
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Core,
                    "Number is no whole number " << range.getContent() << ", field refused: " << member.getKeyFast());
    return false;
}

}  // namespace

bool readJsonInteger(const Json& member, std::int64_t lowest, std::int64_t highest, std::int64_t& value)
{
    return readWithin(member, lowest, highest, false, value);
}

bool readJsonInteger(const Json& member, std::int32_t& value)
{
    std::int64_t number = 0;
    if (!readWithin(member, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                    true, number))
        return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

}  // namespace corservices
