// The printouts of the friend records.
#include <corservices/core/types/StringStream.h>
#include <corservices/services/friend/FriendInfo.h>
#include <corservices/services/friend/FriendInfoFacebook.h>

#include <array>

namespace corservices {

namespace {

// The console platforms a friend's printout lists; the record under None is the game's own platform's.
constexpr std::array<FriendPlatform::Enum, 4> kPrintedFriendPlatforms = {FriendPlatform::XBL, FriendPlatform::PSN,
                                                                         FriendPlatform::WiiU, FriendPlatform::Switch};

}  // namespace

// Prints the profile only; the relationship to the player is not part of the text.
StringStream& operator<<(StringStream& stream, const FriendInfoClub& club)
{
    return stream << "FriendInfoClub: " << club.m_profileInfo;
}

// Doesn't say which console is meant: the printer of FriendInfo writes the platform's name in
// front.
StringStream& operator<<(StringStream& stream, const FriendInfoConsole& console)
{
    return stream << "FriendInfoConsole (generic): " << "\n" << console.m_profileInfo;
}

// Stands alone: the FriendInfo printer below doesn't call it.
StringStream& operator<<(StringStream& stream, const FriendInfoFacebook& facebook)
{
    stream << "FriendInfoFacebook" << ": " << endl;
    stream << "Account Id" << ": " << facebook.m_accountId << endl;
    stream << "Username" << ": " << facebook.m_username << endl;
    return stream;
}

// Gives the club and each listed platform an entry even when there is no record, so a gap shows in
// the log. A friend with only a PSN record prints "No info for" the club, XBL, WiiU and Switch,
// and the PSN profile between XBL and WiiU.
StringStream& operator<<(StringStream& stream, const FriendInfo& friendInfo)
{
    stream << endl << ">>>> " << "FriendInfo Content" << " [BEGIN] <<<<" << endl;
    if (const FriendInfoClub* club = friendInfo.getInfoClub())
        stream << "Club" << ": " << *club;
    else
        stream << "No info for " << "Club" << endl;
    for (const FriendPlatform::Enum platform : kPrintedFriendPlatforms) {
        // The pointer is null when the friend has no record there, so it is tested before it is
        // printed.
        if (const FriendInfoConsole* console = friendInfo.getInfoConsole(platform))
            stream << FriendPlatform::getString(platform) << ": " << *console;
        else
            stream << "No info for " << FriendPlatform::getString(platform) << endl;
    }
    stream << endl << ">>>> " << "FriendInfo Content" << " [END] <<<<" << endl;
    return stream;
}

}  // namespace corservices
