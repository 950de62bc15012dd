// The kinds of telemetry events, by the numbers the events service knows them by. A game declares which kinds it
// keeps in its unsent-event records through its game configuration.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API EventType {
    enum Enum : std::int32_t {
        Undefined = 0,
        PlayerAchievement = 1,
        GameStart = 2,
        GameSuspendedModeStart = 3,
        GameSuspendedModeStop = 4,
        HardwareSpecs = 5,
        PlayerStart = 6,
        ContextStart = 8,
        ContextStop = 9,
        GameLocalization = 10,
        PlayerProgressionLegacy = 11,
        PlayerProgression = 12,
        PlayerPosition = 13,
        PlayerDlc = 14,
        PlayerPrimaryStore = 15,
        PlayerNewsAction = 16,
        PlayerNewsImpression = 17,
        PlayerPlayTime = 18,
        Custom = 19,
        Service = 20,
    };

    EventType& operator=(const EventType&) { return *this; }
    EventType& operator=(EventType&&) { return *this; }
};

}  // namespace corservices
