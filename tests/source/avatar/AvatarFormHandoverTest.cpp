// The two object forms of the third state word held at once, then ended one after the other in either
// order: the form ending first hands over to the one still on, so the worn item's object and its
// emitters stay away until neither holds, and each of the four changes sounds once.
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kHandoverBackItem = 9408;
// Both form bits live in m_stateFlags2, so with both forms on the word holds 0xC00.
constexpr uint32_t kHandoverFirstBit = 0x400;
constexpr uint32_t kHandoverSecondBit = 0x800;
constexpr int32_t kHandoverFirstObject = 10413;
constexpr int32_t kHandoverSecondObject = 10456;
// Each phase of the test lasts 6 frames of 50 ms, 300 ms in all.
constexpr int kHandoverFramesEach = 6;
constexpr uint32_t kHandoverFrameMs = 50;

class AvatarFormHandoverTest : public testsupport::ItemRenderLab {
protected:
    bool Wears(int32_t item)
    {
        const std::vector<AvatarRenderObject*>& worn = Record().m_renderObjects;
        return std::any_of(worn.begin(), worn.end(), [item](const AvatarRenderObject* o) { return o->m_itemId == item; });
    }
    // An emitter counts only when both its wearer and its item match, so emitters of the form
    // objects or of another wearer do not disturb the result.
    size_t BackItemEmitters()
    {
        return CountEmitters([this](const EmitterOwner& owner) {
            return owner.m_wearer == Record().m_itemEmitters.GetWearer() && owner.m_itemId == kHandoverBackItem;
        });
    }
    // Counts every transform sound logged since m_host.sounds was last cleared.
    int TransformSounds() const
    {
        return static_cast<int>(std::count_if(m_host.sounds.begin(), m_host.sounds.end(),
                                              [](const auto& sound) { return sound.file == "audio/transform.wav"; }));
    }
    // Walking frames, each looked at after the record's update and drawing, as the game shows it.
    void Walk(int frames, const std::function<void()>& look)
    {
        for (int frame = 0; frame < frames; ++frame) {
            // Ground contact and speed are set anew before each update, so every frame starts as a
            // walking one whatever the frame before left in the record.
            Record().m_onGround = 1;
            Record().m_velocity = {40.0f, 0.0f};
            Update(kHandoverFrameMs);
            Draw();
            look();
            // The particles step only after look has run, so look sees the emitters as this
            // frame's update and drawing left them.
            m_particles.Update();
        }
    }
};

TEST_F(AvatarFormHandoverTest, TheFormEndingFirstHandsOverAndTheWornItemComesBackOnlyAfterBoth)
{
    struct Case {
        const char* what;
        uint32_t endsFirst;
        uint32_t endsLast;
        int32_t lastObject;
    };
    const Case cases[] = {
        {"the first form ends first", kHandoverFirstBit, kHandoverSecondBit, kHandoverSecondObject},
        {"the second form ends first", kHandoverSecondBit, kHandoverFirstBit, kHandoverFirstObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wear({0, 0, 0, 0, 0, 0, kHandoverBackItem, 0, 0});
        Record().m_stateFlags2 = 0;
        Walk(kHandoverFramesEach, [] {});
        ASSERT_TRUE(Wears(kHandoverBackItem));
        // Without an emitter here, the later checks for zero emitters would pass without proving
        // anything.
        ASSERT_GT(BackItemEmitters(), 0u) << "the worn item starts no emitter to watch";
        // Drops the sounds of dressing and the first walk, so the final count covers this case's
        // four changes alone.
        m_host.sounds.clear();

        int framesWithTheItem = 0;
        // Runs once a frame and adds at most 1, so even a single frame showing the object or an
        // emitter makes the total nonzero.
        const auto formHolds = [&] {
            framesWithTheItem += Wears(kHandoverBackItem) || BackItemEmitters() != 0 ? 1 : 0;
        };
        Record().m_stateFlags2 |= kHandoverFirstBit;
        Walk(kHandoverFramesEach, formHolds);
        Record().m_stateFlags2 |= kHandoverSecondBit;
        Walk(kHandoverFramesEach, formHolds);
        // In the first case 0xC00 loses 0x400 and leaves 0x800, so object 10456 must be worn in
        // each of the next six frames.
        Record().m_stateFlags2 &= ~c.endsFirst;
        Walk(kHandoverFramesEach, [&] {
            formHolds();
            EXPECT_TRUE(Wears(c.lastObject)) << "the form still on lost its object";
        });
        // The total spans 18 frames: one form on, both on, then the last one alone.
        EXPECT_EQ(framesWithTheItem, 0) << "the worn item or its emitters came back while a form held";

        Record().m_stateFlags2 &= ~c.endsLast;
        Walk(kHandoverFramesEach, [] {});
        EXPECT_TRUE(Wears(kHandoverBackItem)) << "the worn item did not come back after both forms";
        EXPECT_FALSE(Wears(kHandoverFirstObject) || Wears(kHandoverSecondObject));
        EXPECT_GT(BackItemEmitters(), 0u) << "the worn item's emitters did not come back";
        // Two bits set and two cleared make four; the handover itself must add no further sound.
        EXPECT_EQ(TransformSounds(), 4) << "one sound a change of form";
    }
}

}  // namespace
