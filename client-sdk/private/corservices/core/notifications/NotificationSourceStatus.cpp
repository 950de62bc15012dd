// The exported construction and destruction of a source's shared status.
#include <corservices/core/notifications/NotificationSourceStatus.h>

namespace corservices {

NotificationSourceStatus::NotificationSourceStatus(StatusType::Enum status) : m_status(status) {}

NotificationSourceStatus::~NotificationSourceStatus() = default;

}  // namespace corservices
