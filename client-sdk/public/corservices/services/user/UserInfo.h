// A user account and the profiles linked to it, one per platform.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/profile/ProfileInfo.h>

namespace corservices {

class StringStream;

struct CORSERVICES_API UserInfo {
    UserId m_userId;
    Vector<ProfileInfo> m_profiles;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const UserInfo& user);

}  // namespace corservices
