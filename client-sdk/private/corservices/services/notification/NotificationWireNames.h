// The texts of the notification service's wire format in one place. The message types named by the services
// (configuration update, secondary store update, the seven club types) are theirs; the maintenance type, the
// fields of the "websocket/notifications" request and reply, and the "url" of the reply are the library's own
// design, mirrored by the test servers.
#pragma once

#include <corservices/services/club/ClubNotification.h>

#include <cstddef>

namespace corservices {

struct NotificationWireNames {
    static constexpr const char* kConfigurationUpdate = "CS_APPLICATION_CONFIGURATION_UPDATE";
    static constexpr const char* kMaintenance = "CS_MAINTENANCE";
    static constexpr const char* kSecondaryStoreUpdate = "CS_CLIENT_SECONDARY_STORE_UPDATE";

    struct ClubType {
        const char* name;
        // The type of the notification; for the progression type, the one its "content"."type" selects.
        ClubNotificationType::Enum type;
        // The group of caches the event makes stale: a badge or a progression reached changes what a completion
        // changes (the progressions, the badges and the rewards that require them); a reward bought elsewhere
        // changes what a purchase changes (the rewards and the badges that require them).
        enum Group { Badges, Challenges, Rewards } group;
    };
    // In the order they are compared, letter case included.
    static constexpr ClubType kClubTypes[] = {
        {"CLUB_BADGE_ACQUIRED", ClubNotificationType::BadgeAcquired, ClubType::Badges},
        {"CLUB_CHALLENGE_COMPLETED", ClubNotificationType::ChallengeCompleted, ClubType::Challenges},
        {"CLUB_CHALLENGE_PARTICIPATION", ClubNotificationType::ChallengeParticipationStarted, ClubType::Challenges},
        {"CLUB_CHALLENGE_THRESHOLD_REACHED", ClubNotificationType::ChallengeThresholdReached, ClubType::Challenges},
        {"CLUB_CHALLENGE_BANKED", ClubNotificationType::ChallengeBanked, ClubType::Challenges},
        {"CLUB_PROGRESSION_REACHED", ClubNotificationType::Invalid, ClubType::Badges},
        {"CLUB_REWARD_PURCHASED", ClubNotificationType::RewardPurchased, ClubType::Rewards},
    };
    static constexpr const char* kClubProgressionReached = "CLUB_PROGRESSION_REACHED";

    // The request that asks for a connection, and its reply.
    static constexpr const char* kRequestTypes = "notificationTypes";
    static constexpr const char* kRequestObj = "obj";
    static constexpr const char* kRequestSpaces = "spaceIds";
    static constexpr const char* kReplyUrl = "url";
};

}  // namespace corservices
