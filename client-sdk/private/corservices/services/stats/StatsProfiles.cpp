// Keeping only the named stats of one profile, for requests whose names the service was not told.
#include <corservices/services/stats/StatsRecords.h>

#include <algorithm>

namespace corservices {

void StatsProfiles::filterStats(const ProfileId& profileId, const Vector<String>& statNames)
{
    const auto profile = find(profileId);
    if (profile == end())
        return;
    StatsInfoProfile& stats = profile->second;
    for (auto stat = stats.begin(); stat != stats.end();) {
        if (std::find(statNames.begin(), statNames.end(), stat->first) == statNames.end())
            stat = stats.erase(stat);
        else
            ++stat;
    }
}

}  // namespace corservices
