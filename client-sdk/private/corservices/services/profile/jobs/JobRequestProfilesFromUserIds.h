// The lookup of the library's own platform's profiles by account (user) id.
#pragma once

#include "corservices/services/profile/jobs/JobProfileLookup.h"

namespace corservices {

class JobRequestProfilesFromUserIds : public JobProfileLookup<UserId> {
public:
    JobRequestProfilesFromUserIds(AsyncResultInternal<Map<UserId, ProfileInfo>>& result, FacadeInternal& facade, const Vector<String>& ids);

private:
    Profiles rekey(const ProfilesByText& found) const override;
    String describeFailure(const String& innerMessage) override;
};

}  // namespace corservices
