// Log lines a lying server's data would cause on every drawn frame or every text: an overlay
// texture outside the game folder, a replacement sprite without its sheet, shoes (and bare feet)
// whose sheet is missing, an unknown action sent again and again. Each is written once per item or
// text while avatars wearing them are drawn frame after frame, and the ping is answered.
#include "engine/core/VariantList.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int32_t kOutsideOverlayHat = 40;
constexpr int32_t kSheetlessSpriteHat = 41;
constexpr int32_t kLostShoes = 42;
constexpr int32_t kClothesItemType = 20;
constexpr uint32_t kRenderFlagOverlay = 0x4;
constexpr uint32_t kRenderFlagReplacementSprite = 0x20000;

class HostileLogFloodsTest : public testsupport::HostileServerTest {
protected:
    // The fixture's items, with clothes whose pictures cannot be had; the bare feet's records
    // (items 250 and 832) are missing too.
    static void LoadClothesWithoutPictures()
    {
        testsupport::ItemsDatBuilder items;
        items.Place(0, 0).collisionType = 0;
        items.Place(kBlock, 17);
        items.Place(kFist, 0).collisionType = 0;
        ItemInfo& overlay = items.Place(kOutsideOverlayHat, kClothesItemType);
        overlay.bodyPart = 0;
        overlay.renderFlags = kRenderFlagOverlay;
        overlay.overlayTexture = "../outside.hxtex";
        ItemInfo& sprite = items.Place(kSheetlessSpriteHat, kClothesItemType);
        sprite.bodyPart = 0;
        sprite.renderFlags = kRenderFlagReplacementSprite;
        sprite.textureFile = "no_such_sprite.hxtex";
        ItemInfo& shoes = items.Place(kLostShoes, kClothesItemType);
        shoes.bodyPart = 3;
        shoes.textureFile = "no_such_shoes.hxtex";
        ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }

    void Dress(int32_t netID, int32_t hat, int32_t feet)
    {
        VariantList list;
        list.Get(0).SetString("OnSetClothing");
        list.Get(1).SetVector3({static_cast<float>(hat), 0.0f, 0.0f});
        list.Get(2).SetVector3({static_cast<float>(feet), 0.0f, 0.0f});
        list.Get(3).SetVector3({0.0f, 0.0f, 0.0f});
        list.Get(4).SetUint32(0xFFCC99FF);
        m_server.SendCall(list, netID);
    }
};

TEST_F(HostileLogFloodsTest, EachBadItemOrTextIsLoggedOnce)
{
    LoadClothesWithoutPictures();
    EnterWorld();
    // Two wearers of each, drawn every frame: still one line for each item.
    for (int32_t netID = 10; netID < 16; ++netID) {
        testsupport::SendDemoSpawn(m_server, netID, "Wearer" + std::to_string(netID), 40.0f + 20.0f * netID, 64.0f,
                                   false);
        const int32_t kind = (netID - 10) / 2;
        Dress(netID, kind == 0 ? kOutsideOverlayHat : kind == 1 ? kSheetlessSpriteHat : 0, kind == 2 ? kLostShoes : 0);
    }
    for (int i = 0; i < 50; ++i) {
        for (int32_t netID = 10; netID < 16; ++netID) {
            VariantList action;
            action.Get(0).SetString("OnAction");
            action.Get(1).SetString("/nosuchdance");
            m_server.SendCall(action, netID);
        }
    }
    ASSERT_TRUE(AnswersPing());
    RunFor(3000);
    EXPECT_EQ(CountLogged("Item 40: overlay texture name outside the game folder refused"), 1u);
    EXPECT_EQ(CountLogged("DefaultReplacementSpriteRenderObject::RenderBehind() nullptr==m_pSurface"), 1u);
    // The lost shoes and the bare feet, one line each.
    EXPECT_EQ(CountLogged("Error with shoes!"), 2u);
    EXPECT_EQ(CountLogged("Unknown action: /nosuchdance"), 1u);
    EXPECT_TRUE(AnswersPing());
}

}  // namespace
