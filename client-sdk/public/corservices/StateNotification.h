// What the library tells the host's state listeners (InstancesManager::createNotificationListener) each time the
// host reports a change of the application's state: the requested state as a type, 1 foreground, 2 background,
// 3 suspended (0 for any other value).
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/notifications/NotificationSource.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API StateNotification : public RefCountedObject {
    StateNotification() : m_type(0) {}
    explicit StateNotification(std::int32_t type) : m_type(type) {}
    StateNotification(const StateNotification& other) : RefCountedObject(), m_type(other.m_type) {}
    StateNotification& operator=(const StateNotification& other)
    {
        m_type = other.m_type;
        return *this;
    }

    std::int32_t m_type;
};

extern template class CORSERVICES_API NotificationSource<StateNotification>;

}  // namespace corservices
