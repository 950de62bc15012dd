// The forms of the third state word: the sound of each change, the feet items' timed change and the
// worn list of the two object forms, which give the clothes' objects back when they end.
#include "avatar/AvatarRenderData.h"

#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/RecordingRenderObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AvatarTransformationsTest : public ::testing::Test {
protected:
    AvatarTransformationsTest()
    {
        m_pet.hasPet = true;
        m_form.m_wornObjectFlags = 0x80;
        m_host.renderObjects[10413] = &m_form;
        m_host.renderObjects[10456] = &m_form;
        m_host.renderObjects[48] = &m_hat;
        m_host.renderObjects[1580] = &m_pet;
        m_record.m_clothes[kSlotHat] = 48;
        m_record.m_clothes[kSlotHand] = 1580;
        m_record.m_renderObjects = {&m_hat, &m_pet};
    }

    int TransformSounds() const
    {
        return static_cast<int>(std::count_if(m_host.sounds.begin(), m_host.sounds.end(),
                                              [](const auto& sound) { return sound.file == "audio/transform.wav"; }));
    }

    testsupport::AvatarLabHost m_host;
    testsupport::RenderObjectJournal m_journal;
    testsupport::RecordingRenderObject m_hat{48, m_journal};
    testsupport::RecordingRenderObject m_pet{1580, m_journal};
    testsupport::RecordingRenderObject m_form{10413, m_journal};
    AvatarRenderData m_record;
};

// Either object form shown for a frame sounds twice; while it shows, the avatar wears its pets and
// the form's object, and its end takes the form's object off and puts the clothes' objects back, as
// they were before the form, with no clothes sent again.
TEST_F(AvatarTransformationsTest, AnObjectFormForOneFrameSoundsTwiceAndGivesTheClothesObjectsBack)
{
    for (const uint32_t bit : {0x400u, 0x800u}) {
        SCOPED_TRACE(bit);
        m_host.sounds.clear();
        m_journal.calls.clear();
        const auto update = [&] {
            m_record.UpdateTransformC();
            m_record.UpdateTransformB();
        };
        m_record.m_stateFlags2 = bit;
        update();
        EXPECT_EQ(m_record.m_renderObjects, (std::vector<AvatarRenderObject*>{&m_pet, &m_form}));
        EXPECT_EQ(m_record.m_wornObjectFlags & 0x80, 0x80u);
        m_record.m_stateFlags2 = 0;
        update();
        EXPECT_EQ(TransformSounds(), 2);
        EXPECT_EQ(m_record.m_renderObjects, (std::vector<AvatarRenderObject*>{&m_hat, &m_pet}));
        EXPECT_EQ(m_record.m_wornObjectFlags & 0x80, 0u);
        EXPECT_EQ(m_journal.calls,
                  (std::vector<std::string>{"OnEquipped 48", "OnEquipped 1580", "OnUnequip 1580", "OnUnequip 10413",
                                            "OnLogicsRebuilt 48", "OnLogicsRebuilt 1580"}));
    }
}

TEST_F(AvatarTransformationsTest, TheSecondObjectFormRebuildsTheListEveryFrameWithoutDoubles)
{
    m_record.m_stateFlags2 = 0x800;
    for (int frame = 0; frame < 3; ++frame)
        m_record.UpdateTransformB();
    EXPECT_EQ(m_record.m_renderObjects, (std::vector<AvatarRenderObject*>{&m_pet, &m_form}));
    EXPECT_EQ(TransformSounds(), 1);
}

TEST_F(AvatarTransformationsTest, TheFeetFormRunsItsChangeAndCanBeFrozen)
{
    m_record.m_clothes[kSlotFeet] = 9138;
    m_host.systemTick = 5000;
    m_record.m_stateFlags2 = 0x40;
    m_record.UpdateTransformA();
    EXPECT_TRUE(m_record.m_transformAActive);
    EXPECT_EQ(m_record.m_transformAStartTick, 5000u);
    EXPECT_EQ(m_record.m_transformAEndTick, 5800u);
    EXPECT_EQ(m_record.m_transformAReverse, 0);

    m_record.m_ownerStateFlags = 0x200000;
    m_record.m_stateFlags2 = 0;
    m_record.UpdateTransformA();
    EXPECT_TRUE(m_record.m_transformAActive) << "frozen";
    m_record.m_ownerStateFlags = 0;
    m_record.UpdateTransformA();
    EXPECT_FALSE(m_record.m_transformAActive);
    EXPECT_EQ(m_record.m_transformAReverse, 1);
    EXPECT_EQ(TransformSounds(), 2);

    AvatarRenderData otherFeet;
    otherFeet.m_stateFlags2 = 0x40;
    otherFeet.UpdateTransformA();
    EXPECT_FALSE(otherFeet.m_transformAActive);
}

}  // namespace
