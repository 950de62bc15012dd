// Challenge pools of a space: a pool of challenges of a space, and a pool bundle with a player part and a community
// part, from which the player pool and the community pool are cut.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/club/ChallengeDetails.h>

#include <cstdint>

namespace corservices {

class StringStream;

struct CORSERVICES_API ChallengePool : public RootObject {
    SpaceId m_spaceId;
    PoolId m_poolId;
    std::int32_t m_activationLimit = 0;
    // As the service sent it, not read as a date.
    String m_expirationDate;
    String m_type;
    Map<String, String> m_localizations;
    // Each with the pool's space.
    Vector<ChallengeDetails> m_challenges;
};

struct CORSERVICES_API ChallengePoolCommunity : public RootObject {
    SpaceId m_spaceId;
    PoolId m_poolId;
    DateTime m_startDate;
    DateTime m_expirationDate;
    String m_type;
    Map<String, String> m_localizations;
    Vector<ChallengeDetailsCommunity> m_challenges;
};

struct CORSERVICES_API ChallengePoolProfile : public RootObject {
    SpaceId m_spaceId;
    PoolId m_poolId;
    std::int32_t m_activationLimit = 0;
    DateTime m_startDate;
    DateTime m_expirationDate;
    String m_type;
    Map<String, String> m_localizations;
    Vector<ChallengeDetailsProfile> m_challenges;
};

struct CORSERVICES_API ChallengePoolsBundled : public RootObject {
    struct CORSERVICES_API ProfileChallenges {
        std::int32_t m_activationLimit = 0;
        Vector<ChallengeDetailsProfile> m_challenges;
    };
    struct CORSERVICES_API CommunityChallenges {
        Vector<ChallengeDetailsCommunity> m_challenges;
    };

    // The common fields with the community part.
    ChallengePoolCommunity getChallengePoolCommunity() const;
    // The common fields with the player part.
    ChallengePoolProfile getChallengePoolProfile() const;

    SpaceId m_spaceId;
    PoolId m_poolId;
    // May be invalid; the expiration date of a read bundle is valid.
    DateTime m_startDate;
    DateTime m_expirationDate;
    String m_type;
    Map<String, String> m_localizations;
    ProfileChallenges m_playerChallenges;
    CommunityChallenges m_communityChallenges;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const ChallengePool& pool);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const ChallengePoolCommunity& pool);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const ChallengePoolProfile& pool);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const ChallengePoolsBundled& pool);

}  // namespace corservices
