// The one reader of an integer from the services' JSON: the field binder's integer kinds and every reader that takes
// a number by hand (a fault's number or code, a reply's error code, a read-back event's context ids, a balance, a
// revision) go through it, so none takes a number cut or wrapped to fit. IntegerBindingsTest lists every caller.
#pragma once

#include <corservices/core/json/Json.h>

#include <cstdint>

namespace corservices {

// True and the value when `member` is a whole number from `lowest` to `highest` (both within 2^53, where a double
// holds every whole number exactly). A number that is not (a fraction, a number beyond the range) is refused with a
// line naming the member's key; a member that is no number is refused silently (an absent member reads so). Either
// way `value` is left as it was.
bool readJsonInteger(const Json& member, std::int64_t lowest, std::int64_t highest, std::int64_t& value);
// The same within 32 bits.
bool readJsonInteger(const Json& member, std::int32_t& value);

}  // namespace corservices
