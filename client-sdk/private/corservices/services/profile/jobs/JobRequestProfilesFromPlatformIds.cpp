// Profiles by id on a platform.
#include "corservices/services/profile/jobs/JobRequestProfilesFromPlatformIds.h"

namespace corservices {

JobRequestProfilesFromPlatformIds::JobRequestProfilesFromPlatformIds(AsyncResultInternal<Map<String, ProfileInfo>>& result,
                                                                     FacadeInternal& facade, const Vector<String>& ids,
                                                                     PlatformType::Enum platform)
    : JobProfileLookup<String>(result, facade, ProfilesRequestType::PlatformId, platform, ids,
                               "JobRequestProfilesFromPlatformIds", "JobRequestProfilesFromPlatformIds::reportOutcome")
{
}

// A platform may spell an id in another letter case than the caller did: the caller finds it under its own spelling.
JobRequestProfilesFromPlatformIds::Profiles JobRequestProfilesFromPlatformIds::rekey(const ProfilesByText& found) const
{
    Profiles profiles;
    for (const auto& [key, profile] : found) {
        for (const String& requested : getRequestedIds()) {
            if (requested.isEqualCaseInsensitive(key))
                profiles[requested] = profile;
        }
    }
    return profiles;
}

String JobRequestProfilesFromPlatformIds::describeFailure(const String& innerMessage)
{
    const String message = "RequestProfileFromPlatformIds failed for the following reason: " + innerMessage;
    log(LogLevel::Error, LogCategory::Profile, message);
    return message;
}

}  // namespace corservices
