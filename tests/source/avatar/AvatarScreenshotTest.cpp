// Avatars drawn by the software renderer from the generated game folder, compared with the reviewed
// picture in reference/avatars.png: left to right a bare avatar, a dressed one facing right, the same
// facing left with its shadow, a dying one (pale), a dressed one at twice the size and one seated in
// an armchair (its arm rest drawn over it). The generated body sheets draw a small person and the
// clothing sheet a garment of its own colour per cell; the seats' sheet is still labelled cells.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "tests/support/engine/Screenshot.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

namespace {

using testsupport::LabClothes;

constexpr const char* kAvatarsReference = "tests/source/avatar/reference/avatars.png";
constexpr int kAvatarChannelTolerance = 8;
constexpr double kAvatarDifferingShare = 0.01;

constexpr std::array<uint16_t, 9> kDressed = {LabClothes::kHat,  LabClothes::kShirt, LabClothes::kPants,
                                              LabClothes::kFeet, 0,                  LabClothes::kHand,
                                              LabClothes::kBack, LabClothes::kHair,  0};

class AvatarScreenshotTest : public testsupport::AvatarDrawingLab {
protected:
    AvatarScreenshotTest() : AvatarDrawingLab(264, 96) {}

    AvatarRenderData m_bare;
    AvatarRenderData m_dressed;
    AvatarRenderData m_facingLeft;
    AvatarRenderData m_dying;
    AvatarRenderData m_large;
    AvatarRenderData m_seated;
};

TEST_F(AvatarScreenshotTest, AvatarsMatchTheReviewedPicture)
{
    Dress(m_bare, {24.0f, 72.0f}, {});
    Dress(m_dressed, {64.0f, 72.0f}, kDressed);
    Dress(m_facingLeft, {108.0f, 72.0f}, kDressed);
    m_facingLeft.m_facingLeft = 1;
    m_facingLeft.m_frontArmAngle = 40.0f;
    Dress(m_dying, {148.0f, 72.0f}, kDressed);
    m_dying.m_animState = 6;
    Dress(m_large, {196.0f, 88.0f}, kDressed);
    m_large.m_scale = {2.0f, 2.0f};
    Dress(m_seated, {228.0f, 64.0f}, kDressed);
    m_seated.m_rect = {218.0f, 40.0f, 238.0f, 70.0f};
    m_seated.m_isSeated = 1;
    m_seated.m_anchorTileItem = 106;

    const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([this](VariantList*) {
        FillBackground(MakeColor(40, 48, 64, 255));
        m_renderer->Render(&m_bare, 0.0f, 0.0f, 0, nullptr, true);
        m_renderer->Render(&m_dressed, 0.0f, 0.0f, 0, nullptr, true);
        m_renderer->Render(&m_facingLeft, -4.0f, 4.0f, 0x00000060, nullptr, false);
        m_renderer->Render(&m_facingLeft, 0.0f, 0.0f, 0, nullptr, true);
        m_renderer->Render(&m_dying, 0.0f, 0.0f, 0, nullptr, true);
        m_renderer->Render(&m_large, 0.0f, 0.0f, 0, nullptr, true);
        m_renderer->Render(&m_seated, 0.0f, 0.0f, 0, nullptr, true);
    });
    RunFrame();
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kAvatarsReference, kAvatarChannelTolerance,
                                        kAvatarDifferingShare);
}

}  // namespace
