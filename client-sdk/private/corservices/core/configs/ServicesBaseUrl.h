// The base URL template of the built-in service resources: "https://{env}<services host>/{version}", where the
// environment's prefix becomes the first part of the host name. The services host is the library instance's
// deployment: the built-in one unless the host named its own. Forcing non-secure access (a test bench's plain
// HTTP) holds only for hosts on this machine: anywhere else the session's ticket would travel in clear.
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

String servicesBaseUrl();
// The built-in deployment's template, whatever the instance uses.
String builtInServicesBaseUrl();
// `url` as the services are reached: "https" becomes "http" while the host forces non-secure access, when the URL's
// host is this machine; otherwise the URL is kept, and a forced downgrade refused is logged.
String withForcedPlainHttp(const String& url);

}  // namespace corservices
