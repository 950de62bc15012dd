// Building avatars from the server's spawn text.
#include "avatar/NetAvatarSpawn.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarPacketReceiver.h"
#include "avatar/AvatarPacketSender.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetControllerLocal.h"
#include "avatar/NetObjectManager.h"
#include "engine/core/Log.h"
#include "engine/util/OutsideNumberReads.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace {

using SpawnFields = std::map<std::string, std::vector<std::string>>;

// Each line's key and its "|"-separated values; a later line of the same key wins.
SpawnFields ReadSpawnLines(const std::string& text)
{
    // A line such as "colrect|0|0|20|30" ends up as key "colrect" with the four values after it.
    // Values stay text here; the readers below turn them into numbers.
    SpawnFields fields;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may come without a newline; the end of the text closes it, and the step
        // past it then ends the loop.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> parts;
        size_t from = 0;
        for (size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', from)) {
            parts.push_back(line.substr(from, bar - from));
            from = bar + 1;
        }
        parts.push_back(line.substr(from));
        // A line without a bar has no value and is skipped, blank lines included. What gets stored
        // therefore has at least one value, though that value may be an empty string.
        if (parts.size() < 2)
            continue;
        const std::string key = parts.front();
        parts.erase(parts.begin());
        fields[key] = std::move(parts);
    }
    return fields;
}

// Takes the number at the start of the text, so "12abc" reads as 12. Empty text, a leading space
// or plus sign, and a number too large for 32 bits give nothing.
std::optional<int32_t> ReadInt(const std::string& text, const NumberSource& source)
{
    NoteOutsideNumberRead(source);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    return value;
}

std::optional<float> ReadCoordinate(const std::string& text, const NumberSource& source)
{
    NoteOutsideNumberRead(source);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars also accepts "inf" and "nan". They are refused here because std::clamp would
    // let a NaN through into the avatar's position or size.
    if (error != std::errc() || end == text.data() || !std::isfinite(value))
        return std::nullopt;
    return std::clamp(value, -NetAvatar::kMaxPacketCoordinate, NetAvatar::kMaxPacketCoordinate);
}

// The pointer leads into `fields`, so it holds only as long as that map is alive and unchanged.
const std::string* First(const SpawnFields& fields, const char* key)
{
    const auto found = fields.find(key);
    return found != fields.end() && !found->second.empty() ? &found->second.front() : nullptr;
}

// The number of `key`'s line, read or not (OutsideNumberReads.h).
int32_t IntOr(const SpawnFields& fields, const NumberSource& key, int32_t fallback)
{
    NoteOutsideNumberRead(key);
    const std::string* value = First(fields, std::string(key.key).c_str());
    const std::optional<int32_t> read = value ? ReadInt(*value, key) : std::nullopt;
    return read.value_or(fallback);
}

// The four numbers of "colrect|" or the two of "posXY|".
bool ReadCoordinates(const SpawnFields& fields, const NumberSource& key, float* out, size_t count)
{
    NoteOutsideNumberRead(key);
    const auto found = fields.find(std::string(key.key));
    // Surplus values are ignored; too few make the whole line unreadable.
    if (found == fields.end() || found->second.size() < count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        const std::optional<float> value = ReadCoordinate(found->second[i], key);
        if (!value)
            return false;
        out[i] = *value;
    }
    return true;
}

}  // namespace

// Everything that can refuse the spawn is checked before the avatar is created, so a refusal
// leaves `objects` untouched.
NetAvatar* SpawnNetAvatar(const std::string& text, NetObjectManager& objects)
{
    const SpawnFields fields = ReadSpawnLines(text);
    const std::string* kind = First(fields, "spawn");
    if (!kind || *kind != "avatar")
        return nullptr;
    const std::string* netID = First(fields, "netID");
    const NumberSource netIDSource("netID");
    NoteOutsideNumberRead(netIDSource);
    float colrect[4] = {};
    // For "invis|", "mstate|" and "smstate|" it is enough that the line is there; a number that
    // can't be read counts as 0 further down. The net id and all four "colrect|" numbers must
    // really be readable.
    if (!netID || !ReadInt(*netID, netIDSource) || !First(fields, "invis") || !First(fields, "mstate") ||
        !First(fields, "smstate") ||
        !ReadCoordinates(fields, "colrect", colrect, 4)) {
        return nullptr;
    }
    // A missing position doesn't stop the spawn: without a "posXY|" line the avatar starts at 0, 0
    // and the log says so.
    float position[2] = {};
    if (!ReadCoordinates(fields, "posXY", position, 2))
        LogMessage("Spawn text of net id %s has no position it can read", netID->c_str());

    auto avatar = std::make_unique<NetAvatar>();
    avatar->SetInvisible(IntOr(fields, "invis", 0) != 0);
    avatar->SetVisibilityFlags(IntOr(fields, "mstate", 0) != 0, IntOr(fields, "smstate", 0) != 0);
    // The optional is known to hold a value, because the check above has already read the same
    // text.
    avatar->SetNetID(*ReadInt(*netID, netIDSource));
    const std::string* name = First(fields, "name");
    avatar->SetName(name ? *name : std::string());
    const std::string* country = First(fields, "country");
    avatar->SetCountry(country ? *country : "us");
    avatar->m_userID = IntOr(fields, "userID", -1);
    // Without a "battle|" line the three battle fields keep what the constructor gave them, even
    // if "bflag|" or "bscore|" is present.
    if (First(fields, "battle")) {
        avatar->m_battleTeam = static_cast<uint8_t>(IntOr(fields, "battle", 255));
        avatar->m_battleFlag = static_cast<uint8_t>(IntOr(fields, "bflag", 255));
        avatar->SetBattleScore(IntOr(fields, "bscore", 0));
    }
    const std::string* type = First(fields, "type");
    const bool local = type && *type == "local";
    // The size is the difference of the corners: "colrect|0|0|20|30" gives 20 by 30.
    avatar->SetSize(colrect[2] - colrect[0], colrect[3] - colrect[1]);
    avatar->m_pos = {position[0], position[1]};
    if (local) {
        avatar->AttachController(std::make_unique<NetControllerLocal>());
        avatar->AttachSender(std::make_unique<AvatarPacketSender>());
        // The tile is looked up from m_pos, so the position has to be set before this. With no map
        // or no tile there, the index is -1.
        WorldTileMap* map = GetAvatarHost().GetTileMap();
        const Tile* tile = map ? map->GetTileAtPixel(avatar->m_pos) : nullptr;
        avatar->m_lastActivatedTile = tile ? tile->m_index : -1;
    } else {
        avatar->AttachReceiver(std::make_unique<AvatarPacketReceiver>());
    }
    // The render state starts from the avatar as the spawn text made it.
    avatar->RegisterServerFunctions();
    // Ownership passes to the manager here; the caller gets the pointer AddObject returns and must
    // not delete it.
    return objects.AddObject(std::move(avatar));
}
