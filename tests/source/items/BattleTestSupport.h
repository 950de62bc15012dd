// What the battle tests share: a battle host with avatars by net id and their rectangles, a chosen
// local player and tick, that records every mark, effect, emitter, sound and background or music
// call; the start messages of both battles in their wire form; and the delivery of a zezu record
// with its extra data as a received message, through the session's record check.
#pragma once

#include "items/BattleHost.h"
#include "items/PetBattleList.h"
#include "session/ZezuUpdatePacket.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/ZezuRecordBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

class RecordingBattleHost : public BattleHost {
public:
    bool GetAvatarRect(int32_t netId, CL_Rect<float>* rect) const override
    {
        const auto found = avatars.find(netId);
        if (found == avatars.end())
            return false;
        *rect = found->second;
        return true;
    }
    void SetAvatarPetBattle(int32_t netId, int32_t battleId) override { battleOf[netId] = battleId; }
    void SetAvatarCardBattle(int32_t netId, int32_t battleId) override { cardBattleOf[netId] = battleId; }
    void SetAvatarBattlePet(int32_t netId, int32_t item) override { battlePetOf[netId] = item; }
    int32_t GetLocalPlayerNetId() const override { return localNetId; }
    uint32_t GetTick() const override { return tick; }
    void SpawnEffect(int32_t id, float, float, float, float) override { effects.push_back(id); }
    void SpawnEffectToward(int32_t id, CL_Vec2<float>, CL_Vec2<float>) override { effects.push_back(id); }
    void StartEmitter(int32_t type, CL_Vec2<float>, const CL_Vec2<int32_t>* cell) override
    {
        emitters.push_back(type);
        if (cell)
            emitterCells.push_back(*cell);
    }
    void PlaySoundAtLocalPlayer(const std::string& file) override { sounds.push_back(file); }
    void PlaySoundAt(const std::string& file, CL_Vec2<float>) override { sounds.push_back(file); }
    void SetBackgroundLock(bool locked) override { calls.push_back(locked ? "lock" : "unlock"); }
    void RestoreWorldBackground() override { calls.push_back("restore"); }
    void SetBackground(int32_t weather) override { calls.push_back("background " + std::to_string(weather)); }
    void SetupPineappleBackground(int32_t item, int32_t, int32_t, float) override
    {
        calls.push_back("pineapple " + std::to_string(item));
    }
    void FadeInBackground() override { calls.push_back("fade"); }
    void ClearOverlayText() override { calls.push_back("overlay"); }
    void RequestMusic(const std::string& file) override { calls.push_back("music " + file); }
    void EndMusicOverride() override { calls.push_back("music override off"); }
    void StopMusic() override { calls.push_back("stop music"); }
    void SetTouchControlsVisible(bool visible) override { calls.push_back(visible ? "touch on" : "touch off"); }

    std::map<int32_t, CL_Rect<float>> avatars;
    std::map<int32_t, int32_t> battleOf;
    std::map<int32_t, int32_t> cardBattleOf;
    std::map<int32_t, int32_t> battlePetOf;
    int32_t localNetId = -1;
    uint32_t tick = 1000;
    std::vector<int32_t> effects;
    std::vector<int32_t> emitters;
    std::vector<CL_Vec2<int32_t>> emitterCells;
    std::vector<std::string> sounds;
    std::vector<std::string> calls;
};

// One side of a pet battle's start message as the tests write it.
struct StartSideBytes {
    std::string name = "side";
    int32_t netId = -1;
    uint8_t tileX = 0;
    uint8_t tileY = 0;
    int32_t swapCooldown = 0;
    std::string petNames[2] = {"first", "second"};
    int32_t health[2] = {100, 80};
    int32_t maxHealth[2] = {100, 90};
    int32_t abilities[2][3] = {{870, 876, 878}, {882, 900, 910}};
    int32_t cooldowns[2][3] = {{0, 500, 0}, {0, 0, 0}};
    // Status type, level, param for the first slots; the rest are free.
    std::vector<std::array<int32_t, 3>> statuses;
};

inline std::vector<uint8_t> PetBattleStartBytes(int32_t arenaMode, const StartSideBytes (&sides)[2])
{
    testsupport::RecordBytes bytes;
    bytes.I32(arenaMode);
    for (const StartSideBytes& side : sides) {
        bytes.Str(side.name).I32(side.netId).U8(side.tileX).U8(side.tileY).I32(side.swapCooldown);
        for (int pet = 0; pet < 2; ++pet) {
            bytes.Str(side.petNames[pet]).I32(side.health[pet]).I32(side.maxHealth[pet]);
            for (int i = 0; i < 3; ++i)
                bytes.I32(side.abilities[pet][i]).I32(side.cooldowns[pet][i]);
        }
        for (size_t slot = 0; slot < 10; ++slot) {
            const std::array<int32_t, 3> status =
                slot < side.statuses.size() ? side.statuses[slot] : std::array<int32_t, 3>{};
            bytes.I32(status[0]).U8(static_cast<uint32_t>(status[1])).I32(status[2]);
        }
    }
    return bytes.Get();
}

// A card battle's start: "Ann" with 80 health against "Bob" with 60.
inline std::vector<uint8_t> CardBattleStartBytes(int32_t firstNetId = 5, int32_t secondNetId = 6,
                                                 int32_t maxHealth = 100)
{
    testsupport::RecordBytes bytes;
    bytes.Str("Ann").I32(firstNetId).U16(0).I32(80).I32(maxHealth);
    bytes.Str("Bob").I32(secondNetId).U16(0).I32(60).I32(maxHealth);
    return bytes.Get();
}

using ZezuHandler = void (*)(const ZezuUpdatePacket& packet, const uint8_t* extra, size_t extraSize);

inline void DeliverZezu(const ZezuUpdatePacket& record, const std::vector<uint8_t>& extra, ZezuHandler handler)
{
    const std::vector<uint8_t> body = testsupport::ZezuRecordBytes(record, extra);
    std::vector<uint32_t> aligned((4 + body.size() + 3) / 4);
    auto* message = reinterpret_cast<uint8_t*>(aligned.data());
    const uint32_t type = 4;
    std::memcpy(message, &type, 4);
    std::memcpy(message + 4, body.data(), body.size());
    ZezuUpdatePacket* packet = GetZezuUpdatePacket(message, 4 + body.size());
    ASSERT_NE(packet, nullptr);
    handler(*packet, GetExtraData(packet), packet->extraDataLength);
}

// A pet battle's start command (type 33, command 1) for the battle id, as a received message.
inline void DeliverPetBattleStart(int32_t battleId, const StartSideBytes (&sides)[2], int32_t arenaMode = 0)
{
    ZezuUpdatePacket record{};
    record.packetType = 33;
    record.byte3 = 1;
    record.tileX = battleId;
    DeliverZezu(record, PetBattleStartBytes(arenaMode, sides), HandlePetBattlePacket);
}
