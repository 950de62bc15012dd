// Profiles by profile id.
#include "corservices/services/profile/jobs/JobRequestProfileFromProfileIds.h"

#include "corservices/core/log/LogStatement.h"

namespace corservices {

JobRequestProfileFromProfileIds::JobRequestProfileFromProfileIds(AsyncResultInternal<Map<ProfileId, ProfileInfo>>& result,
                                                                 FacadeInternal& facade, const Vector<String>& ids)
    : JobProfileLookup<ProfileId>(result, facade, ProfilesRequestType::ProfileId, PlatformType::Current, ids,
                                  "JobRequestProfileProfileIds", "JobRequestProfileFromProfileIds::reportOutcome")
{
}

JobRequestProfileFromProfileIds::Profiles JobRequestProfileFromProfileIds::rekey(const ProfilesByText& found) const
{
    return keyedByIds(found);
}

String JobRequestProfileFromProfileIds::describeFailure(const String& innerMessage)
{
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Profile,
                    "RequestProfileFromProfileIds failed for the following reason: " << innerMessage);
    return innerMessage;
}

}  // namespace corservices
