// The MAC address of the network adapter through which the system routes traffic toward a host: the identity of
// the device in the silent-login access token.
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

// Twelve lower-case hexadecimal digits; empty (with a Debug line) when the route, its adapter or a six-byte
// address cannot be found.
String getPlatformMacAddress(const char* routeHost);

}  // namespace corservices
