// See TeamGameState.h.
#include "items/TeamGameState.h"

#include "avatar/NetAvatar.h"
#include "avatar/NetObjectManager.h"
#include "engine/core/Log.h"
#include "engine/util/FieldMover.h"

#include <algorithm>

namespace {

// Reads and writes the serial form of a scoring game, ranks its leaders and looks up team names
// and colours. Serialize works on a copy of the state and commits it when a read has fully
// succeeded. The registry form of UpdateLeaders collects the avatars into plain records and passes
// them to the vector form, which ranks them in one pass. The colour and name functions at the end
// share one table lookup, so a team's name, colour character and draw colour come from the same
// row.
struct TeamRow {
    const char* name;
    char colorCharacter;
    uint32_t drawColor;
};

// Teams 0 to 3, then the row of every other index.
constexpr TeamRow kTeamRows[] = {
    {"Red Rabbits", '4', 0x0000FCFF},     {"Blue Bombers", '1', 0xFF7F07FF}, {"Yellow Yaks", '6', 0x00C3FCFF},
    {"Purple Penguins", '#', 0xFC00BFFF}, {"Spooky Skulls", 'b', 0x808080FF},
};

// Index 4, any higher index such as 255 and negative ones land on the last row, so the lookup
// cannot leave the table.
const TeamRow& TeamRowOf(int32_t team)
{
    return kTeamRows[team >= 0 && team < 4 ? team : 4];
}

}  // namespace

bool TeamGameState::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write)
{
    TeamGameState moved = *this;
    const int start = *offset;
    FieldMover move(buffer, bufferSize, offset, write);
    move.Text(moved.title);
    move.Value(moved.extraValue);
    // When writing, this is the clamped count that goes out; when reading, the next line replaces
    // it with the count from the buffer, which may exceed five.
    uint8_t count = std::min<uint8_t>(moved.teamCount, kMaxTeams);
    move.Value(count);
    const uint8_t kept = std::min<uint8_t>(count, kMaxTeams);
    for (uint8_t i = 0; i < kept; ++i)
        move.Value(moved.teamScores[i]);
    // Reached when reading alone, as a written count is already clamped. With 7 announced, five
    // scores are kept and two are read into a throwaway, leaving the offset after the whole list.
    if (move.Ok() && count > kept) {
        // The state holds five scores: the rest are stepped over.
        LogMessage("Team game: %d teams announced, only %d kept", count, kMaxTeams);
        for (uint8_t i = kept; i < count; ++i) {
            int32_t surplus = 0;
            move.Value(surplus);
        }
    }
    if (!move.Ok()) {
        *offset = start;
        return false;
    }
    if (!write) {
        moved.teamCount = kept;
        *this = moved;
    }
    return true;
}

void TeamGameState::UpdateLeaders(const std::vector<TeamGamePlayer>& players)
{
    if (!active || teamCount != 0)
        return;
    leaders = {-1, -1, -1};
    std::array<int32_t, 3> scores{};
    for (const TeamGamePlayer& player : players) {
        if (player.team == kNoTeam)
            continue;
        // The -1 test comes first because empty places hold score 0, which would otherwise shut
        // out negative scores.
        if (leaders[2] != -1 && player.score < scores[2])
            continue;
        if (leaders[1] != -1 && player.score < scores[1]) {
            leaders[2] = player.netId;
            scores[2] = player.score;
            continue;
        }
        // The score is at least the second's, so the second moves down before the first place is
        // compared. Scores A 5, B 9, C 9 met in that order end as C, B, A.
        leaders[2] = leaders[1];
        scores[2] = scores[1];
        if (leaders[0] != -1 && player.score < scores[0]) {
            leaders[1] = player.netId;
            scores[1] = player.score;
            continue;
        }
        leaders[1] = leaders[0];
        scores[1] = scores[0];
        leaders[0] = player.netId;
        scores[0] = player.score;
    }
}

void TeamGameState::UpdateLeaders(const NetObjectManager& registry)
{
    std::vector<TeamGamePlayer> players;
    size_t cursor = 0;
    for (NetBase* object = registry.GetFirstObject(&cursor); object; object = registry.GetNextObject(&cursor)) {
        if (const auto* avatar = dynamic_cast<const NetAvatar*>(object))
            players.push_back({avatar->m_netID, avatar->m_battleTeam, avatar->m_battleScore});
    }
    UpdateLeaders(players);
}

uint32_t GetBattleTeamColor(uint8_t team) { return TeamRowOf(team).drawColor; }

std::string GetTeamColorCode(uint8_t team) { return std::string("`") + TeamRowOf(team).colorCharacter; }

std::string GetTeamName(int32_t team, bool colored)
{
    const TeamRow& row = TeamRowOf(team);
    if (!colored)
        return row.name;
    return std::string("`") + row.colorCharacter + row.name + "``";
}
