// Neptune's chariot worn by the lab's avatar: the chariot's halves and their glowing overlay, the
// six animals' places, cells and shades, the idle pair's choice, the reins' course, the foam in
// front, the splash and the wake, and the arms held up in the air.
#include "itemrender/NeptunesChariotRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include "engine/util/ColorUtils.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kChariotTestItem = 11012;
constexpr uint16_t kChariotTestAnimals = 11010;
constexpr uint16_t kChariotTestDeviceShirt = 10048;
constexpr uint8_t kChariotTestCellX = 3;
constexpr uint8_t kChariotTestCellY = 2;

class NeptunesChariotRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    NeptunesChariotRenderObjectTest()
    {
        AddItem(kChariotTestItem, kSlotFeet, kChariotTestCellX, kChariotTestCellY, "particles8.hxtex");
        AddItem(kChariotTestAnimals, kSlotFeet, 0, 0, "particles7.hxtex");
        AddItem(kChariotTestDeviceShirt, kSlotShirt);
    }
    AvatarRenderData& WearChariot(uint16_t shirt = 0)
    {
        AvatarRenderData& d = Wear({0, shirt, 0, kChariotTestItem, 0, 0, 0, 0, 0});
        Walk(0.0f);
        Frame();
        return d;
    }
    NeptunesChariotRenderObject& Chariot()
    {
        auto* chariot = RegistryObject<NeptunesChariotRenderObject>(kChariotTestItem);
        EXPECT_NE(chariot, nullptr);
        return *chariot;
    }
    // The renderer draws the chariot's feet layer twice, under the pants and over them: the sprites
    // of the last drawing (none when the two drawings differ in number).
    static std::vector<ItemSpriteRow> LastOfTwo(std::vector<ItemSpriteRow> rows)
    {
        if (rows.size() % 2 != 0)
            return {};
        rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(rows.size() / 2));
        return rows;
    }
    std::vector<ItemSpriteRow> Body() { return LastOfTwo(SpritesOf(ItemSheet(kChariotTestItem))); }
    std::vector<ItemSpriteRow> Animals() { return LastOfTwo(SpritesOf(ItemSheet(kChariotTestAnimals))); }
    std::vector<ItemSpriteRow> Foam()
    {
        std::vector<ItemSpriteRow> foam = SpritesOf(LoadItemSheet("game/particles4.hxtex"));
        std::erase_if(foam, [](const ItemSpriteRow& row) { return row.cellY != 15; });
        return foam;
    }
    // The animals drawn in an idle column other than the standing one (advancing the clock by 200 ms
    // first when the idle column is the standing one, which changes no pair).
    std::set<int32_t> IdleAnimals()
    {
        if ((ItemClock::SystemTick() / 200) % 3 == 1)
            Frame(200);
        std::set<int32_t> idle;
        const std::vector<ItemSpriteRow> animals = Animals();
        for (size_t i = 0; i < animals.size(); ++i) {
            if (animals[i].cellX != 1)
                idle.insert(static_cast<int32_t>(i));
        }
        return idle;
    }
    // Legacy particles of `type` the next update spawns.
    int SpawnedByUpdate(int32_t type, uint32_t ms = 16)
    {
        testsupport::ClearLegacyParticles(m_particles);
        Update(ms);
        return testsupport::CountLegacyParticles(m_particles, type);
    }
};

// The two halves of the chariot at the item's cell (tx, 2 ty) and (tx, 2 ty + 1), 16 scaled pixels
// either side of the feet point and 3 below, swapped when facing left; then the overlay one column
// to the right with the glow curve's alpha: none up to 1 s and at 5 s, full from 2 s to 4 s.
TEST_F(NeptunesChariotRenderObjectTest, HalvesAndOverlayFollowTheGlowCycle)
{
    AvatarRenderData& d = WearChariot();
    m_host.deltaMs = 0;
    struct GlowCase {
        float seconds;
        uint32_t alpha;
    };
    const GlowCase cases[] = {{0.0f, 0}, {1.0f, 0}, {1.5f, 127}, {2.0f, 255}, {3.0f, 255},
                              {4.0f, 255}, {4.5f, 127}, {5.0f, 0}};
    for (const bool facingLeft : {false, true}) {
        for (const GlowCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "left " << facingLeft << " at " << c.seconds);
            d.m_facingLeft = facingLeft;
            d.m_neptunesChariotValue = c.seconds;
            Draw();
            const std::vector<ItemSpriteRow> body = Body();
            ASSERT_EQ(body.size(), 4u);
            const CL_Vec2<float> s = body[0].size;
            const float side = facingLeft ? -1.0f : 1.0f;
            const float x = body[0].at.x + 16.0f * side * s.x;
            for (size_t i = 0; i < 4; ++i) {
                const bool overlay = i >= 2;
                const bool secondHalf = i % 2 == 1;
                EXPECT_EQ(body[i].cellX, kChariotTestCellX + (overlay ? 1 : 0)) << i;
                EXPECT_EQ(body[i].cellY, 2 * kChariotTestCellY + (secondHalf ? 1 : 0)) << i;
                EXPECT_FLOAT_EQ(body[i].at.x, x + (secondHalf ? 16.0f : -16.0f) * side * s.x) << i;
                EXPECT_FLOAT_EQ(body[i].at.y, body[0].at.y) << i;
                EXPECT_EQ(body[i].alignment, 2u);
                EXPECT_EQ(body[i].mirror, facingLeft);
                EXPECT_EQ(body[i].color, overlay ? ItemColor::WithAlpha(body[0].color, c.alpha) : body[0].color);
            }
        }
    }
}

// The cycle's seconds grow by the frame time at every update and start again once past 5 s.
TEST_F(NeptunesChariotRenderObjectTest, GlowCycleRestartsPastFiveSeconds)
{
    AvatarRenderData& d = WearChariot();
    m_host.deltaMs = 1000;
    d.m_neptunesChariotValue = 3.5f;
    Draw();
    EXPECT_FLOAT_EQ(d.m_neptunesChariotValue, 4.5f);
    Draw();
    EXPECT_FLOAT_EQ(d.m_neptunesChariotValue, 0.0f);
}

// Six animals in two rows ahead of the chariot: the far (even) ones 6 pixels further and a shade
// darker, 28 pixels per pair, all 5 pixels below the feet point (scale 1), mirrored ahead when
// facing left.
TEST_F(NeptunesChariotRenderObjectTest, AnimalsStandInTwoRowsAhead)
{
    AvatarRenderData& d = WearChariot();
    for (const bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft);
        d.m_facingLeft = facingLeft;
        Draw();
        const std::vector<ItemSpriteRow> body = Body();
        const std::vector<ItemSpriteRow> animals = Animals();
        ASSERT_EQ(body.size(), 4u);
        ASSERT_EQ(animals.size(), 6u);
        ASSERT_FLOAT_EQ(body[0].size.x, 1.0f);
        const float side = facingLeft ? -1.0f : 1.0f;
        const float x = body[0].at.x + 16.0f * side;
        const float y = body[0].at.y - 3.0f;
        const float ahead[] = {44.0f, 38.0f, 72.0f, 66.0f, 100.0f, 94.0f};
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(animals[i].at.x, x + side * ahead[i]) << i;
            EXPECT_FLOAT_EQ(animals[i].at.y, y + 5.0f) << i;
            EXPECT_EQ(animals[i].mirror, facingLeft);
            EXPECT_EQ(animals[i].color, i % 2 == 0 ? CombineColors(body[0].color, 0x808080FF, 1.0f) : body[0].color)
                << i;
        }
    }
}

// Standing, every animal shows (1, 0) but the idle pair, which runs through columns 0-2; driving,
// all run through columns 3-5; in the air they show column 6 rising, 7 falling; punching shows
// (0, 1) on every animal, also while driving or in the air.
TEST_F(NeptunesChariotRenderObjectTest, AnimalCellsByMotion)
{
    AvatarRenderData& d = WearChariot();
    struct MotionCase {
        const char* name;
        bool onGround;
        CL_Vec2<float> velocity;
        bool punching;
        int32_t firstColumn;
        int32_t columns;
        int32_t row;
    };
    const MotionCase cases[] = {
        {"driving", true, {40.0f, 0.0f}, false, 3, 3, 0},   {"rising", false, {0.0f, -40.0f}, false, 6, 1, 0},
        {"falling", false, {40.0f, 40.0f}, false, 7, 1, 0}, {"punching", true, {0.0f, 0.0f}, true, 0, 1, 1},
        {"punching driving", true, {40.0f, 0.0f}, true, 0, 1, 1},
        {"punching in the air", false, {40.0f, -40.0f}, true, 0, 1, 1},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int step = 0; step < 3; ++step) {
            Update(200);
            d.m_onGround = c.onGround;
            d.m_velocity = c.velocity;
            d.m_animState = c.punching ? 4 : (c.onGround ? 1 : 2);
            Draw();
            const int32_t phase = static_cast<int32_t>((ItemClock::SystemTick() / 200) % 3);
            const int32_t column = c.columns == 3 ? c.firstColumn + phase : c.firstColumn;
            const std::vector<ItemSpriteRow> animals = Animals();
            ASSERT_EQ(animals.size(), 6u);
            for (const ItemSpriteRow& animal : animals)
                EXPECT_EQ((ItemCell{animal.cellX, animal.cellY}), (ItemCell{column, c.row}));
        }
    }
}

// A fresh avatar's idle pair is (0, 0): animal 0 alone idles until the first choice. Then every
// three seconds of standing a pair other than the last one idles ((0, 1), (2, 3), (4, 5) or none);
// driving holds the pair, however long it lasts.
TEST_F(NeptunesChariotRenderObjectTest, IdlePairChangesEveryThreeSecondsOfStanding)
{
    AvatarRenderData& d = Wear({0, 0, 0, kChariotTestItem, 0, 0, 0, 0, 0});
    Walk(0.0f);
    Update();
    d.m_goAnywhereSurfboardTick = ItemClock::Now();
    Draw();
    EXPECT_EQ(IdleAnimals(), (std::set<int32_t>{0}));

    const std::set<std::set<int32_t>> pairs = {{0, 1}, {2, 3}, {4, 5}, {}};
    std::set<std::set<int32_t>> seen;
    std::set<int32_t> last = {0};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        Frame(3001);
        const std::set<int32_t> idle = IdleAnimals();
        EXPECT_TRUE(pairs.contains(idle));
        EXPECT_NE(idle, last);
        last = idle;
        seen.insert(idle);
    }
    EXPECT_EQ(seen, pairs);

    const auto held = d.m_neptunesChariotData;
    Walk(40.0f);
    for (int frame = 0; frame < 10; ++frame)
        Frame(1000);
    EXPECT_EQ(d.m_neptunesChariotData, held);
    Walk(0.0f);
    Frame(2000);
    EXPECT_EQ(d.m_neptunesChariotData, held) << "three seconds count from the last driving frame";
    Frame(1100);
    EXPECT_NE(d.m_neptunesChariotData, held);
}

// The reins run from animal 1 to the chariot (16 pixels ahead of its rein point, 2 below) and then
// from animal to animal in the order 0, 3, 2, 5, 4, each from the animal's attach point (14 up) to
// the one before, all offsets scaled.
TEST_F(NeptunesChariotRenderObjectTest, ReinsRunPairByPairFromTheChariot)
{
    WearChariot();
    NeptunesChariotRenderObject& chariot = Chariot();
    chariot.m_scale = {2.0f, 1.5f};
    const std::vector<CL_Vec2<float>> p = {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {60, 6}};
    const CL_Vec2<float> each{0.0f, -21.0f};
    const CL_Vec2<float> first{0.0f, -13.5f};
    const std::vector<NeptunesChariotRenderObject::ReinSegment> expected = {
        {p[1] + each, CL_Vec2<float>{100, 200} + first}, {p[0] + each, p[1] + each}, {p[3] + each, p[0] + each},
        {p[2] + each, p[3] + each},                      {p[5] + each, p[2] + each}, {p[4] + each, p[5] + each},
    };
    EXPECT_EQ(chariot.GetReinSegments(p, 100.0f, 200.0f, false), expected);
    EXPECT_TRUE(chariot.GetReinSegments({}, 100.0f, 200.0f, false).empty());
}

// Foam in front of a chariot on the ground: cells 8-11 of row 15, 100 ms each, centred, at 1.5
// times the scale, white and mirrored with the facing. None in the air, while seated, with the
// device shirt or in a translucent pass.
TEST_F(NeptunesChariotRenderObjectTest, FoamPlaysInFrontOnTheGround)
{
    AvatarRenderData& d = WearChariot();
    std::set<int32_t> columns;
    for (int frame = 0; frame < 8; ++frame) {
        Frame(100);
        const std::vector<ItemSpriteRow> foam = Foam();
        ASSERT_EQ(foam.size(), 1u);
        EXPECT_EQ(foam[0].cellX, 8 + static_cast<int32_t>((ItemClock::Now() / 100) % 4));
        EXPECT_EQ(foam[0].alignment, 1u);
        EXPECT_EQ(foam[0].color, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(foam[0].size.x, 1.5f * Body().at(0).size.x);
        columns.insert(foam[0].cellX);
    }
    EXPECT_EQ(columns, (std::set<int32_t>{8, 9, 10, 11}));
    d.m_facingLeft = 1;
    Draw();
    ASSERT_EQ(Foam().size(), 1u);
    EXPECT_TRUE(Foam()[0].mirror);

    NeptunesChariotRenderObject& chariot = Chariot();
    LogDraws();
    chariot.m_pAvatarRenderData = &d;
    chariot.RenderFront(100.0f, 100.0f, 0x000000A0);
    EXPECT_TRUE(Foam().empty()) << "translucent pass";
    chariot.RenderFront(100.0f, 100.0f, 0xFFFFFFFF);
    EXPECT_EQ(Foam().size(), 1u) << "opaque pass";

    Update();
    d.m_onGround = 0;
    Draw();
    EXPECT_TRUE(Foam().empty()) << "in the air";
    Update();
    d.m_onGround = 1;
    d.m_isSeated = 1;
    Draw();
    EXPECT_TRUE(Foam().empty()) << "seated";

    WearChariot(kChariotTestDeviceShirt);
    EXPECT_TRUE(Foam().empty()) << "device shirt";
}

// One splash (effect 36, ten drops of type 35) on the first ground update after a jump started,
// including the first update of a new record, whose jump tick is set; none while standing after it.
// While the chariot drives on the ground a wake (effect 232, five drops of type 233) starts ten
// times a second; none standing or in the air. The device shirt stops both.
TEST_F(NeptunesChariotRenderObjectTest, SplashOnLandingAndWakeWhileDriving)
{
    AvatarRenderData& d = Wear({0, 0, 0, kChariotTestItem, 0, 0, 0, 0, 0});
    Walk(0.0f);
    EXPECT_EQ(SpawnedByUpdate(35), 10) << "new record";
    EXPECT_EQ(SpawnedByUpdate(35), 0);
    d.m_lastJumpTick = ItemClock::Now();
    Fly(-40.0f);
    EXPECT_EQ(SpawnedByUpdate(35), 0) << "rising";
    Walk(0.0f);
    EXPECT_EQ(SpawnedByUpdate(35), 10) << "landed";
    EXPECT_EQ(SpawnedByUpdate(35), 0) << "standing";

    const auto wakesOverASecond = [this](bool onGround, float vx) {
        int drops = 0;
        for (int frame = 0; frame < 20; ++frame) {
            Record().m_onGround = onGround;
            Record().m_velocity = {vx, onGround ? 0.0f : 40.0f};
            drops += SpawnedByUpdate(233, 50);
        }
        return drops / 5;
    };
    EXPECT_NEAR(wakesOverASecond(true, 60.0f), 10, 1);
    EXPECT_EQ(wakesOverASecond(true, 0.0f), 0);
    EXPECT_EQ(wakesOverASecond(false, 60.0f), 0);

    Wear({0, kChariotTestDeviceShirt, 0, kChariotTestItem, 0, 0, 0, 0, 0});
    Walk(0.0f);
    EXPECT_EQ(SpawnedByUpdate(35), 0) << "device shirt";
    EXPECT_EQ(wakesOverASecond(true, 60.0f), 0) << "device shirt";
}

// In the air the arms turn to 200 degrees at 900 a second while rising and to 330 at 200 a second
// while falling, with the arm pose 1 or 2 and both feet level.
TEST_F(NeptunesChariotRenderObjectTest, ArmsHeldUpInTheAir)
{
    AvatarRenderData& d = WearChariot();
    NeptunesChariotRenderObject& chariot = Chariot();
    struct ArmCase {
        float vy;
        float target;
        float rate;
        uint8_t pose;
    };
    for (const ArmCase& c : {ArmCase{-40.0f, 200.0f, 900.0f, 1}, ArmCase{40.0f, 330.0f, 200.0f, 2}}) {
        SCOPED_TRACE(c.vy);
        d.m_velocity.y = c.vy;
        d.m_backLegOffset = d.m_frontLegOffset = 3.0f;
        float back = 0.0f;
        float rate = 0.0f;
        float front = 0.0f;
        chariot.AdjustAirborneArms(&d, back, rate, front);
        EXPECT_EQ(back, c.target);
        EXPECT_EQ(front, c.target);
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(d.m_faceFrame, c.pose);
        EXPECT_EQ(d.m_backLegOffset, 0.0f);
        EXPECT_EQ(d.m_frontLegOffset, 0.0f);
    }
}

}  // namespace
