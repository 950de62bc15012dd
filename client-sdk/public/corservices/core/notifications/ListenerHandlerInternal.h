// The state shared by all copies of one listener handle: the source that made it (not owned), the handle id in
// that source and the source's status. The last copy to go releases the registration, but only while the source
// still exists. Header-only: it runs in the host and reaches the source through the source's exported operations.
#pragma once

#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/notifications/NotificationSourceStatus.h>

#include <cstdint>

namespace corservices {

template <class T>
class NotificationSource;

template <class T>
class ListenerHandlerInternal : public RefCountedObject {
public:
    ListenerHandlerInternal(NotificationSource<T>* source, std::uint32_t id,
                            const SmartPtr<NotificationSourceStatus>& status)
        : m_source(source), m_id(id), m_status(status)
    {
    }

    ~ListenerHandlerInternal() override
    {
        if (isSourceAlive())
            m_source->releaseListener(m_id);
        m_source = nullptr;
    }

    ListenerHandlerInternal(const ListenerHandlerInternal&) = delete;
    ListenerHandlerInternal& operator=(const ListenerHandlerInternal&) = delete;

    // True from the source's construction until its destructor begins; false for a record without a source.
    bool isSourceAlive() const
    {
        return m_source != nullptr && m_status.isValid() &&
               m_status->getStatus() == NotificationSourceStatus::StatusType::Alive;
    }

    NotificationSource<T>* getSource() const { return m_source; }
    std::uint32_t getId() const { return m_id; }

private:
    NotificationSource<T>* m_source;
    std::uint32_t m_id;
    SmartPtr<NotificationSourceStatus> m_status;
};

}  // namespace corservices
