// PvP card battles driven by the server's commands: the start and its hostile forms, queued actions
// played at the battle's pace, heals capped at the maximum, buffs bounded by the extra data, the end
// after the queues, and the battle pets of command 99.
#include "items/PvpCardBattle.h"
#include "items/PvpCardBattleList.h"
#include "tests/source/items/BattleTestSupport.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/RecordBytes.h"

namespace {

// Sends type 42 messages to HandlePvpCardBattlePacket, moves the battle on with Update, and
// compares the sides and the calls the recording host kept. Heals, damage, cards and buffs are
// only queued by their commands; health and emitters change in a later Update, once more than half
// a second has built up. A test must therefore update before it looks for an effect. The battle
// list and the battle host are global, so the fixture resets both around each test.
constexpr int32_t kCardBattle = 31;

// The destructor takes the global host pointer back while m_host still exists, because members are
// destroyed after the destructor's body has run.
class PvpCardBattleTest : public testsupport::HeadlessTest {
protected:
    PvpCardBattleTest()
    {
        ClearPvpCardBattles();
        SetBattleHost(&m_host);
        m_host.avatars[5] = {100.0f, 200.0f, 120.0f, 230.0f};
        m_host.avatars[6] = {300.0f, 200.0f, 320.0f, 230.0f};
    }
    ~PvpCardBattleTest() override
    {
        ClearPvpCardBattles();
        SetBattleHost(nullptr);
    }

    // The parameters named at48, at20 and at8 travel in tileY, value and targetNetID. The battle
    // id goes in tileX and the side in netID.
    static void Command(uint8_t command, int32_t side = 0, int32_t at48 = 0, int32_t at20 = 0, int32_t at8 = 0,
                        const std::vector<uint8_t>& extra = {}, int32_t battleId = kCardBattle)
    {
        ZezuUpdatePacket record{};
        record.packetType = 42;
        record.byte3 = command;
        record.tileX = battleId;
        record.netID = side;
        record.tileY = at48;
        record.value = at20;
        record.targetNetID = at8;
        DeliverZezu(record, extra, HandlePvpCardBattlePacket);
    }

    void Start() { Command(0, 0, 0, 0, 0, CardBattleStartBytes()); }

    static PvpCardBattle& Battle()
    {
        // A missing battle fails the test but returns an empty one, so the remaining checks run
        // without a null dereference.
        PvpCardBattle* battle = FindPvpCardBattle(kCardBattle);
        EXPECT_NE(battle, nullptr);
        static PvpCardBattle none;
        return battle ? *battle : none;
    }

    RecordingBattleHost m_host;
};

TEST_F(PvpCardBattleTest, AStartFillsBothSidesAndMarksThePlayers)
{
    m_host.localNetId = 6;
    Start();
    PvpCardBattle& battle = Battle();
    ASSERT_TRUE(battle.IsActive());
    EXPECT_EQ(battle.GetSide(0).name, "Ann");
    EXPECT_EQ(battle.GetSide(0).health, 80);
    EXPECT_EQ(battle.GetSide(1).health, 60);
    EXPECT_EQ(battle.GetSide(1).maxHealth, 100);
    EXPECT_EQ(m_host.cardBattleOf[5], kCardBattle);
    EXPECT_EQ(m_host.cardBattleOf[6], kCardBattle);
    // The position is the middle of the avatar's width and its lower edge: halfway between 100 and
    // 120 is 110, and the y is 230.
    EXPECT_EQ(battle.GetSidePos(0), (CL_Vec2<float>{110.0f, 230.0f}));
    EXPECT_EQ(m_host.sounds, (std::vector<std::string>{"audio/gong.wav"}));
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"music audio/mp3/theme4.mp3"}));
}

TEST_F(PvpCardBattleTest, ACutStartOrAMissingPlayerMarksNobody)
{
    const std::vector<uint8_t> whole = CardBattleStartBytes();
    // Each proper prefix of the message is tried, from one byte to one short of the whole, and
    // none may leave a battle in the list.
    for (size_t length = 1; length < whole.size(); ++length) {
        Command(0, 0, 0, 0, 0, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        ASSERT_TRUE(GetPvpCardBattles().empty()) << length;
    }
    // This message is whole but names player 99, who has no avatar. The battle is listed but not
    // active, and player 5, who does exist, is not marked either.
    Command(0, 0, 0, 0, 0, CardBattleStartBytes(5, 99));
    EXPECT_FALSE(Battle().IsActive());
    EXPECT_TRUE(m_host.cardBattleOf.empty());
}

// At most two actions per side each half second: five queued show on three ticks.
TEST_F(PvpCardBattleTest, ActionsArePlayedTwoPerSideEachHalfSecond)
{
    Start();
    for (int i = 0; i < 5; ++i)
        Command(1, 0, 70, 0, 1);  // elemental, no damage: one action each
    EXPECT_EQ(Battle().GetSide(0).actions.size(), 5u);
    // Exactly half a second is not enough; the time has to pass it. The next update does, and the
    // queue goes from 5 to 3, then 1, then 0.
    Battle().Update(0.5f);
    EXPECT_TRUE(m_host.emitters.empty());
    const size_t expected[] = {3, 1, 0};
    for (const size_t left : expected) {
        Battle().Update(0.51f);
        EXPECT_EQ(Battle().GetSide(0).actions.size(), left);
    }
    EXPECT_EQ(m_host.emitters, std::vector<int32_t>(5, 362));
    // Elemental actions leave the health alone.
    EXPECT_EQ(Battle().GetSide(0).health, 80);
}

TEST_F(PvpCardBattleTest, DamageHealsAndCards)
{
    Start();
    // The value at 48 is the resulting health and the one at 20 the amount: 60 less 50 is 10. The
    // heal below arrives at 120, from 80 plus 40, and is cut to the maximum of 100.
    Command(1, 1, 10, 50, 0);  // elemental 0 with damage: two actions
    Command(3, 0, 120, 40);    // heal above the maximum
    Battle().Update(0.6f);
    EXPECT_EQ(Battle().GetSide(1).health, 10);
    EXPECT_EQ(Battle().GetSide(0).health, 100);
    // Health drops from 100 to 30 although this is a heal, because the result in the message is
    // taken as it stands and not added.
    Command(3, 0, 30, 1);
    Command(2, 1, 870, 1);
    Battle().Update(0.6f);
    EXPECT_EQ(Battle().GetSide(0).health, 30);
    EXPECT_EQ(m_host.emitters, (std::vector<int32_t>{355, 354, 365, 360, 355, 354, 361, 353}));
}

TEST_F(PvpCardBattleTest, BuffsStayWithinTheExtraData)
{
    Start();
    testsupport::RecordBytes entries;
    // Each entry is three numbers, so these are (3, 5, 1), (0, 1, 1), (-2, 0, 1) and (4, 0, 0).
    // The first and last are queued.
    entries.I32(3).I32(5).I32(1).I32(0).I32(1).I32(1).I32(-2).I32(0).I32(1).I32(4).I32(0).I32(0);
    Command(4, 0, 4, 0, 0, entries.Get());
    ASSERT_EQ(Battle().GetSide(0).actions.size(), 2u);  // entries with v0 <= 0 queue nothing
    Battle().Update(0.6f);
    EXPECT_EQ(m_host.emitters, (std::vector<int32_t>{356}));  // the second has show 0
    // Counts beyond the data, huge or negative, queue nothing.
    for (const int32_t count : {5, 1000000000, -1, std::numeric_limits<int32_t>::max()})
        Command(4, 0, count, 0, 0, entries.Get());
    // Four entries take 48 bytes, so a count of 5 is refused whole rather than cut to the four
    // that fit. The huge counts matter because a 32-bit product of count and entry size would
    // wrap.
    EXPECT_TRUE(Battle().GetSide(0).actions.empty());
}

TEST_F(PvpCardBattleTest, TheEndWaitsForTheQueues)
{
    m_host.localNetId = 5;
    Start();
    // The heal is queued before the end command, so it must still be played.
    Command(3, 1, 90, 30);
    Command(5);
    Battle().Update(0.1f);
    EXPECT_TRUE(Battle().IsActive());
    // The two updates add up to 0.6 seconds, so the heal plays now and brings 60 to 90. The battle
    // stays active through this update, and the next one finds the queues empty and ends it.
    Battle().Update(0.5f);
    EXPECT_EQ(Battle().GetSide(1).health, 90);
    EXPECT_TRUE(Battle().IsActive());
    // The start's music call is dropped here, so the comparison below covers the end alone.
    m_host.calls.clear();
    Battle().Update(0.1f);
    EXPECT_FALSE(Battle().IsActive());
    EXPECT_EQ(m_host.cardBattleOf[5], -1);
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"music override off", "stop music", "overlay"}));
}

TEST_F(PvpCardBattleTest, ActionsOfAPlayerWhoLeftAreDropped)
{
    Start();
    Command(3, 1, 90, 30);
    // The avatar goes away after the heal was queued. The action is then discarded without
    // touching the health, and the side keeps its last known position.
    m_host.avatars.erase(6);
    Battle().Update(0.6f);
    EXPECT_TRUE(Battle().GetSide(1).actions.empty());
    EXPECT_EQ(Battle().GetSide(1).health, 60);
    EXPECT_EQ(Battle().GetSidePos(1), (CL_Vec2<float>{310.0f, 230.0f}));
}

TEST_F(PvpCardBattleTest, HiddenBarsShowAgainOnTheNextStart)
{
    Start();
    // Hiding the bar takes effect at once, without an Update.
    Command(6, 1);
    EXPECT_FALSE(Battle().GetSide(1).showHealthBar);
    Start();
    EXPECT_TRUE(Battle().GetSide(1).showHealthBar);
}

TEST_F(PvpCardBattleTest, CommandsOutsideARunningBattleDoNothing)
{
    Command(3, 0, 10, 0, 0, {}, 999);
    Start();
    // There are two sides, 0 and 1, so each of these numbers would index outside them.
    for (const int32_t side : {2, -1, 1000})
        Command(3, side, 10, 0);
    EXPECT_TRUE(Battle().GetSide(0).actions.empty());
    EXPECT_TRUE(Battle().GetSide(1).actions.empty());
}

TEST_F(PvpCardBattleTest, BattlePetsShowWithoutABattle)
{
    // For command 99 the side field carries the player's net id, and no start is needed.
    Command(99, 6, 870, 1);
    EXPECT_EQ(m_host.battlePetOf[6], 870);
    EXPECT_EQ(m_host.emitters, (std::vector<int32_t>{361, 353}));
    // No avatar has the id 42, so no pet is recorded and the emitter count stays at 2.
    Command(99, 42, 870, 0);
    EXPECT_EQ(m_host.battlePetOf.count(42), 0u);
    EXPECT_EQ(m_host.emitters.size(), 2u);
}

}  // namespace
