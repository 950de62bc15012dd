// A friend's profile on one console platform; a valid profile id means the maker's services know that account.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/services/profile/ProfileInfo.h>

namespace corservices {

class StringStream;

struct CORSERVICES_API FriendInfoConsole : public RefCountedObject {
    FriendInfoConsole() = default;
    explicit FriendInfoConsole(const ProfileInfo& profileInfo) : m_profileInfo(profileInfo) {}
    FriendInfoConsole(const FriendInfoConsole& other) : RefCountedObject(), m_profileInfo(other.m_profileInfo) {}
    FriendInfoConsole& operator=(const FriendInfoConsole& other)
    {
        m_profileInfo = other.m_profileInfo;
        return *this;
    }
    ~FriendInfoConsole() override = default;

    // The platform's own online id of the friend; null when it is empty.
    const String* getPlatformOnlineId() const { return m_profileInfo.m_idOnPlatform.isEmpty() ? nullptr : &m_profileInfo.m_idOnPlatform; }
    bool hasAlreadyPlayedCorvaneGame() const { return m_profileInfo.m_profileId.isValid(); }
    bool operator==(const FriendInfoConsole& other) const { return m_profileInfo == other.m_profileInfo; }

    ProfileInfo m_profileInfo;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const FriendInfoConsole& console);

}  // namespace corservices
