// The Tesseract of Dimensions set worn by the lab's avatar: the protocol that serves it, the two
// visors' cells and colours in the face layer, and the stone's size, place and tilt on both halves
// of its orbit.
#include "itemrender/TesseractOfDimensionsRenderObject.h"
#include "itemrender/kit/ItemSheets.h"
#include "session/ServerProtocolVersion.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kTesseractFace = 3790;
constexpr uint16_t kTesseractStoneExtra = 5150;
constexpr uint16_t kTesseractPlainExtra = 5146;
constexpr const char* kTesseractVisorFile = "game/player_faceitem5.hxtex";
constexpr const char* kTesseractStoneFile = "game/particles.hxtex";

class TesseractOfDimensionsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    TesseractOfDimensionsRenderObjectTest()
    {
        SetServerProtocolVersion(33);
        AddItem(kTesseractFace, kSlotFace);
    }
    ~TesseractOfDimensionsRenderObjectTest() override { SetServerProtocolVersion(0); }

    // The face item with `extra` as the avatar's extra item, after one frame.
    AvatarRenderData& WearSet(uint16_t extra)
    {
        const std::array<uint16_t, 9> clothes{0, 0, 0, 0, kTesseractFace, 0, 0, 0, 0};
        AvatarRenderData& d = Wear(clothes);
        Owner().m_extraItemId = extra;
        ChangeClothes(clothes);
        Frame();
        return d;
    }
    template <typename T>
    T* Served(int32_t entry)
    {
        T* object = RegistryObject<T>(entry);
        EXPECT_NE(object, nullptr);
        if (object) {
            object->m_pAvatarRenderData = &Record();
            object->m_pAvatarRenderer = m_renderer;
            object->m_scale = {1.0f, 1.0f};
        }
        return object;
    }
    std::vector<ItemSpriteRow> Visors() { return SpritesOf(LoadItemSheet(kTesseractVisorFile)); }
    std::vector<ItemSpriteRow> Stones() { return SpritesOf(LoadItemSheet(kTesseractStoneFile)); }
};

// Up to protocol 32 no piece reports an item or draws; from 33 the visor stands for face item 3790
// in the face slot and the stone for 5150.
TEST_F(TesseractOfDimensionsRenderObjectTest, ServedFromProtocol33)
{
    for (const int32_t protocol : {32, 33}) {
        SCOPED_TRACE(protocol);
        SetServerProtocolVersion(protocol);
        WearSet(kTesseractStoneExtra);
        auto* visor = RegistryObject<TesseractOfDimensionsTechnoVisor_2>(5148);
        auto* stone = RegistryObject<TesseractOfDimensionsOrbitTechStone>(5152);
        ASSERT_NE(visor, nullptr);
        ASSERT_NE(stone, nullptr);
        const bool served = protocol > 32;
        EXPECT_EQ(visor->m_itemId, served ? 3790 : 0);
        EXPECT_EQ(visor->m_clothingSlot, served ? 4 : 0);
        EXPECT_EQ(stone->m_itemId, served ? 5150 : 0);
        Frame();
        EXPECT_EQ(Visors().empty(), !served);
        EXPECT_EQ(Stones().empty(), !served);
    }
}

// The first visor shows (2, 1); the second alternates (3, 1) and (0, 2) every 300 ms of the system
// clock. An opaque colour gives way to the avatar's override colour, a translucent one does not.
TEST_F(TesseractOfDimensionsRenderObjectTest, VisorCellsAndColours)
{
    WearSet(kTesseractPlainExtra);
    auto* first = Served<TesseractOfDimensionsTechnoVisor_1>(5144);
    auto* second = Served<TesseractOfDimensionsTechnoVisor_2>(5148);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    struct Case {
        AvatarRenderObject* visor;
        uint32_t tick;
        ItemCell cell;
    };
    const Case cases[] = {{first, 0, {2, 1}},    {first, 300, {2, 1}},   {second, 0, {3, 1}},
                          {second, 299, {3, 1}}, {second, 300, {0, 2}}, {second, 600, {3, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        m_host.systemTick = 900000 + c.tick;
        LogDraws();
        c.visor->RenderFace(100.0f, 150.0f, kTesseractFace, 0xFFFFFFFF, true);
        testsupport::ExpectSprites(Visors(),
                                   {{c.cell.x, c.cell.y, {100.0f, 150.0f}, {1, 1}, 2, 0xFFFFFFFF, 0.0f, {}, true}});
    }
    AvatarRenderData& d = Record();
    d.m_colorOverrideActive = 1;
    d.m_colorOverride = 0x11223344;
    for (const auto& [given, drawn] :
         {std::pair<uint32_t, uint32_t>{0xFFFFFFFF, 0x11223344}, {0x00000080, 0x00000080}}) {
        SCOPED_TRACE(given);
        LogDraws();
        first->RenderFace(100.0f, 150.0f, kTesseractFace, given, false);
        ASSERT_EQ(Visors().size(), 1u);
        EXPECT_EQ(Visors()[0].color, drawn);
    }
}

// The stone circles 32 pixels above the anchor within 20 to either side, centred, at half size
// swollen by (1 - s^2) / 4 towards the near side, tilted by s x 45 degrees; it starts behind.
TEST_F(TesseractOfDimensionsRenderObjectTest, StoneOrbitSizePlaceAndTilt)
{
    AvatarRenderData& d = WearSet(kTesseractStoneExtra);
    auto* stone = Served<TesseractOfDimensionsOrbitTechStone>(5150);
    ASSERT_NE(stone, nullptr);
    UpdateOrbitAnchor(*stone);
    const CL_Vec2<float> anchor = OrbitAnchor(*stone);
    EXPECT_EQ(anchor, d.m_pos + d.m_renderOffset);
    struct Case {
        const char* name;
        float orbit;
        float prevOrbit;
        bool front;
        float size;
    };
    const Case cases[] = {
        {"crossing in front", 0.0f, -0.1f, true, 0.625f}, {"crossing behind", 0.0f, 0.1f, false, 0.375f},
        {"turning right", 1.0f, 0.9f, true, 0.5f},       {"turning left", -1.0f, -0.9f, false, 0.5f},
        {"before the first step", 0.0f, 0.01f, false, 0.375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stone->m_orbit = c.orbit;
        stone->m_prevOrbit = c.prevOrbit;
        const CL_Vec2<float> at{anchor.x + c.orbit * 20.0f, anchor.y - 32.0f};
        const std::vector<ItemSpriteRow> expected = {
            {12, 13, at, {c.size, c.size}, 1, 0xFFFFFFFF, c.orbit * 45.0f, {}, false}};
        LogDraws();
        stone->RenderBehind(0.0f, 0.0f, 0);
        testsupport::ExpectSprites(Stones(), c.front ? std::vector<ItemSpriteRow>{} : expected);
        LogDraws();
        stone->RenderFront(0.0f, 0.0f, 0);
        testsupport::ExpectSprites(Stones(), c.front ? expected : std::vector<ItemSpriteRow>{});
    }
}

}  // namespace
