// The areas of the library a log line belongs to, and their names. Categories filter only Debug and Info lines.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API LogCategory {
    enum Enum : std::int32_t {
        ApplicationUsed = 0,
        ApplicationInformation = 1,
        Async = 2,
        Authentication = 3,
        Club = 4,
        Configuration = 5,
        Connection = 6,
        Core = 7,
        CoreNotification = 8,
        Entity = 9,
        Event = 10,
        Friend = 11,
        Http = 12,
        HttpEngine = 13,
        Job = 14,
        Leaderboard = 15,
        Localization = 16,
        MobileExtension = 17,
        News = 18,
        Notification = 19,
        Population = 20,
        PrimaryStore = 21,
        Profile = 22,
        RemoteLog = 23,
        Scheduler = 24,
        SecondaryStore = 25,
        SocialFeed = 26,
        Stats = 27,
        Task = 28,
        Test = 29,
        User = 30,
        UserContent = 31,
        Websocket = 32,
    };

    // "INVALID_ENUM_VALUE" for a value outside the table.
    static const char* getString(Enum value);
    // The value named exactly `text` (letter case counts); one past the last value (33) when none is.
    static Enum getEnumValue(const char* text);

    LogCategory& operator=(const LogCategory&) { return *this; }
    LogCategory& operator=(LogCategory&&) { return *this; }
};

}  // namespace corservices
