// The fixture of the pet battle tests: the recording host with two players, start messages built
// byte by byte in their wire form, and commands delivered as received zezu messages. The battle
// list is emptied around each test.
#pragma once

#include "items/PetBattle.h"
#include "items/PetBattleList.h"
#include "tests/source/items/BattleTestSupport.h"
#include "session/ZezuUpdatePacket.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/RecordBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One side of a start message as the tests write it.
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

class PetBattleTest : public testsupport::HeadlessTest {
protected:
    static constexpr int32_t kBattle = 77;

    PetBattleTest()
    {
        ClearPetBattles();
        SetBattleHost(&m_host);
        m_host.avatars[5] = {100.0f, 200.0f, 120.0f, 230.0f};
        m_host.avatars[6] = {300.0f, 200.0f, 320.0f, 230.0f};
        m_sides[0].netId = 5;
        m_sides[0].name = "Ann";
        m_sides[1].netId = 6;
        m_sides[1].name = "Bob";
    }
    ~PetBattleTest() override
    {
        ClearPetBattles();
        SetBattleHost(nullptr);
    }

    static std::vector<uint8_t> StartBytes(int32_t arenaMode, const StartSideBytes (&sides)[2])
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

    static ZezuUpdatePacket Command(uint8_t command, int32_t battleId = kBattle)
    {
        ZezuUpdatePacket record{};
        record.packetType = 33;
        record.byte3 = command;
        record.tileX = battleId;
        return record;
    }

    static void Deliver(const ZezuUpdatePacket& record, const std::vector<uint8_t>& extra = {})
    {
        DeliverZezu(record, extra, HandlePetBattlePacket);
    }

    void Start(int32_t arenaMode = 0) { Deliver(Command(1), StartBytes(arenaMode, m_sides)); }

    // A command for a side with the fields at 48, 20 and the float at 40.
    static void SideCommand(uint8_t command, int32_t side, int32_t at48, int32_t at20, float at40 = 0.0f,
                            int32_t at8 = 0)
    {
        ZezuUpdatePacket record = Command(command);
        record.netID = side;
        record.tileY = at48;
        record.value = at20;
        record.valueF2 = at40;
        record.targetNetID = at8;
        Deliver(record);
    }

    static PetBattle& Battle()
    {
        PetBattle* battle = FindPetBattle(kBattle);
        EXPECT_NE(battle, nullptr);
        static PetBattle none;
        return battle ? *battle : none;
    }

    RecordingBattleHost m_host;
    StartSideBytes m_sides[2];
};
