// The leaderboards of a space: a page by rank range or by percentiles, the standings around the player, the
// standings of chosen players, and the standing a value would reach.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/ResultRange.h>
#include <corservices/core/types/String.h>
#include <corservices/services/leaderboard/LeaderboardInfo.h>

#include <cstdint>

namespace corservices {

class FacadeInternal;
class JobManager;

class CORSERVICES_API LeaderboardClient : public RootObject {
public:
    // Default argument values for the host; the library reads none of them.
    static const std::uint32_t s_LIMIT_DEFAULT_VALUE;
    static const std::int32_t s_PERIOD_DEFAULT_VALUE;
    static const std::uint32_t s_RADIUS_DEFAULT_VALUE;
    static const std::uint32_t s_RANK_DEFAULT_VALUE;

    virtual ~LeaderboardClient();
    LeaderboardClient(const LeaderboardClient&) = delete;
    LeaderboardClient& operator=(const LeaderboardClient&) = delete;

    // A period is 0 (the current one) or negative (one before); the default space id stands for the game's space.
    AsyncResult<LeaderboardInfo> requestLeaderboard(const String& name, const Vector<unsigned int>& percentiles,
                                                    int period, const SpaceId& spaceId);
    // `range`: the rank to start at and the number of standings.
    AsyncResult<LeaderboardInfo> requestLeaderboard(const String& name, int period, const ResultRange& range,
                                                    const SpaceId& spaceId);
    AsyncResult<LeaderboardInfo> requestLeaderboardCentered(const String& name, int period, unsigned int radius,
                                                            const SpaceId& spaceId);
    // At most 50 profiles; invalid ids are left out of the request.
    AsyncResult<LeaderboardInfo> requestLeaderboardProfiles(const String& name, const Vector<ProfileId>& profileIds,
                                                            int period, const SpaceId& spaceId);
    // `value` may hold percent escapes; they are decoded before the value is sent.
    AsyncResult<LeaderboardPrediction> requestPrediction(const String& name, const String& value,
                                                         const SpaceId& spaceId);

    // The library's own.
    CORSERVICES_INTERNAL explicit LeaderboardClient(FacadeInternal& facade);

private:
    CORSERVICES_INTERNAL AsyncResult<LeaderboardInfo> requestLeaderboardInternal(const String& name, int period, const ResultRange& range,
                                                            const Vector<unsigned int>& percentiles,
                                                            const SpaceId& spaceId);

    FacadeInternal& m_facade;
    JobManager* m_jobManager;
};

}  // namespace corservices
