// The cancellation codes.
#include <corservices/core/errors/Errors.h>

namespace corservices {

bool Errors::isCancelErrorCode(ErrorCode code)
{
    return code == CANCELED || code == CANCELED_BY_RESUME;
}

}  // namespace corservices
