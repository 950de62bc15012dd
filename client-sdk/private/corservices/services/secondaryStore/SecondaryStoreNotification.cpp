// The store notification record, copied memberwise.
#include <corservices/services/secondaryStore/SecondaryStoreNotification.h>

namespace corservices {

SecondaryStoreNotification::SecondaryStoreNotification() : m_type(SecondaryStoreNotificationType::Invalid) {}

SecondaryStoreNotification::SecondaryStoreNotification(SecondaryStoreNotificationType::Enum type, const String& content)
    : m_type(type), m_content(content)
{
}

SecondaryStoreNotification::SecondaryStoreNotification(const SecondaryStoreNotification& other)
    : RefCountedObject(), m_type(other.m_type), m_content(other.m_content)
{
}

SecondaryStoreNotification& SecondaryStoreNotification::operator=(const SecondaryStoreNotification& other)
{
    RefCountedObject::operator=(other);
    m_type = other.m_type;
    m_content = other.m_content;
    return *this;
}

SecondaryStoreNotification::~SecondaryStoreNotification() = default;

}  // namespace corservices
