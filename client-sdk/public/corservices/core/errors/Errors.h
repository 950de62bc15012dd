// The error codes shared across the library, and the test that tells a cancellation from a failure.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API Errors {
    using ErrorCode = std::uint32_t;

    static constexpr ErrorCode SUCCESS = 0;
    // A call cancelled by its caller, and one cancelled when the library left its suspended mode.
    static constexpr ErrorCode CANCELED = 0xFFFE;
    static constexpr ErrorCode CANCELED_BY_RESUME = 0xFFFD;
    // The code of error details that were never set.
    static constexpr ErrorCode NOT_SET = 0x7FFFFFFF;

    static bool isCancelErrorCode(ErrorCode code);
};

}  // namespace corservices
