// A friend as the maker's account platform knows it, with the state of the club relationship.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/services/profile/ProfileInfo.h>

#include <cstdint>

namespace corservices {

class StringStream;

struct CORSERVICES_API FriendInfoClub : public RefCountedObject {
    enum Relationship : std::int32_t {
        NoRelationship = 0,
        PendingSentInvite = 1,
        PendingReceivedInvite = 2,
        Friends = 3,
        // Not read from the club service; as a filter, every relationship.
        Unspecified = 4,
    };

    FriendInfoClub() = default;
    FriendInfoClub(const ProfileInfo& profileInfo, Relationship relationship)
        : m_profileInfo(profileInfo), m_relationship(relationship)
    {
    }
    FriendInfoClub(const FriendInfoClub& other) : RefCountedObject(), m_profileInfo(other.m_profileInfo), m_relationship(other.m_relationship) {}
    FriendInfoClub& operator=(const FriendInfoClub& other)
    {
        m_profileInfo = other.m_profileInfo;
        m_relationship = other.m_relationship;
        return *this;
    }
    ~FriendInfoClub() override = default;

    // The profiles only: one friend in two states is one friend.
    bool operator==(const FriendInfoClub& other) const { return m_profileInfo == other.m_profileInfo; }

    ProfileInfo m_profileInfo;
    Relationship m_relationship = Unspecified;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const FriendInfoClub& club);

}  // namespace corservices
