// The reader of one club friend of the club service's "friends" array: {"pid", "nameOnPlatform", "state"}.
#pragma once

#include <corservices/services/friend/FriendInfoClub.h>

namespace corservices {

class Json;

struct FriendInfoClubPrivate {
    // All three keys required (any letter case). "pid" is the profile id, the user id and the id on the platform
    // at once; the state texts are compared with case, anything else being Unspecified.
    static bool extractData(const Json& json, FriendInfoClub& club);
};

}  // namespace corservices
