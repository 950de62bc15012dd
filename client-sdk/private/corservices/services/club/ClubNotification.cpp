// The club notification record, copied memberwise.
#include <corservices/services/club/ClubNotification.h>

namespace corservices {

// Invalid marks a record that has not been given a kind yet.
ClubNotification::ClubNotification() : m_type(ClubNotificationType::Invalid) {}

ClubNotification::ClubNotification(ClubNotificationType::Enum type) : m_type(type) {}

// The base is default constructed and not copied from `other`, so the new object starts with its
// own base state. Only the type and the content are taken over.
ClubNotification::ClubNotification(const ClubNotification& other)
    : RefCountedObject(), m_type(other.m_type), m_content(other.m_content)
{
}

// Must list each member by hand: one added to the class has to be added here and in the copy
// constructor.
ClubNotification& ClubNotification::operator=(const ClubNotification& other)
{
    RefCountedObject::operator=(other);
    m_type = other.m_type;
    m_content = other.m_content;
    return *this;
}

ClubNotification::~ClubNotification() = default;

}  // namespace corservices
