// The access-token scheme of the built-in deployment.
#include "corservices/services/authentication/AccessTokenSettings.h"

namespace corservices {

namespace {

// 2017-01-01T00:00:00Z, counted from 2011-01-01T00:00:00Z in tenths of a second: 1893888000, below 2^31.
constexpr AccessTokenSettings kBuiltIn = {
    "5F3A1C9E-8B2D-4E7F-A6C0-",
    "Bk7qZ2w",
    1483228800.0,
    1293840000.0,
    10.0,
    "Guest_",
    "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456",
    "198.51.100.1",
};

}  // namespace

const AccessTokenSettings& AccessTokenSettings::get()
{
    return kBuiltIn;
}

}  // namespace corservices
