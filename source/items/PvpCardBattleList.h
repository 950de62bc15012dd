// The process-wide list of PvP card battles and the handler of the server's card battle commands
// (zezu packets of type 42). Records are allocated once and reused; the game logic clears them with
// the world, as it does pet battles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PvpCardBattle;
struct PvpCardBattleStart;
struct ZezuUpdatePacket;

std::vector<std::unique_ptr<PvpCardBattle>>& GetPvpCardBattles();
// The first record of that battle id, running or not; null when there is none.
PvpCardBattle* FindPvpCardBattle(int32_t battleId);
// Begins the battle in the running record of that id, else the first free record, else a new one.
void StartPvpCardBattle(int32_t battleId, const PvpCardBattleStart& start);
// Destroys every record (their queues with them).
void ClearPvpCardBattles();
// One frame of every battle, in list order.
void UpdatePvpCardBattles(float seconds);

// One card battle command with its extra data (`extraSize` bytes). A start whose message cannot be
// read whole, and buff entries beyond the extra data, change nothing (a log line says so).
void HandlePvpCardBattlePacket(const ZezuUpdatePacket& packet, const uint8_t* extra, size_t extraSize);
