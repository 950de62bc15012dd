// Whether a notification source still exists, shared between the source and every listener handle it gave out.
// A handle may outlive its source; it reads this status before it touches the source. The value is atomic
// because handles are read on the host's threads while the library's threads may be destroying the source.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class CORSERVICES_API NotificationSourceStatus : public RefCountedObject {
public:
    struct StatusType {
        enum Enum : std::int32_t {
            Destroyed = 0,
            Alive = 1,
        };
    };

    explicit NotificationSourceStatus(StatusType::Enum status);
    ~NotificationSourceStatus() override;

    StatusType::Enum getStatus() const { return m_status.load(); }
    void setStatus(StatusType::Enum status) { m_status.store(status); }

private:
    std::atomic<StatusType::Enum> m_status;
};

}  // namespace corservices
