// Challenge descriptions as the club service sends them: how a challenge is measured, its localized texts and its
// thresholds, each a progression value with the rewards granted at it. A challenge of a space, a community
// challenge and a player challenge each have their own threshold and reward records.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class StringStream;

// The comparison a challenge's progression is measured with; the library carries it and evaluates nothing.
struct CORSERVICES_API ChallengeOperationType {
    enum Enum : std::int32_t {
        GreaterThan = 0,
        GreaterOrEqual = 1,
        LessThan = 2,
        LessOrEqual = 3,
        Equal = 4,
        Invalid = 5,
    };
    ChallengeOperationType& operator=(const ChallengeOperationType&) { return *this; }
    ChallengeOperationType& operator=(ChallengeOperationType&&) { return *this; }
};

// Whether progression and threshold values count in absolute units or in percent.
struct CORSERVICES_API ChallengeProgressionType {
    enum Enum : std::int32_t {
        Invalid = 0,
        Absolute = 1,
        Percentage = 2,
    };
    ChallengeProgressionType& operator=(const ChallengeProgressionType&) { return *this; }
    ChallengeProgressionType& operator=(ChallengeProgressionType&&) { return *this; }
};

struct CORSERVICES_API ChallengeType {
    enum Enum : std::int32_t {
        Regular = 0,
        Event = 1,
        Premium = 2,
    };
    ChallengeType& operator=(const ChallengeType&) { return *this; }
    ChallengeType& operator=(ChallengeType&&) { return *this; }
};

struct CORSERVICES_API ChallengeRewardType {
    enum Enum : std::int32_t {
        Other = 0,
        Xp = 1,
        Renown = 2,
    };
    ChallengeRewardType& operator=(const ChallengeRewardType&) { return *this; }
    ChallengeRewardType& operator=(ChallengeRewardType&&) { return *this; }
};

// Whose challenge a challenge notification is about: the text "player" is a profile challenge.
struct CORSERVICES_API ChallengeKind {
    enum Enum : std::int32_t {
        Profile = 0,
        Community = 1,
    };
    ChallengeKind& operator=(const ChallengeKind&) { return *this; }
    ChallengeKind& operator=(ChallengeKind&&) { return *this; }
};

struct CORSERVICES_API ChallengeReward {
    String m_type;
    std::int32_t m_value = 0;
    // Every key and text the service sent; the host picks what to show.
    Map<String, String> m_localizations;
};

struct CORSERVICES_API ChallengeThreshold {
    double m_value = 0;
    Vector<ChallengeReward> m_rewards;
};

struct CORSERVICES_API ChallengeCommunityReward {
    String m_typeText;
    ChallengeRewardType::Enum m_type = ChallengeRewardType::Other;
    std::int32_t m_value = 0;
    Map<String, String> m_localizations;
    String m_service;
    String m_item;
};

struct CORSERVICES_API ChallengeCommunityThreshold {
    double m_value = 0;
    Vector<ChallengeCommunityReward> m_rewards;
};

struct CORSERVICES_API ChallengeProfileReward {
    String m_typeText;
    ChallengeRewardType::Enum m_type = ChallengeRewardType::Other;
    std::int32_t m_value = 0;
    Map<String, String> m_localizations;
    String m_service;
    String m_item;
};

struct CORSERVICES_API ChallengeProfileThreshold {
    double m_value = 0;
    Vector<ChallengeProfileReward> m_rewards;
};

struct CORSERVICES_API ChallengeDetails : public RootObject {
    SpaceId m_spaceId;
    ChallengeId m_challengeId;
    String m_operationText;
    ChallengeOperationType::Enum m_operationType = ChallengeOperationType::Invalid;
    String m_progressionTypeText;
    ChallengeProgressionType::Enum m_progressionType = ChallengeProgressionType::Invalid;
    Map<String, String> m_localizations;
    Vector<ChallengeThreshold> m_thresholds;
};

struct CORSERVICES_API ChallengeDetailsCommunity : public RootObject {
    SpaceId m_spaceId;
    ChallengeId m_challengeId;
    String m_operationText;
    ChallengeOperationType::Enum m_operationType = ChallengeOperationType::Invalid;
    String m_progressionTypeText;
    ChallengeProgressionType::Enum m_progressionType = ChallengeProgressionType::Invalid;
    Map<String, String> m_localizations;
    Vector<ChallengeCommunityThreshold> m_thresholds;
    // A copy of the challenge's "obj" object; unset, it holds the empty object.
    Optional<Json> m_obj;
};

struct CORSERVICES_API ChallengeDetailsProfile : public RootObject {
    SpaceId m_spaceId;
    ChallengeId m_challengeId;
    String m_typeText;
    ChallengeType::Enum m_type = ChallengeType::Regular;
    String m_operationTypeText;
    ChallengeOperationType::Enum m_operationType = ChallengeOperationType::Invalid;
    String m_progressionTypeText;
    ChallengeProgressionType::Enum m_progressionType = ChallengeProgressionType::Invalid;
    Map<String, String> m_localizations;
    Vector<ChallengeProfileThreshold> m_thresholds;
    Optional<Json> m_obj;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const ChallengeDetails& details);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const ChallengeDetailsCommunity& details);
CORSERVICES_API StringStream& operator<<(StringStream& stream, const ChallengeDetailsProfile& details);

}  // namespace corservices
