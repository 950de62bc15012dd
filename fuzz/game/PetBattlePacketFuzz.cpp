// Fuzzes the pet battle commands of the server. The input is a run of commands, each a command
// byte, the side (i32), the value at byte 8 (i32), at byte 20 (i32), the float at byte 40, the value
// at byte 48 (i32), a u16 length and that many bytes of extra data (cut at the input's end). Two
// players (net ids 5 and 6, the first the local player) are in the world. After each command no
// read has run off its data, and a player is marked as fighting only in a running battle that
// names them.
#include "items/PetBattle.h"
#include "items/PetBattleHost.h"
#include "items/PetBattleList.h"
#include "session/ZezuUpdatePacket.h"

#include "fuzz/engine/QuietLog.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

class FuzzPetBattleHost final : public PetBattleHost {
public:
    bool GetAvatarRect(int32_t netId, CL_Rect<float>* rect) const override
    {
        if (netId != 5 && netId != 6)
            return false;
        const float x = netId == 5 ? 100.0f : 300.0f;
        *rect = {x, 200.0f, x + 20.0f, 230.0f};
        return true;
    }
    void SetAvatarPetBattle(int32_t netId, int32_t battleId) override { battleOf[netId] = battleId; }
    int32_t GetLocalPlayerNetId() const override { return 5; }

    std::map<int32_t, int32_t> battleOf;
};

template <typename T>
bool TakeValue(const uint8_t*& data, size_t& size, T* value)
{
    if (size < sizeof(T))
        return false;
    std::memcpy(value, data, sizeof(T));
    data += sizeof(T);
    size -= sizeof(T);
    return true;
}

// Every marked player fights in a running battle of that id.
void CheckMarks(const FuzzPetBattleHost& host)
{
    for (const auto& [netId, battleId] : host.battleOf) {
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzPetBattleHost host;
    SetPetBattleHost(&host);
    ClearPetBattles();
    for (int step = 0; step < 64; ++step) {
        ZezuUpdatePacket record{};
        record.packetType = 33;
        uint16_t extraSize = 0;
        if (!TakeValue(data, size, &record.byte3) || !TakeValue(data, size, &record.netID) ||
            !TakeValue(data, size, &record.targetNetID) || !TakeValue(data, size, &record.value) ||
            !TakeValue(data, size, &record.valueF2) || !TakeValue(data, size, &record.tileY) ||
            !TakeValue(data, size, &extraSize))
            break;
        // Battle ids stay few, so commands meet the battles that starts made.
        record.tileX = record.byte3 % 3;
        const size_t taken = extraSize < size ? extraSize : size;
        // A copy of just the extra data, so that a read past it is caught.
        const std::vector<uint8_t> extra(data, data + taken);
        data += taken;
        size -= taken;
        HandlePetBattlePacket(record, extra.empty() ? nullptr : extra.data(), extra.size());
        CheckMarks(host);
    }
    ClearPetBattles();
    SetPetBattleHost(nullptr);
    return 0;
}
