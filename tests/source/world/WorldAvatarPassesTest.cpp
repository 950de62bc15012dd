// The networked avatars drawn by the world renderer: the shadow, body and label passes in their
// places among the world's passes, a running pet battle's pet shadows and pets among them, and a small world with two avatars drawn through the software
// renderer, compared with the reviewed picture in reference/world-avatars.png: on the left a dressed
// player with its name label, on the right a bare one facing left in the water, which is drawn over
// it. Both stand on dirt before a cave background, their shadows falling behind them.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
// Mannequins and avatar displays stand dressed figures of the avatar renderer on their tiles, item
// 10202 glows while an avatar is near, the watching tile looks up at a near avatar, and a tree casts
// its shadow.
#include "tests/source/world/LoggedQuads.h"
#include "tests/source/world/WorldRenderTest.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetObjectManager.h"
#include "engine/core/BaseApp.h"
#include "engine/renderer/HXFont.h"
#include "items/PetBattle.h"
#include "items/PetBattleList.h"
#include "particles/ParticleEmitter.h"
#include "particles/ParticleManager.h"
#include "tests/source/items/BattleTestSupport.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "tests/support/engine/Screenshot.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/particles/RecordingFrameDrawer.h"
#include "world/TileExtra.h"
#include "tools/gamedata/FontWriter.h"
#include "tools/gamedata/GameDataTables.h"
#include "tools/gamedata/GlyphRasterizer.h"
#include "tools/gamedata/PictureStyles.h"
#include "tools/gamedata/TextureFileWriter.h"
#include "tools/gamedata/TileSheetLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testsupport::LabClothes;

constexpr const char* kWorldAvatarsReference = "tests/source/world/reference/world-avatars.png";
constexpr const char* kWorldFiguresReference = "tests/source/world/reference/world-figures.png";
constexpr int kWorldAvatarsTolerance = 8;
constexpr double kWorldAvatarsDifferingShare = 0.01;
constexpr int32_t kAvatarWorldDirt = 2;
constexpr int32_t kAvatarWorldCave = 14;
constexpr int32_t kBackStandMannequin = 1420;
constexpr int32_t kFrontStandMannequin = 9202;
constexpr int32_t kAvatarDisplay = 300;
constexpr int32_t kNearGlow = 10202;
constexpr int32_t kWatching = 10192;
constexpr int32_t kWatchingColumn = 2;
constexpr int32_t kTree = 10206;
constexpr int32_t kTreeTrunkColumn = 5;
constexpr int32_t kTreeCrownColumn = 6;

// Writes down each pet frame the avatar renderer draws: a shadow (black at half alpha), or the
// battle pet drawn at that point.
class PetFrameRecorder final : public ISurfaceFrameDrawer {
public:
    PetFrameRecorder(std::vector<std::string>& log, const PetBattle& battle) : m_log(log), m_battle(battle) {}
    void DrawSurfaceFrame(const SurfaceFrame& frame) override
    {
        if (frame.color == 0x00000080) {
            m_log.push_back("pet shadow");
            return;
        }
        for (int32_t side = 0; side < 2; ++side) {
            for (size_t slot = 0; slot < 2; ++slot) {
                if (m_battle.GetSide(side).pets[slot].render.m_pos == frame.worldPos) {
                    m_log.push_back(slot == 0 ? "active pet" : "bench pet");
                    return;
                }
            }
        }
        m_log.push_back("other frame");
    }

private:
    std::vector<std::string>& m_log;
    const PetBattle& m_battle;
};

// Writes down which pass reached it.
class PassRecordingObject final : public NetBase {
public:
    explicit PassRecordingObject(std::vector<std::string>& log) : m_log(log) {}
    void RenderBack() override { m_log.push_back("back"); }
    void Render() override { m_log.push_back("body"); }
    void RenderLabel() override { m_log.push_back("label"); }

private:
    std::vector<std::string>& m_log;
};

class WorldAvatarPassesTest : public WorldRenderTest {
protected:
    WorldAvatarPassesTest() : WorldRenderTest(192)
    {
        GlyphRasterizer label;
        EXPECT_TRUE(label.Open(BRAMBLIA_DEJAVU_SANS, 8));
        for (const PictureRow& row : PictureRows()) {
            const std::string_view name = row.name;
            if (name.starts_with("game/player_") || name == "game/tiles_page1.hxtex" || name == "game/water.hxtex")
                WriteProgramFile(row.name, EncodeTextureFile(DrawPicture(row, {label})));
        }
        // The name label in a real typeface, so the picture shows the name.
        const FontRow& labelFont = FontRows().front();
        WriteProgramFile(labelFont.name, BuildFontFile(BRAMBLIA_DEJAVU_SANS, labelFont.lineHeight));
        EXPECT_TRUE(m_app->GetFont(0)->Load(labelFont.name));
        const TileBlock& dirt = TileBlockOf(TileMaterial::Dirt);
        const TileBlock& cave = TileBlockOf(TileMaterial::CaveWall);
        PlaceTileItem(kAvatarWorldDirt, 17, 2, static_cast<uint8_t>(dirt.cellX), static_cast<uint8_t>(dirt.cellY))
            .textureFile = "tiles_page1.hxtex";
        PlaceTileItem(kAvatarWorldCave, 18, 1, static_cast<uint8_t>(cave.cellX), static_cast<uint8_t>(cave.cellY))
            .textureFile = "tiles_page1.hxtex";
        for (const int32_t figure : {kBackStandMannequin, kFrontStandMannequin})
            PlaceTileItem(figure, 49, 1, 2, 3).textureFile = "tiles_page1.hxtex";
        PlaceTileItem(kAvatarDisplay, 88, 1, 4, 3).textureFile = "tiles_page1.hxtex";
        PlaceTileItem(kNearGlow, 17, 1, 0, 0).animInterval = 1000;
        PlaceTileItem(kWatching, 17, 1, kWatchingColumn, 0);
        ItemInfo& tree = PlaceTileItem(kTree, 17, 1, 0, 0);
        tree.treeBase = kTreeTrunkColumn;
        tree.treeLeaves = kTreeCrownColumn;
        testsupport::AddLabClothes(m_items);
        LoadItems();
        m_host.Advance(100000);
        m_host.netObjects = &m_objects;
    }

    ~WorldAvatarPassesTest() override
    {
        m_objects.Clear();
        // The body textures belong to this application's resources.
        DestroyAvatarRenderer();
    }

    void MakeAvatarWorld()
    {
        testsupport::WorldBlobBuilder blob(6, 6);
        for (int32_t x = 0; x < 6; ++x) {
            for (int32_t y = 0; y < 6; ++y)
                blob.Tile(x, y).background = kAvatarWorldCave;
            blob.Tile(x, 4).foreground = kAvatarWorldDirt;
            blob.Tile(x, 5).foreground = kAvatarWorldDirt;
        }
        for (int32_t x = 4; x < 6; ++x) {
            blob.Tile(x, 2).flags = 0x400;  // water
            blob.Tile(x, 3).flags = 0x400;
        }
        MakeWorld(blob);
        m_host.tileMap = m_world->GetTileMap();
        m_host.camera = m_renderer->GetCamera();
    }

    NetAvatar* AddAvatar(int32_t netID, const std::string& name, CL_Vec2<float> pos, std::array<uint16_t, 9> clothes,
                         bool remote)
    {
        std::unique_ptr<NetAvatar> avatar = testsupport::MakeDrawnNetAvatar(netID, pos, clothes, remote);
        avatar->SetName(name);
        avatar->m_renderData.m_skinColor = 0xB4C8F0FF;
        return m_objects.AddObject(std::move(avatar));
    }

    // A figure tile at (x, 3) wearing `clothes`, or without a clothes record when `clothes` is null.
    Tile* PutFigure(int32_t x, int32_t item, const std::array<uint16_t, 9>* clothes, int32_t value = 0)
    {
        Tile* tile = TileAt(x, 3);
        tile->SetForeground(item, 0, m_world.get(), false);
        tile->m_extra = std::make_unique<TileExtra>();
        tile->m_extra->m_value = value;
        if (clothes) {
            tile->m_extra->m_avatarData = std::make_unique<AvatarData>();
            tile->m_extra->m_avatarData->SetClothes(clothes->data());
        }
        return tile;
    }

    testsupport::RegistryAvatarLabHost m_host;
    NetObjectManager m_objects;
};

TEST_F(WorldAvatarPassesTest, ShadowsBodiesAndLabelsAreDrawnOncePerFrameInThatOrder)
{
    MakeAvatarWorld();
    std::vector<std::string> log;
    m_objects.AddObject(std::make_unique<PassRecordingObject>(log));
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"back", "body", "label", "back", "body", "label"}));
}

TEST_F(WorldAvatarPassesTest, APetBattlesPetsAreDrawnAmongTheAvatarPasses)
{
    // A walking battle pet with a sheet of plain cells.
    constexpr int32_t kWorldBattlePet = 400;
    WriteProgramFile("game/world_battle_pet.hxtex",
                     testsupport::MakePictureTextureFile(256, 64, 256, 64, true, [](int32_t, int32_t) {
                         return testsupport::PictureColor{240, 150, 40, 255};
                     }));
    ItemInfo& pet = m_items.Item(kWorldBattlePet);
    pet.visualEffect = 6;
    pet.extraFile = "game/world_battle_pet.hxtex";
    LoadItems();
    MakeAvatarWorld();
    RecordingBattleHost battleHost;
    battleHost.avatars[1] = {30.0f, 68.0f, 50.0f, 98.0f};
    battleHost.avatars[2] = {140.0f, 68.0f, 160.0f, 98.0f};
    SetBattleHost(&battleHost);
    ClearPetBattles();
    StartSideBytes sides[2];
    sides[0].netId = 1;
    sides[1].netId = 2;
    for (StartSideBytes& side : sides) {
        side.abilities[0][0] = kWorldBattlePet;
        side.abilities[1][0] = kWorldBattlePet;
    }
    DeliverPetBattleStart(3, sides);
    ASSERT_NE(FindPetBattle(3), nullptr);
    const PetBattle& battle = *FindPetBattle(3);
    // The opening walk brings the pets to their points.
    for (int frame = 0; frame < 40; ++frame)
        UpdatePetBattles(1.0f / 60.0f);

    std::vector<std::string> log;
    m_objects.AddObject(std::make_unique<PassRecordingObject>(log));
    PetFrameRecorder pets(log, battle);
    GetAvatarRenderer()->SetFrameDrawer(&pets);
    m_renderer->SetPetDrawer(&DrawPetBattles);
    DrawFrame();
    // The pets' shadows fall with the avatars' in the shadow block; the bench pets stand behind the
    // avatars and the active pets in front of them.
    const std::vector<std::string> withShadows = {"back",       "pet shadow", "pet shadow", "pet shadow", "pet shadow",
                                                  "bench pet",  "bench pet",  "body",       "active pet", "active pet",
                                                  "label"};
    EXPECT_EQ(log, withShadows);

    ClearPetBattles();
    SetBattleHost(nullptr);
}

TEST_F(WorldAvatarPassesTest, MannequinsAndAvatarDisplaysStandTheirFiguresOnTheirTiles)
{
    MakeAvatarWorld();
    const std::array<uint16_t, 9> dressed = {LabClothes::kHat, LabClothes::kShirt, LabClothes::kPants, 0, 0, 0,
                                             0,                LabClothes::kHair,  0};
    PutFigure(0, kBackStandMannequin, &dressed);
    PutFigure(1, kBackStandMannequin, nullptr);
    PutFigure(2, kFrontStandMannequin, &dressed);
    PutFigure(3, kAvatarDisplay, &dressed, 1);
    PutFigure(4, kAvatarDisplay, &dressed, 0);
    testsupport::RecordingFrameDrawer figures;
    AvatarRenderer* renderer = GetAvatarRenderer();
    renderer->SetFrameDrawer(&figures);
    DrawFrame();
    renderer->SetFrameDrawer(nullptr);

    // The figures' sprites, by the tile column nearest to them and the largest scale they were drawn at.
    struct Seen {
        size_t sprites = 0;
        float scale = 0.0f;
    };
    std::array<Seen, 6> byColumn{};
    for (const testsupport::RecordedFrame& recorded : figures.m_frames) {
        const long column = std::lround((recorded.frame.worldPos.x - 16.0f) / 32.0f);
        ASSERT_GE(column, 0);
        ASSERT_LT(column, static_cast<long>(byColumn.size()));
        EXPECT_GT(recorded.frame.worldPos.y, 3 * 32.0f - 40.0f) << "a figure stands on its tile";
        EXPECT_LT(recorded.frame.worldPos.y, 4 * 32.0f + 8.0f);
        Seen& seen = byColumn[static_cast<size_t>(column)];
        seen.sprites += 1;
        seen.scale = std::max(seen.scale, recorded.frame.scale.y);
    }
    EXPECT_GT(byColumn[0].sprites, 4u) << "a dressed mannequin";
    EXPECT_EQ(byColumn[1].sprites, 0u) << "a mannequin without clothes stands no figure";
    EXPECT_GT(byColumn[2].sprites, 4u) << "the mannequin with its stand in front";
    EXPECT_GT(byColumn[3].sprites, 4u) << "an avatar display";
    EXPECT_LT(byColumn[3].sprites, byColumn[0].sprites / 2) << "a display shows the head alone";
    EXPECT_FLOAT_EQ(byColumn[3].scale, 0.6f) << "at 0.6 of its size";
    EXPECT_EQ(byColumn[4].sprites, 0u) << "a display whose value is 0 shows no one";
    EXPECT_FALSE(renderer->IsRenderModeActive(5));
    EXPECT_FALSE(renderer->IsRenderModeActive(7));
}

TEST_F(WorldAvatarPassesTest, TileFiguresStandAtTheirAgeAndADisplaysInItsRoleSkin)
{
    MakeAvatarWorld();
    const std::array<uint16_t, 9> dressed = {LabClothes::kHat, LabClothes::kShirt, 0, 0, 0, 0, 0, LabClothes::kHair, 0};
    Tile* tile = PutFigure(2, kAvatarDisplay, &dressed, 1);
    tile->m_extra->SetSeconds(900);
    // A role beyond the five with pictures of their own: no skin file is read.
    tile->m_extra->m_avatarData->SetRoleSkin(8);
    AvatarRenderData& figure = m_renderer->GetMannequinData();
    DrawFrame();
    EXPECT_EQ(figure.m_ageValue, 900u);
    EXPECT_EQ(figure.m_roleSkin.m_role, 8u);

    // A mannequin stands at age 0; only the mannequin with its stand in front sets the figure's
    // switch that leaves the live per-avatar extras out.
    struct StandCase {
        int32_t item;
        uint8_t switchAfter;
    };
    for (const StandCase c : {StandCase{kBackStandMannequin, 0}, StandCase{kFrontStandMannequin, 1}}) {
        SCOPED_TRACE(c.item);
        PutFigure(2, c.item, &dressed);
        figure.m_ageValue = 77;
        figure.m_suppressPet = 0;
        DrawFrame();
        EXPECT_EQ(figure.m_ageValue, 0u);
        EXPECT_EQ(figure.m_suppressPet, c.switchAfter);
    }
}

TEST_F(WorldAvatarPassesTest, Item10202GlowsOnlyWhileAnAvatarStandsWithinFiveAndAHalfTiles)
{
    MakeAvatarWorld();
    Tile* tile = TileAt(0, 3);
    tile->SetForeground(kNearGlow, 0, m_world.get(), false);
    NetAvatar* avatar = AddAvatar(1, "", {0.0f, 98.0f}, {}, true);
    auto quadsDrawn = [&](float avatarCentreX) {
        avatar->m_pos.x = avatarCentreX - avatar->m_size.x / 2.0f;
        Kit().ClearDrawLog();
        DrawFrame([&] {
            CL_Vec2<float> at{0.0f, 96.0f};
            m_renderer->DrawTile(kNearGlow, 0, at, 0, tile, false, false);
        });
        return ReadLoggedQuads(Draws(), 8, 8).size();
    };
    const float centreY = tile->GetCenterPos().y;
    avatar->m_pos.y = centreY - avatar->m_size.y / 2.0f;
    const float centreX = tile->GetCenterPos().x;
    EXPECT_EQ(quadsDrawn(centreX + 5.5f * 32.0f), 2u) << "the item and its glow";
    EXPECT_EQ(quadsDrawn(centreX + 5.5f * 32.0f + 1.0f), 1u) << "only the item";

    // Now and then it starts emitter 523 at its centre, whose two further fields it sets.
    avatar->m_pos.x = centreX - avatar->m_size.x / 2.0f;
    ParticleManager* particles = m_renderer->GetParticleManager();
    ParticleEmitter* started = nullptr;
    DrawFrame([&] {
        for (int draw = 0; draw < 2000 && !started; ++draw) {
            CL_Vec2<float> at{0.0f, 96.0f};
            m_renderer->DrawTile(kNearGlow, 0, at, 0, tile, false, false);
            for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
                ParticleEmitter* emitter = particles->GetEmitter(slot);
                if (emitter->m_bActive && emitter->GetVars()->m_effectType == 523)
                    started = emitter;
            }
        }
    });
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->GetVars()->m_pos, tile->GetCenterPos());
    EXPECT_EQ(started->GetVars()->m_furtherField1, 0);
    EXPECT_EQ(started->GetVars()->m_furtherField2, 16.0f);
}

TEST_F(WorldAvatarPassesTest, ATreesShadowIsItsTrunkAndCrownInTheShadowColour)
{
    MakeAvatarWorld();
    Tile* tile = TileAt(2, 3);
    tile->SetForeground(kTree, 0, m_world.get(), false);
    Kit().ClearDrawLog();
    DrawFrame([&] { m_renderer->DrawTreeShadow(tile, 0x00000080); });
    // The 1024 x 640 sheet is stored in a texture of 1024 x 1024: 32 rows of cells.
    const std::vector<LoggedQuad> quads = ReadLoggedQuads(Draws(), 32, 32);
    ASSERT_EQ(quads.size(), 2u) << "trunk and crown";
    EXPECT_EQ(quads[0].frameX, kTreeTrunkColumn);
    EXPECT_EQ(quads[0].frameY, 19);
    EXPECT_EQ(quads[1].frameX, kTreeCrownColumn);
    EXPECT_EQ(quads[1].frameY, 18);
    for (const LoggedQuad& quad : quads)
        EXPECT_EQ(quad.color[3], 0x80);
    EXPECT_EQ(quads[0].left, quads[1].left) << "the crown stands straight over the trunk";
}

TEST_F(WorldAvatarPassesTest, TheWatchingTileLooksUpOnlyAtAnAvatarWithinFiveAndAHalfTiles)
{
    MakeAvatarWorld();
    Tile* tile = TileAt(0, 3);
    tile->SetForeground(kWatching, 0, m_world.get(), false);
    NetAvatar* avatar = AddAvatar(1, "", {0.0f, 98.0f}, {}, true);
    auto columnDrawn = [&](float avatarCentreX) {
        avatar->m_pos.x = avatarCentreX - avatar->m_size.x / 2.0f;
        Kit().ClearDrawLog();
        DrawFrame([&] {
            CL_Vec2<float> at{0.0f, 96.0f};
            // In white: the tile takes the colour input as it stands.
            m_renderer->DrawTile(kWatching, 0, at, 0xFFFFFFFF, tile, false, false);
        });
        const std::vector<LoggedQuad> quads = ReadLoggedQuads(Draws(), 8, 8);
        return quads.size() == 1 ? quads.front().frameX : -1;
    };
    avatar->m_pos.y = tile->GetCenterPos().y - avatar->m_size.y / 2.0f;
    const float centreX = tile->GetCenterPos().x;
    EXPECT_EQ(columnDrawn(centreX + 5.5f * 32.0f), kWatchingColumn + 1) << "an avatar at the edge of its sight";
    EXPECT_EQ(columnDrawn(centreX + 5.5f * 32.0f + 1.0f), kWatchingColumn) << "an avatar a pixel beyond";
    avatar->MarkForRemoval();
    EXPECT_EQ(columnDrawn(centreX), kWatchingColumn) << "an avatar on its way out is not watched";
}

TEST_F(WorldAvatarPassesTest, TwoAvatarsInASmallWorldMatchTheReviewedPicture)
{
    MakeAvatarWorld();
    const std::array<uint16_t, 9> dressed = {LabClothes::kHat,  LabClothes::kShirt, LabClothes::kPants,
                                             LabClothes::kFeet, 0,                  LabClothes::kHand,
                                             0,                 LabClothes::kHair,  0};
    m_host.localAvatar = AddAvatar(1, "`2Bramble", {40.0f, 98.0f}, dressed, false);
    NetAvatar* swimmer = AddAvatar(2, "", {150.0f, 98.0f}, {}, true);
    swimmer->m_renderData.m_facingLeft = 1;
    DrawFrame();
    // The green name is small beside the picture's tolerance: it is counted on its own, over the
    // blue cave above its avatar.
    size_t labelPixels = 0;
    for (int32_t y = 60; y < 98; ++y) {
        for (int32_t x = 20; x < 90; ++x) {
            const platform::render::Pixel p = At(x, y);
            labelPixels += p.g > p.r + 60 && p.g > p.b + 60 ? 1 : 0;
        }
    }
    EXPECT_GT(labelPixels, 20u);
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kWorldAvatarsReference, kWorldAvatarsTolerance,
                                        kWorldAvatarsDifferingShare);
}

TEST_F(WorldAvatarPassesTest, DressedFiguresOnTheirTilesMatchTheReviewedPicture)
{
    MakeAvatarWorld();
    const std::array<uint16_t, 9> dressed = {LabClothes::kHat,  LabClothes::kShirt, LabClothes::kPants,
                                             LabClothes::kFeet, 0,                  LabClothes::kHand,
                                             0,                 LabClothes::kHair,  0};
    PutFigure(1, kBackStandMannequin, &dressed);
    PutFigure(4, kAvatarDisplay, &dressed, 1);
    DrawFrame();
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kWorldFiguresReference, kWorldAvatarsTolerance,
                                        kWorldAvatarsDifferingShare);
}

}  // namespace
