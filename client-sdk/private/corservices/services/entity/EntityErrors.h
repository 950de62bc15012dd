// The entity service's own failure codes that the reading and searching of entities give.
#pragma once

#include <corservices/core/errors/Errors.h>

namespace corservices {

namespace EntityErrors {
constexpr Errors::ErrorCode kInvalidParameters = 1539;
}  // namespace EntityErrors

}  // namespace corservices
