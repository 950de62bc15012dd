// Fuzzes the pet battle commands of the server. The input is a run of commands, each a command
// byte, the side (i32), the value at byte 8 (i32), at byte 20 (i32), the float at byte 40, the
// value at byte 48 (i32), a u16 length and that many bytes of extra data (cut at the input's end).
// Two players (net ids 5 and 6, the first the local player) are in the world. After each command no
// read has run off its data, and a player is marked as fighting only in a running battle that names
// them. Half its mutations put the commands' and the start's numbers at the ends of their types
// (TypeEndMutation.h).
#include "items/PetBattle.h"
#include "items/PetBattleList.h"
#include "items/PetBattleStart.h"
#include "session/ZezuUpdatePacket.h"

#include "fuzz/engine/QuietLog.h"
#include "fuzz/game/BattleFuzzSupport.h"

#include <cstdlib>
#include <vector>

namespace {

// Every marked player fights in a running battle of that id.
void CheckPetMarks(const FuzzBattleHost& host)
{
    for (const auto& [netId, battleId] : host.petBattleOf) {
        if (battleId == -1)
            continue;
        const PetBattle* battle = FindPetBattle(battleId);
        bool found = false;
        for (const PetBattle& candidate : GetPetBattles()) {
            if (candidate.IsActive() && candidate.GetBattleId() == battleId &&
                (candidate.GetSide(0).netId == netId || candidate.GetSide(1).netId == netId))
                found = true;
        }
        if (!battle || !found)
            std::abort();
    }
}

ListedFields PetCommandFields(const uint8_t* data, size_t size)
{
    return ListBattleCommandFields<PetBattleStart>(data, size, true, 1, &ReadPetBattleStart);
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    return MutateTypeEnd(data, size, maxSize, seed, &PetCommandFields);
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBattleHost host(5);
    SetBattleHost(&host);
    ClearPetBattles();
    for (int step = 0; step < 64; ++step) {
        ZezuUpdatePacket record{};
        record.packetType = 33;
        std::vector<uint8_t> extra;
        if (!TakeFuzzCommand(data, size, true, &record, &extra))
            break;
        // Battle ids stay few, so commands meet the battles that starts made.
        record.tileX = record.byte3 % 3;
        HandlePetBattlePacket(record, extra.empty() ? nullptr : extra.data(), extra.size());
        CheckPetMarks(host);
    }
    ClearPetBattles();
    SetBattleHost(nullptr);
    return 0;
}
