// The base URL template of the built-in service resources: "https://{env}<services host>/{version}", where the
// environment's prefix becomes the first part of the host name. While the host forces non-secure access it is
// "http://<acceptance host>/{version}" for every environment. The services host is the library instance's
// deployment: the built-in one unless the host named its own.
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

String servicesBaseUrl();
// The built-in deployment's template, whatever the instance uses.
String builtInServicesBaseUrl();

}  // namespace corservices
