// What the authentication client tells its listeners: the session was replaced (after a login, a link detection
// or an extension), or it could not be extended in time and a new one must be created.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/notifications/NotificationSource.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API AuthenticationNotificationType {
    enum Enum : std::int32_t {
        Unknown = 0,
        SessionInfoUpdated = 2,
        SessionExtensionFailure = 3,
    };
};

struct CORSERVICES_API AuthenticationNotification : public RefCountedObject {
    AuthenticationNotification() : m_type(AuthenticationNotificationType::Unknown) {}
    explicit AuthenticationNotification(AuthenticationNotificationType::Enum type) : m_type(type) {}
    AuthenticationNotification(const AuthenticationNotification& other)
        : RefCountedObject(), m_type(other.m_type), m_text(other.m_text)
    {
    }
    AuthenticationNotification& operator=(const AuthenticationNotification& other)
    {
        m_type = other.m_type;
        m_text = other.m_text;
        return *this;
    }

    AuthenticationNotificationType::Enum m_type;
    // Empty in every notification the library sends.
    String m_text;
};

extern template class CORSERVICES_API NotificationSource<AuthenticationNotification>;

}  // namespace corservices
