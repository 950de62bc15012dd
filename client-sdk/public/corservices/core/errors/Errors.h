// The error codes shared across the library, and the test that tells a cancellation from a failure.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API Errors {
    using ErrorCode = std::uint32_t;

    static constexpr ErrorCode SUCCESS = 0;
    // The reply is too large to be taken: its header block or body is over the HTTP limits, or its JSON holds
    // more values than a parse may build (2,097,152). Nothing of it is kept; sending the request again gets the
    // same reply.
    static constexpr ErrorCode REPLY_TOO_LARGE = 86;
    // A request the service must not carry out twice (a POST such as a purchase, or a PUT or DELETE that carries
    // the revision it replaces or a condition field) failed after it was sent: the connection broke or no reply
    // came in time. The service may have carried it out, and the library did not send it again: look at what it
    // changes (the inventory, the entity) before sending it again.
    static constexpr ErrorCode REQUEST_OUTCOME_UNKNOWN = 90;
    // A call cancelled by its caller, and one cancelled when the library left its suspended mode. A call that
    // changes what the service holds (a purchase, a completion, an invitation, an update) cancelled either way
    // once its request went out may still have been carried out by the service. The library dropped the views it
    // cached of what the change touches before the call read as cancelled, so the next look at them (the rewards,
    // the progressions, the friends) asks the service: look there before sending the change again.
    static constexpr ErrorCode CANCELED = 0xFFFE;
    static constexpr ErrorCode CANCELED_BY_RESUME = 0xFFFD;
    // The code of error details that were never set.
    static constexpr ErrorCode NOT_SET = 0x7FFFFFFF;

    static bool isCancelErrorCode(ErrorCode code);
};

}  // namespace corservices
