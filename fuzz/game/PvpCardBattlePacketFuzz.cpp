// Fuzzes the PvP card battle commands of the server. The input is a run of commands, each a command
// byte, the side (i32), the value at byte 8 (i32), at byte 20 (i32), the value at byte 48 (i32), a
// u16 length and that many bytes of extra data (cut at the input's end), with a frame of a fifth of
// a second after each. Two players (net ids 5 and 6) are in the world. No read runs off the data, a
// player is marked as fighting only in a running battle that names them, and the queues stay within
// what the commands could add. Half its mutations put the commands' and the start's numbers at the
// ends of their types (TypeEndMutation.h).
#include "items/PvpCardBattle.h"
#include "items/PvpCardBattleList.h"
#include "items/PvpCardBattleStart.h"
#include "session/ZezuUpdatePacket.h"

#include "fuzz/engine/QuietLog.h"
#include "fuzz/game/BattleFuzzSupport.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void CheckCardMarks(const FuzzBattleHost& host)
{
    for (const auto& [netId, battleId] : host.cardBattleOf) {
        if (battleId == -1)
            continue;
        bool found = false;
        for (const std::unique_ptr<PvpCardBattle>& battle : GetPvpCardBattles()) {
            if (battle->IsActive() && battle->GetBattleId() == battleId &&
                (battle->GetSide(0).netId == netId || battle->GetSide(1).netId == netId))
                found = true;
        }
        if (!found)
            std::abort();
    }
}

ListedFields CardCommandFields(const uint8_t* data, size_t size)
{
    return ListBattleCommandFields<PvpCardBattleStart>(data, size, false, 0, &ReadPvpCardBattleStart);
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    return MutateTypeEnd(data, size, maxSize, seed, &CardCommandFields);
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBattleHost host(6);
    SetBattleHost(&host);
    ClearPvpCardBattles();
    size_t queuedAtMost = 0;
    for (int step = 0; step < 64; ++step) {
        ZezuUpdatePacket record{};
        record.packetType = 42;
        std::vector<uint8_t> extra;
        if (!TakeFuzzCommand(data, size, false, &record, &extra))
            break;
        // Battle ids stay few, so commands meet the battles that starts made.
        record.tileX = record.byte3 % 2;
        HandlePvpCardBattlePacket(record, extra.empty() ? nullptr : extra.data(), extra.size());
        // A command adds at most two actions, or one per 12-byte buff entry.
        queuedAtMost += 2 + extra.size() / 12;
        UpdatePvpCardBattles(0.2f);
        CheckCardMarks(host);
        for (const std::unique_ptr<PvpCardBattle>& battle : GetPvpCardBattles()) {
            if (battle->GetSide(0).actions.size() + battle->GetSide(1).actions.size() > queuedAtMost)
                std::abort();
        }
    }
    ClearPvpCardBattles();
    SetBattleHost(nullptr);
    return 0;
}
