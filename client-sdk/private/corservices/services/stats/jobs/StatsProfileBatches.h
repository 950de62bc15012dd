// The batches of profile ids of the stats requests.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>

#include <cstddef>

namespace corservices {

class Job;

namespace StatsProfileBatches {
constexpr std::size_t kProfilesPerBatch = 50;

// The next valid ids of `profileIds` from `cursor`, at most `size` of them; the cursor moves past every id walked
// over, and each invalid one is left out with a Warning through `job`'s log.
Vector<ProfileId> takeBatch(Job& job, const Vector<ProfileId>& profileIds, std::size_t& cursor, std::size_t size);
}  // namespace StatsProfileBatches

}  // namespace corservices
