// The front job of a public profile lookup: it runs one JobRequestProfiles over the caller's ids, then re-keys the
// profiles it found as the lookup's caller wants them, or fails with the lookup's own wording of the inner failure.
// Each lookup is a small subclass naming its re-keying and its wording.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/profile/ProfilesRequestType.h"
#include "corservices/services/profile/jobs/JobRequestProfiles.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/services/profile/PlatformType.h>
#include <corservices/services/profile/ProfileInfo.h>

namespace corservices {

template <class Key>
class JobProfileLookup : public JobCorservicesCall<Map<Key, ProfileInfo>> {
public:
    using Profiles = Map<Key, ProfileInfo>;
    using ProfilesByText = Map<String, ProfileInfo>;

    // `innerDescription` and `reportOutcomeName` are borrowed: static texts.
    JobProfileLookup(AsyncResultInternal<Profiles>& result, FacadeInternal& facade, ProfilesRequestType::Enum type,
                     PlatformType::Enum platform, const Vector<String>& ids, const char* innerDescription,
                     const char* reportOutcomeName)
        : JobCorservicesCall<Profiles>(result, facade, Job::Step(), JobCorservicesCall<Profiles>::kInitialWaitMilliseconds),
          m_type(type),
          m_platform(platform),
          m_ids(ids),
          m_inner(innerDescription),
          m_reportOutcomeName(reportOutcomeName)
    {
    }

protected:
    const Vector<String>& getRequestedIds() const { return m_ids; }
    // The profiles keyed by the ids (Key, a GUID-based id) their texts make.
    static Profiles keyedByIds(const ProfilesByText& found)
    {
        Profiles profiles;
        for (const auto& [key, profile] : found)
            profiles[Key(key)] = profile;
        return profiles;
    }
    // The caller's map from the profiles found, keyed by text.
    virtual Profiles rekey(const ProfilesByText& found) const = 0;
    // The message the caller's failure carries, given the inner failure's message; the override logs what it must.
    virtual String describeFailure(const String& innerMessage) = 0;

private:
    void startRequest() override
    {
        this->template launchAndWait<JobRequestProfiles>(Job::Step(&JobProfileLookup::reportOutcome, m_reportOutcomeName),
                                                         m_inner, m_type, m_platform, m_ids);
    }

    void reportOutcome()
    {
        if (m_inner.hasSucceeded()) {
            this->reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), rekey(m_inner.getResult()));
            return;
        }
        const ErrorDetails& error = m_inner.getError();
        this->reportError(ErrorDetails(error.m_code, describeFailure(error.m_message), CORSERVICES_HERE));
    }

    ProfilesRequestType::Enum m_type;
    PlatformType::Enum m_platform;
    Vector<String> m_ids;
    AsyncResultInternal<ProfilesByText> m_inner;
    const char* m_reportOutcomeName;
};

}  // namespace corservices
