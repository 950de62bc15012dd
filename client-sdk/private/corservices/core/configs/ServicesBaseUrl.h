// The base URL template of the built-in service resources: "https://{env}<services host>/{version}", where the
// environment's prefix becomes the first part of the host name. While the host forces non-secure access it is
// "http://<acceptance host>/{version}" for every environment.
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

String servicesBaseUrl();

}  // namespace corservices
