// How far a player has got in the challenges of a space, as the club service reports it: a challenge with its
// status, a community challenge with the player's and the community's progression, and a player challenge.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class StringStream;

// A challenge's status; also the status filter of the challenge list request.
struct CORSERVICES_API ChallengeStatus {
    enum Enum : std::int32_t {
        Unspecified = 0,
        Activated = 1,
        Completed = 2,
        Banked = 3,
    };
    ChallengeStatus& operator=(const ChallengeStatus&) { return *this; }
    ChallengeStatus& operator=(ChallengeStatus&&) { return *this; }
};

// The status filters of the player's and the community's challenge infos. The service is not sent them: they
// only key the cached lists, so a status change can drop the lists it may have changed.
struct CORSERVICES_API ChallengeStatusProfile {
    enum Enum : std::int32_t {
        Unspecified = 0,
        Activated = 1,
        Completed = 2,
        Banked = 3,
    };
};

struct CORSERVICES_API ChallengeStatusCommunity {
    enum Enum : std::int32_t {
        Unspecified = 0,
        Activated = 1,
        Completed = 2,
        Banked = 3,
        Ended = 4,
    };
};

struct CORSERVICES_API ChallengeInfo : public RootObject {
    ProfileId m_profileId;
    SpaceId m_spaceId;
    ChallengeId m_challengeId;
    float m_progression = 0;
    ChallengeStatus::Enum m_status = ChallengeStatus::Unspecified;
    // A copy of the challenge's "obj" object for the host; unset, it holds the empty object.
    Optional<Json> m_obj;
};

struct CORSERVICES_API ChallengeInfoCommunity : public RootObject {
    ProfileId m_profileId;
    SpaceId m_spaceId;
    ChallengeId m_challengeId;
    float m_playerProgression = 0;
    float m_communityProgression = 0;
    Optional<DateTime> m_activationDate;
    Vector<float> m_thresholdsToCollect;
    Vector<float> m_thresholdsCollected;
    // A read record always has "unspecified" and 0.
    String m_statusText;
    std::int32_t m_status = 0;
};

struct CORSERVICES_API ChallengeInfoProfile : public RootObject {
    ProfileId m_profileId;
    SpaceId m_spaceId;
    ChallengeId m_challengeId;
    float m_progression = 0;
    Optional<DateTime> m_activationDate;
    bool m_locked = false;
    Vector<float> m_thresholdsToCollect;
    Vector<float> m_thresholdsCollected;
    // A read record always has "unspecified" and 0.
    String m_statusText;
    std::int32_t m_status = 0;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const ChallengeInfo& info);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const ChallengeInfoCommunity& info);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const ChallengeInfoProfile& info);

}  // namespace corservices
