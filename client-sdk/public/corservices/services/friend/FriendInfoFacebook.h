// A social-network friend; exported for hosts, produced by no operation of the library.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class StringStream;

struct CORSERVICES_API FriendInfoFacebook : public RefCountedObject {
    FriendInfoFacebook() = default;
    FriendInfoFacebook(const FriendInfoFacebook& other) : RefCountedObject(), m_accountId(other.m_accountId), m_username(other.m_username) {}
    FriendInfoFacebook& operator=(const FriendInfoFacebook& other)
    {
        m_accountId = other.m_accountId;
        m_username = other.m_username;
        return *this;
    }
    ~FriendInfoFacebook() override = default;

    // The user names only.
    bool operator==(const FriendInfoFacebook& other) const { return m_username == other.m_username; }

    std::uint32_t m_accountId = 0;
    String m_username;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const FriendInfoFacebook& facebook);

}  // namespace corservices
