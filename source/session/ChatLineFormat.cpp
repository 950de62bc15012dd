// Chat line formatting and small lookups; see ChatLineFormat.h.
#include "source/session/ChatLineFormat.h"

#include "engine/util/RandomUtils.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"

#include <cstdio>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

// Also the channel of a line that has no tag, or a tag that kChatChannels doesn't hold.
constexpr uint8_t kServerChannel = 64;
// From this server protocol on, lines carry the server's time.
constexpr int32_t kTimestampProtocol = 101;
constexpr const char* kIconA = "\xC4\xB9";
constexpr const char* kIconB = "\xC4\xBA";

// Ties a line's tag to the channel reported for it and to the look of its prefix. Tags may share a
// channel, as BC, CB and SB do.
struct ChatChannelRow {
    const char* tag;
    uint8_t channel;
    const char* colour;
    // The icon that stands for the tag in icon mode; null keeps the tag.
    const char* icon;
};
constexpr ChatChannelRow kChatChannels[] = {
    {"BC", 1, "`p", kIconB}, {"CB", 1, "`#", kIconB}, {"SB", 1, "`5", kIconB},  {"W", 4, "`6", nullptr},
    {"MSG", 16, "`c", nullptr}, {"FC", 32, "`3", kIconB}, {"GC", 128, "`2", kIconB},
};
constexpr const char* kServerChannelPrefix = "`7[S] ``";

constexpr const char* kRandomNameParts[] = {
    "Death", "Gar",   "Lite",   "Wave",   "Rat",    "Zero", "Bram",  "Mouse", "Luck",  "Bucks",
    "Cry",   "Board", "You",    "Flash",  "Banana", "Einst", "Azure", "Grip",  "Punch", "Laugh",
    "Solid", "Snake", "Duck",   "Len",    "Sickle", "Bill", "Smile", "Joy",   "Shiny", "Watch",
    "Pie",   "Dawn",  "Brave",  "Head",   "Tor",    "Fairy", "Smell", "Dar",   "Tiny",  "Krazy",
    "Bob",   "Burp",  "Tickle", "Wiggle", "Squish", "Fun",  "Good",  "Bad",   "Fire",  "Cake",
};
static_assert(std::size(kRandomNameParts) == 50, "fifty name parts");

// Stack counts with a sprite of their own, from frame 22 on; any other count shows frame 22.
constexpr int32_t kCountFrameCounts[] = {1, 5, 10, 50, 100};
constexpr int32_t kFirstCountFrame = 22;

// A null row stands for the server channel. For CB the result is "`#[CB]``", with the icon between
// the same brackets in icon mode.
std::string ChannelPrefix(const ChatChannelRow* row, bool iconMode)
{
    if (!row)
        return iconMode ? std::string("`7[") + kIconA + "]``" : kServerChannelPrefix;
    const std::string shown = iconMode && row->icon ? row->icon : row->tag;
    return std::string(row->colour) + "[" + shown + "]``";
}

// "[hh:mm:ss] " of the server's clock in 24-hour form, or "" when lines carry no time.
std::string ServerTimeStamp()
{
    App* app = GetExistingApp();
    GameLogicComponent* gameLogic = app ? app->GetGameLogic() : nullptr;
    // A stamp needs all of these: a game logic component, chatTimestamp at 0, a known time of day
    // and a protocol above 101, so 101 itself gets none.
    if (!gameLogic || app->GetVar("chatTimestamp")->GetUint32() != 0 || !gameLogic->m_timeOfDayKnown ||
        GetServerProtocolVersion() <= kTimestampProtocol)
        return {};
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    bool afternoon = false;
    gameLogic->GetServerClock(&hour, &minute, &second, &afternoon);
    // Turns an afternoon hour into 24-hour form: 3 becomes 15, while 12 at noon stays 12.
    if (afternoon && hour != 12)
        hour += 12;
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "[%02d:%02d:%02d] ", hour, minute, second);
    return stamp;
}

}  // namespace

// "CT:[W] hi" gives channel 4 and the body " hi", whose blank is kept as the gap after the prefix.
// Text before the tag, and between the closing bracket and the next blank, is dropped.
ChatLine ParseChatLine(const std::string& line, bool iconMode)
{
    const ChatChannelRow* row = nullptr;
    std::string body;
    const size_t tagStart = line.find("CT:");
    // The + 4 passes over "CT:" and the opening bracket, so the tag length computed below can't go
    // negative.
    const size_t tagEnd = tagStart == std::string::npos ? std::string::npos : line.find(']', tagStart + 4);
    if (tagStart == std::string::npos) {
        body = line;
    } else if (tagEnd == std::string::npos) {
        // Without a closing bracket there is no tag to read, and the rest goes out on the server
        // channel.
        body = line.substr(tagStart + 3);
    } else {
        const std::string tag = line.substr(tagStart + 4, tagEnd - tagStart - 4);
        for (const ChatChannelRow& entry : kChatChannels) {
            if (tag == entry.tag)
                row = &entry;
        }
        const size_t blank = line.find(' ', tagEnd);
        body = blank == std::string::npos ? std::string() : line.substr(blank);
    }
    return {row ? row->channel : kServerChannel, ChannelPrefix(row, iconMode) + ServerTimeStamp() + body};
}

std::string GetRandomNamePart()
{
    return kRandomNameParts[RandomInt(static_cast<int32_t>(std::size(kRandomNameParts)))];
}

// Collects the fitting parts first, so that a single draw is enough and no retry is needed.
std::string GetRandomNamePartOfAtMost(size_t longest)
{
    std::vector<const char*> fitting;
    for (const char* part : kRandomNameParts) {
        if (std::string_view(part).size() <= longest)
            fitting.push_back(part);
    }
    // The shortest parts have three letters, so a limit below 3 ends here, with nothing to draw
    // from.
    if (fitting.empty())
        return {};
    return fitting[static_cast<size_t>(RandomInt(static_cast<int32_t>(fitting.size())))];
}

// The position in kCountFrameCounts is added to the first frame: 10 is at position 2 and gives 24,
// and 100 gives 26. A count of 7 falls back to 22, the frame that 1 uses.
int32_t GetCountFrameIndex(int32_t count)
{
    for (size_t i = 0; i < std::size(kCountFrameCounts); ++i) {
        if (kCountFrameCounts[i] == count)
            return kFirstCountFrame + static_cast<int32_t>(i);
    }
    return kFirstCountFrame;
}
