// What became of an event the host pushed.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API PushEventResult {
    enum Enum : std::int32_t {
        // Queued, or dropped because the events configuration does not take it.
        Success = 0,
        // A context start or stop without a context type or name.
        InvalidContext = 2,
        ContextAlreadyStarted = 3,
        ContextNotStarted = 4,
        // The host ended the game's events (popUnsentEventsEndOfGame): nothing more is taken.
        EventSystemStopped = 5,
        // The event alone is larger than the queue's byte bound (its name and custom data, about 8 MiB): refused
        // before anything else, so a context start refused so opens no context, and nothing queued is dropped.
        EventTooLarge = 6,
    };
};

}  // namespace corservices
