// The fixture of the pet battle tests: the recording host with two players, start messages built
// byte by byte in their wire form, and commands delivered as received zezu messages. The battle
// list is emptied around each test.
#pragma once

#include "items/PetBattle.h"
#include "items/PetBattleList.h"
#include "tests/source/items/BattleTestSupport.h"
#include "session/ZezuUpdatePacket.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

    void Start(int32_t arenaMode = 0) { Deliver(Command(1), PetBattleStartBytes(arenaMode, m_sides)); }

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

    // The sound the last pet action started with; "" for none.
    std::string LastPetSound() const { return m_avatarHost.sounds.empty() ? "" : m_avatarHost.sounds.back().file; }

    // The pets' scripted actions play their sounds through the avatars' host.
    testsupport::AvatarLabHost m_avatarHost;
    RecordingBattleHost m_host;
    StartSideBytes m_sides[2];
};
