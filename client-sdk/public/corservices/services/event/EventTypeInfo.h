// One event kind a game declares: its type and the custom part of its name (the context, progression, custom or
// service name of the kinds whose name has one).
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>
#include <corservices/services/event/EventType.h>

namespace corservices {

struct CORSERVICES_API EventTypeInfo {
    EventTypeInfo(EventType::Enum eventType, const String& eventName) : type(eventType), name(eventName) {}

    EventType::Enum type;
    String name;
};

}  // namespace corservices
