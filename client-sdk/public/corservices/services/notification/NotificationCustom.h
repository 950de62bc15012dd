// A notification of one of the game's own types (those named in NotificationParams::m_customNotificationTypes),
// read by the host through the listeners of NotificationClient::createNotificationListenerCustom.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>

namespace corservices {

class CORSERVICES_API NotificationCustom : public RefCountedObject {
public:
    NotificationCustom();
    NotificationCustom(const String& type, const String& content);
    NotificationCustom(const NotificationCustom& other);
    NotificationCustom& operator=(const NotificationCustom& other);
    ~NotificationCustom() override;

    // The message's type text, as the game named it.
    String m_type;
    // The whole message as compact JSON text.
    String m_content;
};

}  // namespace corservices
