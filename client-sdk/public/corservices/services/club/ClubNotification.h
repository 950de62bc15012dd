// A club event pushed to the player over the notification connection (a badge acquired, a challenge banked,
// completed, started or past a threshold, a progression reached, a reward purchased): its type and the whole
// message as compact JSON text, which the host reads into the record of that type.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API ClubNotificationType {
    enum Enum : std::int32_t {
        // The empty notification: what a pop gives when nothing is queued.
        Invalid = 0,
        BadgeAcquired = 1,
        ChallengeBanked = 2,
        ChallengeParticipationStarted = 3,
        ChallengeThresholdReached = 4,
        ConditionsReached = 5,
        ActionsUnitReached = 6,
        ActionsXpReached = 7,
        RewardPurchased = 8,
        ChallengeCompleted = 9,
    };

    ClubNotificationType& operator=(const ClubNotificationType&) { return *this; }
    ClubNotificationType& operator=(ClubNotificationType&&) { return *this; }
};

class CORSERVICES_API ClubNotification : public RefCountedObject {
public:
    // Type Invalid, no content.
    ClubNotification();
    explicit ClubNotification(ClubNotificationType::Enum type);
    ClubNotification(const ClubNotification& other);
    ClubNotification& operator=(const ClubNotification& other);
    ~ClubNotification() override;

    ClubNotificationType::Enum m_type;
    String m_content;
};

}  // namespace corservices
