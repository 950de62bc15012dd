// Profiles by user name.
#include "corservices/services/profile/jobs/JobRequestProfilesFromUserNames.h"

namespace corservices {

JobRequestProfilesFromUserNames::JobRequestProfilesFromUserNames(AsyncResultInternal<Map<String, ProfileInfo>>& result,
                                                                 FacadeInternal& facade, const Vector<String>& ids)
    : JobProfileLookup<String>(result, facade, ProfilesRequestType::Username, PlatformType::Current, ids,
                               "JobRequestProfilesByUsernames", "JobRequestProfilesFromUserNames::reportOutcome")
{
}

JobRequestProfilesFromUserNames::Profiles JobRequestProfilesFromUserNames::rekey(const ProfilesByText& found) const
{
    return found;
}

String JobRequestProfilesFromUserNames::describeFailure(const String& innerMessage)
{
    const String message = "RequestProfileFromUsernameIds failed for the following reason: '" + innerMessage + "'";
    log(LogLevel::Error, LogCategory::Profile, message);
    return message;
}

}  // namespace corservices
