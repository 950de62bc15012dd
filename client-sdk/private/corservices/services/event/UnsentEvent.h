// One event read back from the unsent-event text a host kept from an earlier run: its full name, its JSON object
// as it was kept, and its time (decimal nanoseconds since 1970 by the system clock; empty when the text had none).
// What its JSON says of contexts is read once, as it is read back, so that a drop of the start of its context can
// end that context in the events still waiting.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct UnsentEvent {
    enum class ContextRole { None, Start, Stop };

    String m_name;
    String m_json;
    String m_timestampText;
    // A context start or stop by its JSON "type", with the id its "typeData" names; None for any other event and
    // for a start or stop without an id.
    ContextRole m_contextRole = ContextRole::None;
    std::int32_t m_contextId = -1;
    // The ids of its "contexts": the contexts open when it was pushed.
    Vector<std::int32_t> m_contexts;
};

}  // namespace corservices
