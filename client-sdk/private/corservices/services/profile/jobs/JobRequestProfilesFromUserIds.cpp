// Profiles by account (user) id.
#include "corservices/services/profile/jobs/JobRequestProfilesFromUserIds.h"

namespace corservices {

JobRequestProfilesFromUserIds::JobRequestProfilesFromUserIds(AsyncResultInternal<Map<UserId, ProfileInfo>>& result,
                                                             FacadeInternal& facade, const Vector<String>& ids)
    : JobProfileLookup<UserId>(result, facade, ProfilesRequestType::UserId, PlatformType::Current, ids,
                               "JobRequestProfilesFromUserIds", "JobRequestProfilesFromUserIds::reportOutcome")
{
}

JobRequestProfilesFromUserIds::Profiles JobRequestProfilesFromUserIds::rekey(const ProfilesByText& found) const
{
    return keyedByIds(found);
}

String JobRequestProfilesFromUserIds::describeFailure(const String& innerMessage)
{
    const String message = "RequestProfileFromUserIds failed for the following reason: '" + innerMessage + "'";
    log(LogLevel::Error, LogCategory::Profile, message);
    return message;
}

}  // namespace corservices
