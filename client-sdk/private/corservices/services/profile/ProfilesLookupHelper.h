// The reader of the profiles service's lookup answer: {"profiles":[{...}, ...]}, each profile object read as a map
// from its keys to their string values (the empty text for a value that is not a string).
#pragma once

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/String.h>
#include <corservices/services/profile/ProfileInfo.h>

namespace corservices {

class StringStream;

struct ProfilesLookupHelper {
    // Appends the profiles of `body` to `profiles`, elements that are not objects skipped with a Warning. False,
    // with the reason written to `message`, when the body is not a JSON object or holds no "profiles" array (the
    // key spelled exactly so).
    static bool readProfiles(const String& body, Vector<Map<String, String>>& profiles, StringStream& message);
    // A profile from the texts of one profile: "profileId", "userId" (set only when not empty), "platformType",
    // "idOnPlatform", "nameOnPlatform"; a missing text is empty.
    static ProfileInfo makeProfile(const Map<String, String>& texts);
    // The text under `key`, or the empty text.
    static String textOf(const Map<String, String>& texts, const char* key);
};

}  // namespace corservices
