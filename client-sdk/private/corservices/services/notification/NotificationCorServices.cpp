// The library's notification record and the one reader of a message's type.
#include <corservices/services/notification/NotificationCorServices.h>

#include "corservices/core/log/LogStatement.h"

#include <corservices/core/json/Json.h>

namespace corservices {

NotificationCorServices::NotificationCorServices() : m_type(NotificationCorServicesType::Invalid) {}

NotificationCorServices::NotificationCorServices(NotificationCorServicesType::Enum type, const String& content)
    : m_type(type), m_content(content)
{
}

NotificationCorServices::NotificationCorServices(const NotificationCorServices& other)
    : RefCountedObject(), m_type(other.m_type), m_content(other.m_content)
{
}

NotificationCorServices& NotificationCorServices::operator=(const NotificationCorServices& other)
{
    RefCountedObject::operator=(other);
    m_type = other.m_type;
    m_content = other.m_content;
    return *this;
}

NotificationCorServices::~NotificationCorServices() = default;

String NotificationCorServices::parseType(const Json& message)
{
    String type;
    if (message["notificationType"].getValue(type))
        return type;
    if (!message["type"].getValue(type))
        return String();
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Connection,
                    "Notification without \"notificationType\"; its \"type\" " << type << " is taken instead");
    return type;
}

}  // namespace corservices
