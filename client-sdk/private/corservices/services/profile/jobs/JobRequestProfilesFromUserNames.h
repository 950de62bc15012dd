// The lookup of the library's own platform's profiles by user name, keyed by the names as the service spells them.
#pragma once

#include "corservices/services/profile/jobs/JobProfileLookup.h"

namespace corservices {

class JobRequestProfilesFromUserNames : public JobProfileLookup<String> {
public:
    JobRequestProfilesFromUserNames(AsyncResultInternal<Map<String, ProfileInfo>>& result, FacadeInternal& facade, const Vector<String>& ids);

private:
    Profiles rekey(const ProfilesByText& found) const override;
    String describeFailure(const String& innerMessage) override;
};

}  // namespace corservices
