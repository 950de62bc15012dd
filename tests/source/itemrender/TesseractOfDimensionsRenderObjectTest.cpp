// The Tesseract of Dimensions set worn by the lab's avatar: the protocol that serves it, the two
// visors' cells and colours in the face layer, and the stone's size, place and tilt on both halves
// of its orbit.
#include "itemrender/TesseractOfDimensionsRenderObject.h"
#include "tests/support/avatar/OrbitSetLab.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kTesseractFace = 3790;
constexpr uint16_t kTesseractStoneExtra = 5150;
constexpr uint16_t kTesseractPlainExtra = 5146;
constexpr const char* kTesseractVisorFile = "game/player_faceitem5.hxtex";
constexpr const char* kTesseractStoneFile = "game/particles.hxtex";

class TesseractOfDimensionsRenderObjectTest : public testsupport::OrbitSetLab {
protected:
    TesseractOfDimensionsRenderObjectTest()
        : OrbitSetLab({.item = kTesseractFace,
                       .slot = kSlotFace,
                       .pairedSheet = kTesseractVisorFile,
                       .orbitSheet = kTesseractStoneFile})
    {
    }
};

// Up to protocol 32 no piece reports an item or draws; from 33 the visor stands for face item 3790
// in the face slot and the stone for 5150.
TEST_F(TesseractOfDimensionsRenderObjectTest, ServedFromProtocol33)
{
    ExpectServedFromProtocol33<TesseractOfDimensionsTechnoVisor_2, TesseractOfDimensionsOrbitTechStone>(
        kTesseractStoneExtra,
        {.pairedEntry = 5148, .pairedItem = 3790, .pairedSlot = 4, .orbitEntry = 5152, .orbitItem = 5150},
        [&] { Frame(); },
        [&](bool served, TesseractOfDimensionsOrbitTechStone&) { ExpectBothSheetsDrawnWhenServed(served); });
}

// The first visor shows (2, 1); the second alternates (3, 1) and (0, 2) every 300 ms of the system
// clock. An opaque colour gives way to the avatar's override colour, a translucent one does not.
TEST_F(TesseractOfDimensionsRenderObjectTest, VisorCellsAndColours)
{
    ExpectFaceCellsAndColours<TesseractOfDimensionsTechnoVisor_1, TesseractOfDimensionsTechnoVisor_2>(
        kTesseractPlainExtra, kTesseractFace, 5144, 5148,
        {{false, 0, {2, 1}}, {false, 300, {2, 1}}, {true, 0, {3, 1}},
         {true, 299, {3, 1}}, {true, 300, {0, 2}}, {true, 600, {3, 1}}});
}

// The stone circles 32 pixels above the anchor within 20 to either side, centred, at half size
// swollen by (1 - s^2) / 4 towards the near side, tilted by s x 45 degrees; it starts behind.
TEST_F(TesseractOfDimensionsRenderObjectTest, StoneOrbitSizePlaceAndTilt)
{
    AvatarRenderData& d = WearSet(kTesseractStoneExtra);
    Frame();
    auto* stone = Served<TesseractOfDimensionsOrbitTechStone>(5150);
    ASSERT_NE(stone, nullptr);
    UpdateOrbitAnchor(*stone);
    const CL_Vec2<float> anchor = OrbitAnchor(*stone);
    EXPECT_EQ(anchor, d.m_pos + d.m_renderOffset);
    ExpectOrbitHalves(*stone, anchor, {.cell = {12, 13}, .alignment = 1, .reach = 20.0f, .lift = 32.0f, .tilt = 45.0f},
                      {
                          {"crossing in front", 0.0f, -0.1f, true, 0.625f},
                          {"crossing behind", 0.0f, 0.1f, false, 0.375f},
                          {"turning right", 1.0f, 0.9f, true, 0.5f},
                          {"turning left", -1.0f, -0.9f, false, 0.5f},
                          {"before the first step", 0.0f, 0.01f, false, 0.375f},
                      });
}

}  // namespace
