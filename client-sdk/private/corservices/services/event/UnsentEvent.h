// One event read back from the unsent-event text a host kept from an earlier run: its full name, its JSON object
// as it was kept, and its time (decimal nanoseconds since 1970 by the system clock; empty when the text had none).
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

struct UnsentEvent {
    String m_name;
    String m_json;
    String m_timestampText;
};

}  // namespace corservices
