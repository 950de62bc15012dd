// The lookup of profiles by their ids on a platform: each profile keyed by the id as the caller spelled it.
#pragma once

#include "corservices/services/profile/jobs/JobProfileLookup.h"

namespace corservices {

class JobRequestProfilesFromPlatformIds : public JobProfileLookup<String> {
public:
    JobRequestProfilesFromPlatformIds(AsyncResultInternal<Map<String, ProfileInfo>>& result, FacadeInternal& facade, const Vector<String>& ids, PlatformType::Enum platform);

private:
    Profiles rekey(const ProfilesByText& found) const override;
    String describeFailure(const String& innerMessage) override;
};

}  // namespace corservices
