// The name an event kind goes by on the wire: a table from the kind's number, with the custom part filled in where
// the name has one.
#pragma once

#include <corservices/core/types/String.h>
#include <corservices/services/event/EventType.h>

namespace corservices {

// "player.start", "context.start.<name>", ...; an unknown kind (7, or outside 0 to 20) is reported and named by
// the empty text.
String buildEventName(EventType::Enum type, const String& name);

}  // namespace corservices
