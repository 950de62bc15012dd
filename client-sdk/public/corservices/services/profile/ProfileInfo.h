// One player's profile on one platform: the profile, the account it belongs to (when the service names one), the
// platform, and the player's id and name there.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

namespace corservices {

class StringStream;

struct CORSERVICES_API ProfileInfo {
    ProfileInfo() = default;
    ProfileInfo(const ProfileInfo& other);
    ProfileInfo& operator=(const ProfileInfo& other);
    ~ProfileInfo() = default;

    // Both user ids unset, or both set to equal ids, and the other members equal.
    bool operator==(const ProfileInfo& other) const;

    ProfileId m_profileId;
    Optional<UserId> m_userId;
    String m_platformType;
    String m_idOnPlatform;
    String m_nameOnPlatform;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const ProfileInfo& profile);

}  // namespace corservices
