// The numbers of an item's option text at the ends of their type, from a real item database through
// the avatar that wears the item: a number that is no finite one takes its option's default, one
// beyond what the pose uses is held to it, and the avatar's arms and animation clock stay finite
// numbers whatever the text says, frame after frame.
#include "avatar/AvatarRenderData.h"

#include "avatar/NetAvatar.h"
#include "items/ItemInfoManager.h"
#include "items/ItemVisualOptions.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/NumberSweep.h"
#include "tests/support/game/OutsideNumberReaders.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kOptionHand = 300;
constexpr float kOptionFrame = 1.0f / 64;

ItemVisualOptions ParsedOptions(const std::string& text)
{
    ItemVisualOptions options;
    options.Parse(text);
    return options;
}

TEST(ItemOptionNumbersTest, ANumberThatIsNoneTakesItsDefaultAndOneBeyondThePoseIsHeld)
{
    struct Case {
        const char* text;
        std::vector<float> params;
        bool hasFireRate;
        float fireRate;
        float arm1;
    };
    const Case cases[] = {
        {"op_params:nan,inf;fire_rate:nan", {0.0f, 0.0f}, false, 0.0f, 0.0f},
        {"op_params:-inf,1e30;fire_rate:inf", {0.0f, 128.0f}, false, 0.0f, 0.0f},
        {"op_params:-1e30,2.5;fire_rate:1e30", {-128.0f, 2.5f}, true, 10.0f, 0.0f},
        {"fire_rate:-1;up_arm1:2147483647", {}, true, 0.0f, 360.0f},
        {"fire_rate:0.25;up_arm1:-2147483648", {}, true, 0.25f, -360.0f},
        {"up_arm1:-90", {}, false, 0.0f, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ItemVisualOptions options = ParsedOptions(c.text);
        EXPECT_EQ(options.params, c.params);
        EXPECT_EQ(options.hasFireRate, c.hasFireRate);
        EXPECT_EQ(options.fireRate, c.fireRate);
        EXPECT_EQ(options.arm1Angle, c.arm1);
    }
}

TEST(ItemOptionNumbersTest, AnAngleThatIsNoNumberTurnsToItsTargetAndNoTargetLeavesIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float angle = nan;
    TurnAngleTowards(&angle, 90.0f, 5.0f);
    EXPECT_EQ(angle, 90.0f);
    TurnAngleTowards(&angle, nan, 5.0f);
    EXPECT_EQ(angle, 90.0f);
    TurnAngleTowards(&angle, 0.0f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(angle, 90.0f);
}

class ItemOptionAvatarTest : public testsupport::HeadlessTest {
protected:
    ItemOptionAvatarTest()
    {
        m_owner.m_pos = {90, 170};
        m_owner.m_size = {20, 30};
        m_record.m_pNetAvatar = &m_owner;
        m_record.m_pos = {100, 200};
        m_record.m_rect = {90, 170, 110, 200};
        m_record.m_frameDelta = kOptionFrame;
        m_record.m_targetPos = {208, 176};
        m_tile.m_x = 6;
        m_tile.m_y = 5;
    }
    ~ItemOptionAvatarTest() override
    {
        testsupport::ItemsDatBuilder empty;
        empty.LoadInto(*GetItemInfoManager());
    }

    void WearHandWith(const std::string& options)
    {
        testsupport::ItemsDatBuilder items;
        ItemInfo& item = items.Item(kOptionHand);
        item.bodyPart = kSlotHand;
        item.visualOptions = options;
        ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
        m_record.m_clothes[kSlotHand] = kOptionHand;
        m_owner.m_clothes[kSlotHand] = kOptionHand;
    }

    ::testing::AssertionResult PoseIsFinite() const
    {
        if (!std::isfinite(m_record.m_backArmAngle) || !std::isfinite(m_record.m_frontArmAngle))
            return ::testing::AssertionFailure() << "the arms stand at " << m_record.m_backArmAngle << " and "
                                                 << m_record.m_frontArmAngle;
        if (!std::isfinite(m_record.m_animTime) || m_record.m_animTime > 10.0f)
            return ::testing::AssertionFailure() << "the animation clock is at " << m_record.m_animTime;
        return ::testing::AssertionSuccess();
    }

    testsupport::AvatarLabHost m_host;
    ParticleManager m_particles;
    NetAvatar m_owner;
    AvatarRenderData m_record;
    Tile m_tile;
};

// Each text at the punch and over the frames the punch lasts (or a second's worth).
TEST_F(ItemOptionAvatarTest, TheArmsAndTheClockStayFiniteWhateverTheTextSays)
{
    const char* texts[] = {
        "ONPUNCHSTART;op_params:nan;OP_ARM1TARGET;OP_ARM2TARGET",
        "ONPUNCHSTART;op_punch_pattern:1;op_params:inf,-inf;OP_ARM1TARGET;OP_ARM2TARGET",
        "ONPUNCHSTART;op_params:1e30,-1e30;OP_ARM2TARGET;fire_rate:1e30",
        "ONPUNCHSTART;UPDATEPUNCH;fire_rate:nan;up_arm1:2147483647;up_arm2:-2147483648",
        "ONPUNCHSTART;UPDATEPUNCH;fire_rate:inf;op_particle1:12",
        "ONPUNCHSTART;UPDATEPUNCH;fire_rate:1e30;op_particle1:12",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        WearHandWith(text);
        m_record.m_backArmAngle = 0;
        m_record.m_frontArmAngle = 0;
        m_record.m_animTime = 0;
        m_record.m_punchEffectId = 111;
        m_record.HandlePunch(&m_tile);
        ASSERT_TRUE(PoseIsFinite()) << "at the punch";
        for (int frame = 0; frame < 64 && m_record.m_animState == kAnimPunch; ++frame) {
            m_record.UpdatePunch(false);
            ASSERT_TRUE(PoseIsFinite()) << "after frame " << frame;
        }
    }
}

// An option text of every numeric option an item's text carries, with a number a player's item
// would have.
struct OptionNumber {
    const char* key;
    const char* number;
};
constexpr OptionNumber kOptionNumbers[] = {{"op_particle2", "3"}, {"op_particle1", "12"}, {"op_punch_pattern", "2"},
                                           {"up_face", "1"},      {"up_arm1", "30"},      {"up_arm2", "40"},
                                           {"op_params", "4"},    {"fire_rate", "0.5"}};

// The option text with the number of `swept` written as `number`, in a text that punches, aims both
// arms and paces its shots.
std::string OptionTextWith(const OptionNumber& swept, const std::string& number)
{
    std::string text = "ONPUNCHSTART;UPDATEPUNCH;OP_ARM1TARGET;OP_ARM2TARGET";
    for (const OptionNumber& option : kOptionNumbers)
        text += std::string(";") + option.key + ":" + (&option == &swept ? number : std::string(option.number));
    return text;
}

// Each number of the option text, at each end of the int's range and each float end as the text
// writes it: the pose stays finite at the punch and over its frames, and the option reader is heard
// to read no option these texts leave out.
TEST_F(ItemOptionAvatarTest, EachNumberAtTheEndsOfItsType)
{
    std::set<std::string> swept;
    size_t values = 0;
    const testsupport::OutsideNumberReadsHeard heard;
    for (const OptionNumber& option : kOptionNumbers) {
        for (const FieldKind kind : {FieldKind::kI64, FieldKind::kF32}) {
            for (const std::vector<uint8_t>& image : testsupport::SweptBytes(kind)) {
                const std::string text = OptionTextWith(option, testsupport::SweptText(kind, image));
                SCOPED_TRACE(text);
                WearHandWith(text);
                m_record.m_punchEffectId = 111;
                m_record.HandlePunch(&m_tile);
                ASSERT_TRUE(PoseIsFinite()) << "at the punch";
                for (int frame = 0; frame < 16 && m_record.m_animState == kAnimPunch; ++frame) {
                    m_record.UpdatePunch(false);
                    ASSERT_TRUE(PoseIsFinite()) << "after frame " << frame;
                }
                ++values;
            }
        }
        swept.insert(option.key);
    }
    EXPECT_TRUE(testsupport::EveryReaderHeardHasARow(heard.Keys()));
    EXPECT_TRUE(testsupport::EveryKeyHeardSwept(heard.Keys(), "ItemVisualOptions.cpp ApplyKey", swept));
    std::cout << "Swept " << swept.size() << " fields of the item option text in " << values << " values\n";
}

}  // namespace
