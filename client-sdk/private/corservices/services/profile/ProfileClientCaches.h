// The caches of a profile client: the player's localization (unit 19) and legal opt-ins status (unit 12), each one
// entry under the key false, the applications used (unit 15), and the face of the populations (unit 16), which the
// cache manager's clear-all pass does not empty at once but marks to be emptied by the next population job. The
// profile proxy registers them with the facade.
#pragma once

#include "corservices/core/cache/CacheBase.h"
#include "corservices/core/cache/ClearableCache.h"
#include "corservices/core/types/TypeName.h"
#include "corservices/services/profile/ApplicationsUsedCache.h"

#include <corservices/services/user/UserLocalization.h>

#include <atomic>

namespace corservices {

// The cache's log lines name the localization cache by its value type.
template <>
struct TypeName<UserLocalization> {
    static void write(StringStream& out) { out << "corservices::UserLocalization"; }
};

class ProfileClientCaches {
public:
    explicit ProfileClientCaches(std::atomic<bool>& clearPopulationsFlag);
    ProfileClientCaches(const ProfileClientCaches&) = delete;
    ProfileClientCaches& operator=(const ProfileClientCaches&) = delete;

    CacheBase<bool, UserLocalization>& userLocalization() { return m_userLocalization; }
    CacheBase<bool, bool>& legalOptinsStatus() { return m_legalOptinsStatus; }
    const SmartPtr<ApplicationsUsedCache>& applicationsUsed() const { return m_applicationsUsed; }
    ClearableCache& populationsFlag() { return m_populationsFlag; }

private:
    class PopulationsFlag : public ClearableCache {
    public:
        explicit PopulationsFlag(std::atomic<bool>& flag) : m_flag(flag) {}
        void clearEntries(CacheAction::Enum) override { m_flag.store(true); }

    private:
        std::atomic<bool>& m_flag;
    };

    CacheBase<bool, UserLocalization> m_userLocalization;
    CacheBase<bool, bool> m_legalOptinsStatus;
    SmartPtr<ApplicationsUsedCache> m_applicationsUsed;
    PopulationsFlag m_populationsFlag;
};

}  // namespace corservices
