// The environment a sessions reply names ("DEV", "UAT", "CERT" or "PreProd", "CERT2" or "PreProd2", "LT", "Prod",
// any letter case), in the region of the instance: its China counterpart on an instance configured for the
// automatic China environment. An unknown name is dev, with an Error line.
#pragma once

#include <corservices/core/configs/Environment.h>
#include <corservices/core/types/String.h>

namespace corservices {

Environment::Enum parseSessionEnvironment(const String& text);

}  // namespace corservices
