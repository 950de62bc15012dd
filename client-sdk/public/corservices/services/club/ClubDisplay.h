// Scope names of the club's display settings, exported for hosts that name them; they hold nothing.
#pragma once

#include <corservices/Export.h>

namespace corservices {

struct CORSERVICES_API ClubDisplayContext {
    ClubDisplayContext& operator=(const ClubDisplayContext&) { return *this; }
    ClubDisplayContext& operator=(ClubDisplayContext&&) { return *this; }
};

struct CORSERVICES_API ClubDisplayDebugInfo {
    ClubDisplayDebugInfo& operator=(const ClubDisplayDebugInfo&) { return *this; }
    ClubDisplayDebugInfo& operator=(ClubDisplayDebugInfo&&) { return *this; }
};

struct CORSERVICES_API ClubDisplayMode {
    ClubDisplayMode& operator=(const ClubDisplayMode&) { return *this; }
    ClubDisplayMode& operator=(ClubDisplayMode&&) { return *this; }
};

}  // namespace corservices
