// Another player's avatar drawn by the world's three passes (shadow, body and pet, label) from the
// generated game folder, compared with the reviewed reference/avatar-label-pet.png: a dressed avatar
// with its pet beside it and its name label above, the role icon left of the name. The label's text
// is the test font's, whose glyphs are white blocks; the pet sheet is labelled cells.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "avatar/NetAvatar.h"
#include "avatar/NetObjectManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/renderer/RenderBatcher.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "tests/support/engine/Screenshot.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "world/TileExtra.h"
#include "world/World.h"
#include "world/WorldCamera.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <array>
#include <memory>
#include <vector>

namespace {

using testsupport::LabClothes;

constexpr const char* kLabelPetReference = "tests/source/avatar/reference/avatar-label-pet.png";
constexpr int kLabelPetChannelTolerance = 8;
constexpr double kLabelPetDifferingShare = 0.01;
constexpr int32_t kLabelPetItem = 400;

class NetAvatarScreenshotTest : public testsupport::AvatarDrawingLab {
protected:
    // Tall enough that the label's font fits its lines at full size.
    NetAvatarScreenshotTest() : AvatarDrawingLab(160, 384)
    {
        ItemInfo& pet = m_items.Item(kLabelPetItem);
        pet.visualEffect = 6;
        pet.extraFile = "game/pets_page1.hxtex";
        EXPECT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
        const std::vector<uint8_t> blob = testsupport::WorldBlobBuilder(5, 12).Build();
        EXPECT_TRUE(m_world.LoadFromMem(blob.data(), blob.size(), kFormClient));
        m_camera.m_viewSize = {160, 384};
        m_camera.m_screenSize = {160, 384};
        m_host.tileMap = m_world.GetTileMap();
        m_host.camera = &m_camera;
        m_host.netObjects = &m_objects;
    }

    World m_world;
    WorldCamera m_camera;
    NetObjectManager m_objects;
};

TEST_F(NetAvatarScreenshotTest, AvatarWithNameLabelRoleIconAndPetMatchesTheReviewedPicture)
{
    const std::array<uint16_t, 9> clothes = {LabClothes::kHat,  LabClothes::kShirt, LabClothes::kPants,
                                             LabClothes::kFeet, 0,                  LabClothes::kHand,
                                             0,                 LabClothes::kHair,  kLabelPetItem};
    NetAvatar* avatar = m_objects.AddObject(testsupport::MakeDrawnNetAvatar(2, {56, 338}, clothes, true));
    avatar->SetName("Bramble");
    avatar->m_roleIcon = 1;
    avatar->m_avatarData.m_skinColor = 0xB4C8F0FF;
    avatar->m_renderData.m_skinColor = 0xB4C8F0FF;
    avatar->m_pet.UpdateFromClothes(avatar->GetClothing(true), &avatar->m_renderData);
    avatar->m_pet.Update(&avatar->m_renderData, 1.0f / 60);
    ASSERT_EQ(avatar->m_pet.m_itemId, kLabelPetItem);
    avatar->m_pet.m_scale = 1;
    avatar->m_pet.m_pos = {avatar->m_renderData.m_pos.x + 30, avatar->m_renderData.m_pos.y};

    const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([this](VariantList*) {
        FillBackground(MakeColor(40, 48, 64, 255));
        m_objects.RenderBackPass();
        m_objects.RenderPass();
        m_objects.RenderLabelPass();
        g_globalBatcher.Flush();
    });
    RunFrame();
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kLabelPetReference, kLabelPetChannelTolerance,
                                        kLabelPetDifferingShare);
}

}  // namespace
