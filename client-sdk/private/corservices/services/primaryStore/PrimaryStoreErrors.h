// The codes the primary store's calls and its synchronisation with the secondary store fail with.
#pragma once

#include <corservices/core/errors/Errors.h>

namespace corservices {

namespace PrimaryStoreErrors {

// The primary store's own failures: an invalid space, an update with the products already known, a
// synchronisation without a session or that failed.
constexpr Errors::ErrorCode kPrimaryStore = 0x1300;
// The secondary store's base code: the product mapping or the consume request failed.
constexpr Errors::ErrorCode kSecondaryStore = 0xE00;
// The population update that follows a synchronisation failed.
constexpr Errors::ErrorCode kPopulation = 0x700;

}  // namespace PrimaryStoreErrors

}  // namespace corservices
