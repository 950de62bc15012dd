// The club events a ClubNotification carries, each read by its record from the notification's content: a badge
// acquired; a challenge banked, completed, started or past a threshold; a condition, unit action or XP action
// reached; a reward purchased.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/club/ChallengeDetails.h>
#include <corservices/services/club/ProgressionType.h>

namespace corservices {

class ProgressionId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};

// What the three progression records share; each parseContent is true only for a message of its own kind.
struct CORSERVICES_API NotificationProgressionReached {
    ApplicationId m_sourceApplicationId;
    SpaceId m_spaceId;
    ProgressionId m_progressionId;
    DateTime m_datePosted;
    ProgressionType::Enum m_progressionType;

    bool parseContent(const String& content);

protected:
    explicit NotificationProgressionReached(ProgressionType::Enum type) : m_progressionType(type) {}
};

struct CORSERVICES_API NotificationConditionsReached : NotificationProgressionReached {
    NotificationConditionsReached() : NotificationProgressionReached(ProgressionType::Condition) {}
};

struct CORSERVICES_API NotificationActionsUnitReached : NotificationProgressionReached {
    NotificationActionsUnitReached() : NotificationProgressionReached(ProgressionType::Unit) {}
};

struct CORSERVICES_API NotificationActionsXpReached : NotificationProgressionReached {
    NotificationActionsXpReached() : NotificationProgressionReached(ProgressionType::Xp) {}
};

struct CORSERVICES_API NotificationBadgeAcquired {
    DateTime m_datePosted;
    String m_badgeId;

    bool parseContent(const String& content);
};

struct CORSERVICES_API NotificationChallengeBanked {
    ApplicationId m_sourceApplicationId;
    SpaceId m_spaceId;
    DateTime m_datePosted;
    ChallengeId m_challengeId;
    Vector<float> m_thresholds;
    Vector<float> m_thresholdsBanked;
    // "player" is rewritten "Profile".
    String m_typeText;
    ChallengeKind::Enum m_type = ChallengeKind::Profile;

    bool parseContent(const String& content);
};

struct CORSERVICES_API NotificationChallengeCompleted {
    ApplicationId m_sourceApplicationId;
    SpaceId m_spaceId;
    DateTime m_datePosted;
    ChallengeId m_challengeId;
    float m_progression = 0;
    String m_typeText;
    ChallengeKind::Enum m_type = ChallengeKind::Profile;

    bool parseContent(const String& content);
};

struct CORSERVICES_API NotificationChallengeParticipationStarted {
    ApplicationId m_sourceApplicationId;
    SpaceId m_spaceId;
    DateTime m_datePosted;
    ChallengeId m_challengeId;
    String m_typeText;
    ChallengeKind::Enum m_type = ChallengeKind::Profile;

    bool parseContent(const String& content);
};

struct CORSERVICES_API NotificationChallengeThresholdReached {
    ApplicationId m_sourceApplicationId;
    SpaceId m_spaceId;
    DateTime m_datePosted;
    ChallengeId m_challengeId;
    Vector<float> m_thresholds;
    float m_thresholdReached = 0;
    String m_typeText;
    ChallengeKind::Enum m_type = ChallengeKind::Profile;

    bool parseContent(const String& content);
};

struct CORSERVICES_API NotificationRewardPurchased {
    ApplicationId m_sourceApplicationId;
    SpaceId m_spaceId;
    String m_rewardId;
    DateTime m_datePosted;

    bool parseContent(const String& content);
};

}  // namespace corservices
