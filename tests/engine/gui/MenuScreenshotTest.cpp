// A small menu made of the library's widgets (a bevelled panel, an aligned title, two styled menu
// buttons on their framed boxes, an image button, a progress bar and a text entry), drawn by the
// software renderer and compared with the reviewed picture in reference/small-menu.png. Tolerance:
// a pixel counts as different when a channel is more than 8 away from the reference, and at most
// 1% of the pixels may differ (rasterisation rules may shift an edge pixel; a lost widget, a wrong
// colour or a misplaced layout changes far more).
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/ButtonBuilder.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/ProgressBarComponent.h"

#include "tests/engine/gui/GuiTest.h"
#include "tests/support/engine/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* kReference = "tests/engine/gui/reference/small-menu.png";
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.01;

void OnMenuButton(VariantList*) {}

class MenuScreenshotTest : public GuiTest {
protected:
    MenuScreenshotTest()
    {
        // The framed box behind menu buttons: a 3-pixel white frame in a 30 x 30 picture.
        WriteImage("game/gui_box_upwhite.hxtex", 30, 30, [](int32_t x, int32_t y) {
            const bool frame = x < 3 || x >= 27 || y < 3 || y >= 27;
            return frame ? testsupport::PictureColor{255, 255, 255, 255} : testsupport::PictureColor{0, 0, 0, 0};
        });
        // A round-ish icon: a diamond of orange on transparency.
        WriteImage("interface/icon.hxtex", 16, 16, [](int32_t x, int32_t y) {
            const bool inside = std::abs(x - 8) + std::abs(y - 8) < 8;
            return inside ? testsupport::PictureColor{255, 160, 0, 255} : testsupport::PictureColor{0, 0, 0, 0};
        });
    }

    void BuildMenu()
    {
        CreateRectEntity(Root(), CL_Vec2<float>(0.0f, 0.0f), CL_Vec2<float>(200.0f, 120.0f), MakeColor(20, 30, 60, 255));
        Entity* panel = CreateRectEntity(Root(), CL_Vec2<float>(20.0f, 8.0f), CL_Vec2<float>(160.0f, 106.0f),
                                         MakeColor(70, 70, 95, 255), 1);
        panel->SetName("panel");

        Entity* title = CreateTextLabelEntity(panel, "title", 80.0f, 5.0f, "MENU");
        SetAlignmentEntity(title, 5);
        title->GetVar("color")->SetUint32(MakeColor(255, 220, 120, 255));
        SetTextShadowColorEntity(title, MakeColor(0, 0, 0, 255));

        const struct {
            const char* name;
            float y;
        } buttons[] = {{"Play", 27.0f}, {"Quit", 50.0f}};
        for (const auto& b : buttons) {
            ButtonBuilder builder;
            builder.CreateTextButton(panel, b.name, b.name, {64.0f, b.y});
            // 7.5 lines a screen of 120 pixels: the font at scale 1.
            builder.StyleMenuButton(OnMenuButton, 7.5f);
        }

        CreateOverlayButtonEntity(panel, "settings", "interface/icon.hxtex", 132.0f, 36.0f);

        Entity* bar = panel->AddEntity(new Entity("bar"));
        EntityComponent* progress = bar->AddComponent(std::make_unique<ProgressBarComponent>());
        SetPos2DEntity(bar, {12.0f, 77.0f});
        SetSize2DEntity(bar, {136.0f, 8.0f});
        bar->GetVar("color")->SetUint32(MakeColor(80, 200, 90, 255));
        progress->GetVar("backgroundColor")->SetUint32(MakeColor(30, 30, 40, 255));
        progress->GetVar("borderColor")->SetUint32(MakeColor(200, 200, 200, 255));
        progress->GetVar("interpolationTimeMS")->SetUint32(0);
        SetProgressBarEntity(bar, 0.6f);

        Entity* entry = CreateInputTextEntity(panel, "name", 12.0f, 89.0f, "abc", 136.0f, 16.0f);
        entry->GetComponentByName("InputTextRender")->GetVar("filtering")->SetUint32(1);
    }
};

TEST_F(MenuScreenshotTest, SmallMenuMatchesTheReviewedPicture)
{
    BuildMenu();
    RunFrame();
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kReference, kChannelTolerance, kDifferingShare);
}

}  // namespace
