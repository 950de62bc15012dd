// The state of a world's scoring game: its title, whether it is on, the team scores (up to five
// teams; none when players score alone), the three leading players and whether score events are
// announced; its serial form (the extra data of the game's start event); and the teams' names and
// colours. Leaders are kept by net id and looked up on use. Game thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class NetObjectManager;

// One player as the leader ranking sees it.
struct TeamGamePlayer {
    int32_t netId = -1;
    // 255: not in the game.
    uint8_t team = 255;
    int32_t score = 0;
};

// What the scoreboard reads of the world: the local player and the players by net id.
class TeamGameView {
public:
    virtual ~TeamGameView() = default;
    // -1 without a local player.
    virtual int32_t GetLocalPlayerNetId() const = 0;
    // The player's team, score and name; false when no such player is in the world.
    virtual bool GetPlayer(int32_t netId, TeamGamePlayer* player, std::string* name) const = 0;
};

class TeamGameState {
public:
    static constexpr int kMaxTeams = 5;
    static constexpr uint8_t kNoTeam = 255;

    // Reads (`write` false) or writes the serial form at `*offset`; writing with a null buffer
    // measures. A read that does not fit the buffer fails and leaves the state as it was; a read
    // announcing more than five teams keeps the first five scores and steps over the rest.
    bool Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write);

    // The three best players by score in the order met, a later one ranking above an earlier one of
    // equal score; only while a game without teams is on.
    void UpdateLeaders(const std::vector<TeamGamePlayer>& players);
    // The same over the avatars of the registry, in its order.
    void UpdateLeaders(const NetObjectManager& registry);
    // The scoreboard, growing upwards from its title line at `titleY` (screen pixels; the HUD puts
    // it just above the inventory panel and its buttons): a row per team with its icon and score,
    // or the leaders' scores and names with the local player's line below them when not a leader.
    void DrawScoreboard(const TeamGameView& view, float titleY) const;

    std::string title;
    bool active = false;
    int32_t extraValue = 0;
    uint8_t teamCount = 0;
    std::array<int32_t, kMaxTeams> teamScores{};
    // Net ids of the first, second and third player; -1 where there is none.
    std::array<int32_t, 3> leaders{-1, -1, -1};
    bool silent = false;
};

// 0x0000FCFF red, 0xFF7F07FF blue, 0x00C3FCFF yellow, 0xFC00BFFF purple, grey for any other team.
uint32_t GetBattleTeamColor(uint8_t team);
// A back-quote and the team's colour character.
std::string GetTeamColorCode(uint8_t team);
// The team's name; `colored` wraps it in its colour code and two closing back-quotes.
std::string GetTeamName(int32_t team, bool colored);
