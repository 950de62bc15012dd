// Copying, comparing and printing a profile.
#include <corservices/services/profile/ProfileInfo.h>

#include <corservices/core/types/StringStream.h>

namespace corservices {

ProfileInfo::ProfileInfo(const ProfileInfo& other)
{
    *this = other;
}

ProfileInfo& ProfileInfo::operator=(const ProfileInfo& other)
{
    if (this == &other)
        return *this;
    m_profileId = other.m_profileId;
    m_userId.clear();
    if (other.m_userId.isSpecified())
        m_userId = other.m_userId.value();
    m_platformType = other.m_platformType;
    m_idOnPlatform = other.m_idOnPlatform;
    m_nameOnPlatform = other.m_nameOnPlatform;
    return *this;
}

bool ProfileInfo::operator==(const ProfileInfo& other) const
{
    const bool sameUser = m_userId.isSpecified() == other.m_userId.isSpecified() &&
                          (!m_userId.isSpecified() || m_userId.value() == other.m_userId.value());
    return sameUser && m_idOnPlatform == other.m_idOnPlatform && m_nameOnPlatform == other.m_nameOnPlatform &&
           m_platformType == other.m_platformType && m_profileId == other.m_profileId;
}

StringStream& operator<<(StringStream& stream, const ProfileInfo& profile)
{
    stream << endl << "---- " << "ProfileInfo content" << " [BEGIN] ----" << endl;
    stream << "ProfileId" << ": " << profile.m_profileId << endl;
    stream << "UserId" << ": ";
    if (profile.m_userId.isSpecified())
        stream << profile.m_userId.value();
    else
        stream << "(null)";
    stream << endl;
    stream << "PlatformType" << ": " << profile.m_platformType << endl;
    stream << "IdOnPlatform" << ": " << profile.m_idOnPlatform << endl;
    stream << "NameOnPlatform" << ": " << profile.m_nameOnPlatform << endl;
    stream << endl << "---- " << "ProfileInfo content" << " [END] ----" << endl;
    return stream;
}

}  // namespace corservices
