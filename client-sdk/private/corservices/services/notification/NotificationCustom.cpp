// The game's notification record: two texts, copied memberwise.
#include <corservices/services/notification/NotificationCustom.h>

namespace corservices {

NotificationCustom::NotificationCustom() = default;

NotificationCustom::NotificationCustom(const String& type, const String& content) : m_type(type), m_content(content) {}

NotificationCustom::NotificationCustom(const NotificationCustom& other)
    : RefCountedObject(), m_type(other.m_type), m_content(other.m_content)
{
}

NotificationCustom& NotificationCustom::operator=(const NotificationCustom& other)
{
    RefCountedObject::operator=(other);
    m_type = other.m_type;
    m_content = other.m_content;
    return *this;
}

NotificationCustom::~NotificationCustom() = default;

}  // namespace corservices
