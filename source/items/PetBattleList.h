// The process-wide list of pet battles and the handler of the server's pet battle commands (zezu
// packets of type 33). Records are held by value and reused; a record found here must not be kept
// across a StartPetBattle, which may move them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PetBattle;
struct PetBattleStart;
struct ZezuUpdatePacket;

std::vector<PetBattle>& GetPetBattles();
// The first record of that battle id, running or not; null when there is none.
PetBattle* FindPetBattle(int32_t battleId);
// Begins the battle in the running record of that id, else the first free record, else a new one.
void StartPetBattle(int32_t battleId, const PetBattleStart& start);
// Destroys every record; the game logic calls it when it leaves or resets the world.
void ClearPetBattles();
// One frame of every battle, in list order.
void UpdatePetBattles(float seconds);
// Every battle's pets for one stage of the world drawing (PetBattle::DrawPets), in list order.
void DrawPetBattles(int32_t flag, int32_t pass);

// One pet battle command with its extra data (`extraSize` bytes). A start whose message cannot be
// read whole changes nothing (a log line says so).
void HandlePetBattlePacket(const ZezuUpdatePacket& packet, const uint8_t* extra, size_t extraSize);
