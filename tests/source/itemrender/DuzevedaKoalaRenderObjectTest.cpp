// The koala pet of the lab's avatar, its idle time and replayed move set by hand each frame.
#include "itemrender/DuzevedaKoalaRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kDuzevedaKoala = 10288;
constexpr const char* kDuzevedaKoalaSheet = "game/pets/p_jbkoa.hxtex";
constexpr CL_Vec2<float> kDuzevedaKoalaPetAt{70.0f, 150.0f};

struct KoalaMove {
    float idleSeconds = 0.0f;
    CL_Vec2<float> trailVelocity;
    bool onGround = true;
};

class DuzevedaKoalaRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    DuzevedaKoalaRenderObjectTest()
    {
        ItemInfo& koala = AddItem(kDuzevedaKoala, kSlotHand);
        koala.textureFile.clear();
        koala.visualEffect = 6;
    }

    void WearKoala()
    {
        Wear({0, 0, 0, 0, 0, kDuzevedaKoala, 0, 0, 0});
        Walk(0.0f);
        Frame();
    }

    // One frame `ms` on with the pet at kDuzevedaKoalaPetAt moving as `move`; the koala cells drawn.
    std::vector<testsupport::ItemDrawRow> KoalaFrame(const KoalaMove& move, uint32_t ms = 16)
    {
        Update(ms);
        PetRenderData& pet = Owner().m_pet;
        pet.m_pos = kDuzevedaKoalaPetAt;
        pet.m_idleTime = move.idleSeconds;
        pet.m_trail[0].velocityX = move.trailVelocity.x;
        pet.m_trail[0].velocityY = move.trailVelocity.y;
        pet.m_trail[0].onGround = move.onGround ? 1 : 0;
        Draw();
        return DrawsOf(kDuzevedaKoalaSheet);
    }
};

// The koala's pose by its idle time and the replayed move; a later rule wins over an earlier one.
TEST_F(DuzevedaKoalaRenderObjectTest, PoseByIdleTimeAndMove)
{
    struct Case {
        const char* name;
        KoalaMove move;
        CL_Vec2<int32_t> cell;
        CL_Vec2<float> at;
        bool mirror;
    };
    const CL_Vec2<float> pet = kDuzevedaKoalaPetAt;
    const Case cases[] = {
        {"standing: on the avatar's ground", {0.0f, {}, true}, {0, 0}, {pet.x, kAvatarPos.y}, false},
        {"running right", {0.0f, {50.0f, 0.0f}, true}, {-1, 0}, pet, false},
        {"running left", {0.0f, {-50.0f, 0.0f}, true}, {-1, 0}, pet, true},
        {"jumping", {0.0f, {0.0f, -30.0f}, false}, {3, 0}, pet, false},
        {"falling", {0.0f, {0.0f, 30.0f}, false}, {4, 0}, pet, false},
        {"falling keeps the rest offset", {8.0f, {0.0f, 30.0f}, false}, {4, 0}, {pet.x, pet.y + 4.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WearKoala();
        const auto drawn = KoalaFrame(c.move);
        ASSERT_EQ(drawn.size(), 1u);
        if (c.cell.x < 0) {
            EXPECT_EQ(drawn[0].cellX, static_cast<int32_t>((m_host.nowTick / 200) % 3));
        } else {
            EXPECT_EQ(drawn[0].cellX, c.cell.x);
        }
        EXPECT_EQ(drawn[0].cellY, c.cell.y);
        EXPECT_EQ(drawn[0].at, c.at);
        EXPECT_EQ(drawn[0].mirror, c.mirror);
    }
}

// Two seconds idle: it sits, 4 pixels lower; seven: it sleeps, (6,0) and (7,0) a second each.
TEST_F(DuzevedaKoalaRenderObjectTest, SitsThenSleeps)
{
    WearKoala();
    auto drawn = KoalaFrame({2.0f, {}, true});
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].cellX, 5);
    EXPECT_EQ(drawn[0].at, (CL_Vec2<float>{kDuzevedaKoalaPetAt.x, kDuzevedaKoalaPetAt.y + 4.0f}));
    drawn = KoalaFrame({7.0f, {}, true});
    ASSERT_EQ(drawn.size(), 1u);
    const int32_t first = drawn[0].cellX;
    EXPECT_EQ(first, 6 + static_cast<int32_t>((m_host.nowTick / 1000) % 2));
    drawn = KoalaFrame({8.0f, {}, true}, 1000);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].cellX, first == 6 ? 7 : 6);
    EXPECT_EQ(drawn[0].at, (CL_Vec2<float>{kDuzevedaKoalaPetAt.x, kDuzevedaKoalaPetAt.y + 4.0f}));
}

// Getting up from a rest the koala perches on its owner, sitting at (-7, -8) from the avatar, for
// 10 s (still at 10000 ms, gone at 10001); a punch ends the perch at once and shows the punch cell.
TEST_F(DuzevedaKoalaRenderObjectTest, PerchesOnTheOwnerAfterResting)
{
    const CL_Vec2<float> perch = kAvatarPos + CL_Vec2<float>{-7.0f, -8.0f};
    WearKoala();
    KoalaFrame({3.0f, {}, true});
    auto drawn = KoalaFrame({0.0f, {50.0f, 0.0f}, true});
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].cellX, 5);
    EXPECT_EQ(drawn[0].at, perch);
    drawn = KoalaFrame({0.0f, {50.0f, 0.0f}, true}, 10000);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].at, perch) << "at 10 s";
    drawn = KoalaFrame({0.0f, {50.0f, 0.0f}, true}, 1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].at, kDuzevedaKoalaPetAt);

    KoalaFrame({3.0f, {}, true});
    KoalaFrame({0.0f, {}, true});
    HoldPunch(true);
    drawn = KoalaFrame({0.0f, {}, true});
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].cellX, 8);
    EXPECT_EQ(drawn[0].at, kDuzevedaKoalaPetAt);
    HoldPunch(false);
    drawn = KoalaFrame({0.0f, {50.0f, 0.0f}, true});
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NE(drawn[0].at, perch);
}

}  // namespace
