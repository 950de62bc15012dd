// The stats of a space's players and of the whole space, and their stat cards.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/stats/StatsRecords.h>

namespace corservices {

class FacadeInternal;
class JobManager;

class CORSERVICES_API StatsClient : public RootObject {
public:
    virtual ~StatsClient();
    StatsClient(const StatsClient&) = delete;
    StatsClient& operator=(const StatsClient&) = delete;

    // An empty profile list stands for the session's player, an empty name list for every stat. The default
    // space id stands for the game's space.
    AsyncResult<StatsProfiles> requestStatsProfiles(const Vector<String>& statNames,
                                                    const Vector<ProfileId>& profileIds, const SpaceId& spaceId);
    // A period is 0 (the current one) or negative (one before); the default profile id stands for the session's
    // player.
    AsyncResult<StatsInfoProfile> requestStatProfilePeriodic(const String& statName, int period,
                                                             const ProfileId& profileId, const SpaceId& spaceId);
    AsyncResult<StatCardsProfiles> requestStatCardsProfiles(const Vector<ProfileId>& profileIds,
                                                            const SpaceId& spaceId);
    AsyncResult<StatsCommunity> requestStatsCommunity(const SpaceId& spaceId);
    AsyncResult<StatsCommunity> requestStatCommunityPeriodic(const String& statName, int period,
                                                             const SpaceId& spaceId);
    AsyncResult<StatCardsCommunity> requestStatCardsCommunity(const SpaceId& spaceId);

    // The library's own.
    CORSERVICES_INTERNAL explicit StatsClient(FacadeInternal& facade);

private:
    FacadeInternal& m_facade;
    JobManager* m_jobManager;
};

}  // namespace corservices
