// The lookup of profiles by profile id.
#pragma once

#include "corservices/services/profile/jobs/JobProfileLookup.h"

namespace corservices {

class JobRequestProfileFromProfileIds : public JobProfileLookup<ProfileId> {
public:
    JobRequestProfileFromProfileIds(AsyncResultInternal<Map<ProfileId, ProfileInfo>>& result, FacadeInternal& facade, const Vector<String>& ids);

private:
    Profiles rekey(const ProfilesByText& found) const override;
    String describeFailure(const String& innerMessage) override;
};

}  // namespace corservices
