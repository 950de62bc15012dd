// Avatars drawn by the software renderer from the generated game folder, compared with the reviewed
// picture in reference/avatars.png: left to right a bare avatar, a dressed one facing right, the same
// facing left with its shadow, a dying one (pale), a dressed one at twice the size and one seated in
// an armchair (its arm rest drawn over it). The generated body sheets draw a small person and the
// clothing sheet a garment of its own colour per cell; the seats' sheet is still labelled cells.
// reference/avatar-forms.png holds the forms that replace the layered body (labelled cells too);
// reference/avatar-deaths.png avatars part way through their chosen death animations.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "avatar/DeathRespawnRenderRegistry.h"
#include "avatar/DeathRespawnRenders.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "platform/system/RuntimeRandom.h"
#include "tests/support/engine/Screenshot.h"
#include "world/WorldCamera.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

namespace {

using testsupport::LabClothes;

constexpr const char* kAvatarsReference = "tests/source/avatar/reference/avatars.png";
constexpr const char* kFormsReference = "tests/source/avatar/reference/avatar-forms.png";
constexpr const char* kDeathsReference = "tests/source/avatar/reference/avatar-deaths.png";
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

// The forms that replace the layered body, left to right: a creature transformation (with a
// billboard above it), the rock, the alternative body, a whole-face item, the creature shirt and an
// avatar rocking on seat 9614.
TEST_F(AvatarScreenshotTest, WholeAvatarFormsMatchTheReviewedPicture)
{
    AvatarRenderData creature;
    AvatarRenderData rock;
    AvatarRenderData altBody;
    AvatarRenderData wholeFace;
    AvatarRenderData creatureShirt;
    AvatarRenderData rocking;
    Dress(creature, {24.0f, 72.0f}, {});
    creature.m_stateFlags = 0x800000;
    // The creature advertises the lab's hat on its billboard, drawn through the world's camera.
    creature.m_billboardVisible = 1;
    creature.m_billboardItemId = LabClothes::kHat;
    WorldCamera camera;
    m_host.camera = &camera;
    Dress(rock, {64.0f, 72.0f}, {});
    rock.m_stateFlags2 = 0x80;
    Dress(altBody, {104.0f, 72.0f}, kDressed);
    altBody.m_ownerStateFlags = 0x600000;
    Dress(wholeFace, {144.0f, 72.0f}, {0, 0, 0, 0, 4288, 0, 0, 0, 0});
    Dress(creatureShirt, {184.0f, 72.0f}, {0, 1780, 0, 0, 0, 0, 0, 0, 0});
    Dress(rocking, {214.0f, 64.0f}, kDressed);
    rocking.m_isSeated = 1;
    rocking.m_anchorTileItem = 9614;
    m_host.nowTick = 300;

    const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([&](VariantList*) {
        FillBackground(MakeColor(40, 48, 64, 255));
        for (AvatarRenderData* avatar : {&creature, &rock, &altBody, &wholeFace, &creatureShirt, &rocking})
            m_renderer->Render(avatar, 0.0f, 0.0f, 0, nullptr, true);
    });
    RunFrame();
    m_host.camera = nullptr;
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kFormsReference, kAvatarChannelTolerance,
                                        kAvatarDifferingShare);
}

// Death animations part way, left to right: a dressed avatar standing for comparison; one of death 3
// (death standing) 0.85 s in, at half its size, raised by its sink and faded to a third; one of death
// 2 (coming home) 0.3 s in, its arms flung up. The scale is the one the frame
// update eases the avatar to.
TEST_F(AvatarScreenshotTest, DeathAnimationsMatchTheReviewedPicture)
{
    AvatarRenderData standing;
    AvatarRenderData sinking;
    AvatarRenderData flapping;
    Dress(standing, {24.0f, 72.0f}, kDressed);
    Dress(sinking, {64.0f, 72.0f}, kDressed);
    Dress(flapping, {104.0f, 72.0f}, kDressed);
    m_host.deltaMs = 50;
    DeathRespawnRenderRegistry& animations = *GetDeathRespawnRenderRegistry();
    auto dieFor = [&](AvatarRenderData& d, int32_t animation, int frames) {
        d.m_deathAnimId = animation;
        d.m_frameDelta = 0.05f;
        d.OnKilled();
        for (int i = 0; i < frames; ++i) {
            d.m_renderOffset = {};
            animations.Get(animation)->OnDeathRender(&d);
        }
        d.m_scale = d.m_bodyScale;
    };
    platform::SeedRuntimeRandom(1);
    dieFor(sinking, 3, 17);
    dieFor(flapping, 2, 6);

    const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([&](VariantList*) {
        FillBackground(MakeColor(40, 48, 64, 255));
        for (AvatarRenderData* avatar : {&standing, &sinking, &flapping})
            m_renderer->Render(avatar, 0.0f, 0.0f, 0, nullptr, true);
    });
    RunFrame();
    DestroyDeathRespawnRenderRegistry();
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kDeathsReference, kAvatarChannelTolerance,
                                        kAvatarDifferingShare);
}

}  // namespace
