// The state shared by all copies of one listener handle: the source that made it (not owned), the handle id in
// that source and the source's status. Every call on the source is made under the status's registry lock after
// the status says the source is alive, so the source cannot be destroyed between the check and the call. The last
// copy to go releases the registration, but only while the source still exists. Header-only: it runs in the host
// and reaches the source through the source's exported operations.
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
        callSource(false, [this](NotificationSource<T>& source) { return source.releaseListener(m_id); });
        m_source = nullptr;
    }

    ListenerHandlerInternal(const ListenerHandlerInternal&) = delete;
    ListenerHandlerInternal& operator=(const ListenerHandlerInternal&) = delete;

    // `call` on the source, holding the registry lock from the check that the source is alive until `call`
    // returns; `fallback` when there is no source or it is being or has been destroyed.
    template <class Result, class Call>
    Result callSource(Result fallback, Call call) const
    {
        if (m_source == nullptr || !m_status.isValid())
            return fallback;
        const NotificationSourceStatus::RegistryGuard guard(*m_status);
        if (m_status->getStatus() != NotificationSourceStatus::StatusType::Alive)
            return fallback;
        return call(*m_source);
    }

    std::uint32_t getId() const { return m_id; }

private:
    NotificationSource<T>* m_source;
    std::uint32_t m_id;
    SmartPtr<NotificationSourceStatus> m_status;
};

}  // namespace corservices
