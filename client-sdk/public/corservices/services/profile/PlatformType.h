// The platforms a profile can live on, with the names by which the profiles service spells them.
#pragma once

#include <corservices/Export.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API PlatformType {
    enum Enum : std::int32_t {
        XBL = 0,
        PSN = 1,
        Vantapass = 2,
        WiiU = 3,
        Switch = 4,
        Steam = 5,
        CorMobile = 6,
        Google = 7,
        Oculus = 8,
        GameCenter = 9,
        Fenlark = 10,
        // The platform the library itself runs for.
        Current = 11,
    };

    // The service's name of the platform; "error" for a value outside the table.
    static const char* getName(const Enum& value);

    PlatformType& operator=(const PlatformType&) { return *this; }
    PlatformType& operator=(PlatformType&&) { return *this; }
};

}  // namespace corservices
