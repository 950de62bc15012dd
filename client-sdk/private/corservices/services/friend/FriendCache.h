// The friend lists of the friend client by mode, with their lifetime, and its face for the cache manager (unit
// 11). Counted: a change job that empties it on success may outlive the client.
#pragma once

#include "corservices/core/cache/CacheBase.h"
#include "corservices/core/types/TypeName.h"

#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/services/friend/FriendClient.h>

namespace corservices {

// The cache's log lines name its key and value types.
template <>
struct TypeName<FriendClient::Mode> {
    static void write(StringStream& out) { out << "corservices::FriendClient::Mode"; }
};
template <>
struct TypeName<FriendInfo> {
    static void write(StringStream& out) { out << "corservices::FriendInfo"; }
};

class FriendCache : public RefCountedObject {
public:
    CacheBase<FriendClient::Mode, Vector<FriendInfo>>& lists() { return m_lists; }
    void clear() { m_lists.clearEntries(CacheAction::ClearAll); }
    // Drops the lists that hold console friends (All, Console, ConsoleWithClubInfo); the club-only lists stay.
    void clearConsoleModes()
    {
        for (const FriendClient::Mode mode :
             {FriendClient::All, FriendClient::Console, FriendClient::ConsoleWithClubInfo})
            m_lists.clearEntry(mode);
    }

private:
    CacheBase<FriendClient::Mode, Vector<FriendInfo>> m_lists;
};

}  // namespace corservices
