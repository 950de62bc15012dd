// Outside text as the club friend service's list answer: the reader takes the friends it can or refuses the text,
// never reads outside it, and keeps only the relationship it was asked for.
#include "corservices/services/friend/jobs/JobRequestFriendsClub.h"

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace corservices;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::installWithJson();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        Vector<FriendInfo> friends;
        JobRequestFriendsClub::readFriends(String(text.c_str()), FriendInfoClub::Friends, friends);
        for (const FriendInfo& friendInfo : friends) {
            if (!friendInfo.getInfoClub() || friendInfo.getInfoClub()->m_relationship != FriendInfoClub::Friends)
                std::abort();
        }
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}
