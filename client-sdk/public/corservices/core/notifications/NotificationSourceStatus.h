// Whether a notification source still exists, shared between the source and every listener handle it gave out,
// with the lock of the source's registry of listeners. A handle may outlive its source, and the host may use it
// while a library thread destroys the source: the handle takes the lock, reads the status and calls the source
// in one step, and the source is marked destroyed under the same lock before it goes, so no handle can call a
// source that is being destroyed. The lock lives as long as the status, that is as long as any handle.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class CriticalSection;

class CORSERVICES_API NotificationSourceStatus : public RefCountedObject {
public:
    struct StatusType {
        enum Enum : std::int32_t {
            Destroyed = 0,
            Alive = 1,
        };
    };

    // Holds the registry lock for a scope.
    class RegistryGuard {
    public:
        explicit RegistryGuard(const NotificationSourceStatus& status) : m_status(status) { m_status.lockRegistry(); }
        ~RegistryGuard() { m_status.unlockRegistry(); }
        RegistryGuard(const RegistryGuard&) = delete;
        RegistryGuard& operator=(const RegistryGuard&) = delete;

    private:
        const NotificationSourceStatus& m_status;
    };

    // Ends the process when the host has no memory for the lock.
    explicit NotificationSourceStatus(StatusType::Enum status);
    ~NotificationSourceStatus() override;
    NotificationSourceStatus(const NotificationSourceStatus&) = delete;
    NotificationSourceStatus& operator=(const NotificationSourceStatus&) = delete;

    StatusType::Enum getStatus() const { return m_status.load(); }
    // Changed by the source under the registry lock.
    void setStatus(StatusType::Enum status) { m_status.store(status); }

    // The registry lock, "NotificationSourceRegistry": recursive, so a source's own operations take it again
    // under a handle's hold.
    void lockRegistry() const;
    void unlockRegistry() const;

private:
    std::atomic<StatusType::Enum> m_status;
    CriticalSection* m_registryLock;
};

}  // namespace corservices
