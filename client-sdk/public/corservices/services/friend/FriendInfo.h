// One friend: the club record (the friend on the maker's account platform) and at most one console record per
// console platform, the one under FriendPlatform::None being the friend on the platform the game runs on. Copies
// share the records; the records are never changed once a list is handed out.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Map.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/types/FriendPlatform.h>
#include <corservices/services/friend/FriendInfoClub.h>
#include <corservices/services/friend/FriendInfoConsole.h>

namespace corservices {

class StringStream;

class CORSERVICES_API FriendInfo {
public:
    // Null without a club record.
    const FriendInfoClub* getInfoClub() const { return m_infoClub.isValid() ? m_infoClub.getPtr() : nullptr; }
    // The record stored under `platform`, or null.
    const FriendInfoConsole* getInfoConsole(FriendPlatform::Enum platform) const
    {
        const auto found = m_infoConsole.find(platform);
        return found == m_infoConsole.end() || !found->second.isValid() ? nullptr : found->second.getPtr();
    }
    const FriendInfoConsole* getInfoConsole() const { return getInfoConsole(FriendPlatform::None); }

    SmartPtr<FriendInfoClub> m_infoClub;
    Map<FriendPlatform::Enum, SmartPtr<FriendInfoConsole>> m_infoConsole;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const FriendInfo& friendInfo);

}  // namespace corservices
