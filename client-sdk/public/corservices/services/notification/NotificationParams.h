// The notification parameters of a session, with which its notification connection is opened: the game's own
// notification types the session wants besides the library's, an object text sent as "obj", and the spaces whose
// notifications it wants besides the game's own space.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CORSERVICES_API NotificationParams {
    NotificationParams() = default;
    NotificationParams(const Vector<String>& customNotificationTypes, const String& obj, const Vector<SpaceId>& spaceIds)
        : m_customNotificationTypes(customNotificationTypes), m_obj(obj), m_spaceIds(spaceIds)
    {
    }

    Vector<String> m_customNotificationTypes;
    String m_obj;
    Vector<SpaceId> m_spaceIds;
};

}  // namespace corservices
