// The Emergon pet of the lab's avatar.
#include "itemrender/EmergonRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kEmergon = 7754;
constexpr uint16_t kEmergonTwinHat = 7390;
using EmergonCell = std::pair<int32_t, int32_t>;

class EmergonRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    EmergonRenderObjectTest()
    {
        AddItem(kEmergon, kSlotHand);
        AddItem(kEmergonTwinHat, kSlotHat);
    }
};

// Emergon stands at the pet's position, cycling (0, 0), (1, 0), (2, 0) every 200 ms and turned the
// pet's way; punching it is (3, 0), turned the avatar's way. With hat 7390 (and the pet being
// Emergon) a second one trails 34 pixels behind at the avatar's follow point; with another hat the
// follow point stays where it was, as it does under that hat when the pet is another.
TEST_F(EmergonRenderObjectTest, StandsAtThePetAndTrailsATwinUnderItsHat)
{
    struct Case {
        const char* name;
        uint16_t hat;
        uint16_t pet;
        bool punching;
        size_t drawn;
        bool mirror;
    };
    const Case cases[] = {
        {"resting", 0, kEmergon, false, 1, true},
        {"punching", 0, kEmergon, true, 1, false},
        {"under the twin hat", kEmergonTwinHat, kEmergon, false, 2, true},
        {"under the twin hat with another pet", kEmergonTwinHat, kEmergon + 1, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({c.hat, 0, 0, 0, 0, kEmergon, 0, 0, 0});
        auto* emergon = RegistryObject<EmergonRenderObject>(kEmergon);
        ASSERT_NE(emergon, nullptr);
        PetRenderData& pet = Owner().m_pet;
        pet.m_pos = {60.0f, 150.0f};
        pet.m_facingLeft = 1;
        pet.m_itemId = c.pet;
        d.m_facingLeft = 0;
        d.m_animState = c.punching ? kAnimPunch : kAnimStand;
        const CL_Vec2<float> behind{pet.m_pos.x - 34.0f, pet.m_pos.y};
        d.m_followerPos = behind;
        emergon->m_pAvatarRenderData = &d;
        emergon->m_pAvatarRenderer = m_renderer;
        std::set<EmergonCell> cells;
        for (int step = 0; step < 6; ++step) {
            m_host.Advance(100);
            LogDraws();
            emergon->RenderPet();
            const std::vector<ItemDrawRow> drawn = DrawsOf(emergon->m_petSurface);
            ASSERT_EQ(drawn.size(), c.drawn);
            EXPECT_EQ(drawn[0].at, pet.m_pos);
            EXPECT_EQ(drawn[0].mirror, c.mirror);
            if (c.drawn == 2) {
                EXPECT_EQ(drawn[1].at, behind);
            }
            cells.insert({drawn[0].cellX, drawn[0].cellY});
        }
        const std::set<EmergonCell> expected =
            c.punching ? std::set<EmergonCell>{{3, 0}} : std::set<EmergonCell>{{0, 0}, {1, 0}, {2, 0}};
        EXPECT_EQ(cells, expected);
        if (c.drawn == 1) {
            d.m_followerPos = {1.0f, 2.0f};
            emergon->RenderPet();
            EXPECT_EQ(d.m_followerPos, (CL_Vec2<float>{1.0f, 2.0f}));
        }
    }
}

}  // namespace
