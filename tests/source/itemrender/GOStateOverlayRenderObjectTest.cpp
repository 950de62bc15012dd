// The four state overlays on the lab's avatar: each comes with its state bit of the networked avatar
// and goes with it, draws
// its own layer last of all in white (or in a solid pass's colour), and the hair and face overlays
// give way to a feet item that hides the body.
#include "itemrender/GOStateOverlayRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr const char* kOverlaySheet = "game/particles9.hxtex";

struct OverlayCase {
    const char* name;
    uint16_t item;
    uint32_t stateBit;
    // Hidden with the body by a feet item that hides it.
    bool needsHead;
};

constexpr OverlayCase kOverlayCases[] = {
    {"dirt in the hair", 8424, 0x80000000u, true},
    {"licked face", 8422, 0x40000000u, true},
    {"space-faced shirt", 8420, 0x10000000u, false},
    {"webbed hand", 8418, 0x8000000u, false},
};

class GODirtGrossBeanHairOverlayRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    GODirtGrossBeanHairOverlayRenderObjectTest()
    {
        for (const OverlayCase& c : kOverlayCases) {
            AddItem(c.item, kSlotHat, 3, 2, "particles8.hxtex").overlayTexture = kOverlaySheet;
            m_items.Item(c.item).frameList = "3,2";
        }
    }
    // The bit in the networked avatar's state word, taken over as the avatar's update does.
    void SetStateBit(uint32_t bit, bool on)
    {
        Owner().m_stateFlags2 = on ? Owner().m_stateFlags2 | bit : Owner().m_stateFlags2 & ~bit;
        Record().SyncFromOwner(Owner());
    }
    // The overlay's cells as drawn; the last sprite of the whole drawing is its own.
    std::vector<ItemSpriteRow> Overlay() { return SpritesOf(LoadAvatarSheet(kOverlaySheet, 32, 32, false)); }
    bool OverlayDrawnLast()
    {
        return !m_log.m_frames.empty() &&
               m_log.m_frames.back().frame.sheet == LoadAvatarSheet(kOverlaySheet, 32, 32, false);
    }
};

TEST_F(GODirtGrossBeanHairOverlayRenderObjectTest, EachStateBitBringsItsOverlayInFrontOfEverything)
{
    for (const OverlayCase& c : kOverlayCases) {
        SCOPED_TRACE(c.name);
        Wear({0, 0, 0, 0, 0, 0, 0, 0, 0});
        Frame();
        EXPECT_TRUE(Overlay().empty());
        SetStateBit(c.stateBit, true);
        Frame();
        const std::vector<ItemSpriteRow> drawn = Overlay();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.back().cellX, 3);
        EXPECT_EQ(drawn.back().cellY, 2);
        EXPECT_EQ(drawn.back().color, 0xFFFFFFFFu);
        EXPECT_TRUE(OverlayDrawnLast());
        SetStateBit(c.stateBit, false);
        Frame();
        EXPECT_TRUE(Overlay().empty()) << "gone with its bit";
    }
}

TEST_F(GODirtGrossBeanHairOverlayRenderObjectTest, SolidPassColourAndTheHiddenBody)
{
    constexpr uint32_t kPassColor = 0x203040FF;
    for (const OverlayCase& c : kOverlayCases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, 0});
        SetStateBit(c.stateBit, true);
        Frame();
        AvatarRenderObject* overlay = GetAvatarRenderObjectRegistry()->Get(c.item);
        ASSERT_NE(overlay, nullptr);
        overlay->m_pAvatarRenderData = &d;
        LogDraws();
        overlay->RenderFront(d.m_pos.x, d.m_pos.y, kPassColor);
        std::vector<ItemSpriteRow> drawn = Overlay();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.back().color, kPassColor);

        // The whole-body feet item, shown while its transformation runs.
        Owner().m_clothes[kSlotFeet] = Owner().m_wornClothes[kSlotFeet] = 9136;
        d.m_transformAActive = 1;
        LogDraws();
        overlay->RenderFront(d.m_pos.x, d.m_pos.y, 0);
        EXPECT_EQ(Overlay().empty(), c.needsHead);
        Owner().m_clothes[kSlotFeet] = Owner().m_wornClothes[kSlotFeet] = 0;
        d.m_transformAActive = 0;
    }
}

}  // namespace
