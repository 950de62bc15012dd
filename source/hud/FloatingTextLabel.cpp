// The floating text label; see FloatingTextLabel.h.
#include "source/hud/FloatingTextLabel.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/util/ScreenUtils.h"
#include "source/hud/MakeRoomForChild.h"
#include "source/hud/ShownText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Shows a short text on a dark box over a point, both as children of "GUI" under fixed names. The
// text is cut first, room is made among the earlier labels and boxes, and the measured text size
// then places both new entities. Their fades are set up at creation with equal times, so the pair
// appears and goes together without a further call.
constexpr float kFloatingLabelLines = 24.0f;
constexpr uint32_t kFloatingLabelShadow = 180;
constexpr uint32_t kFloatingLabelBox = 180;
constexpr uint32_t kFloatingLabelFadeInMs = 300;
// The delay before the fade-out, counted from creation and so including the fade-in: 300 ms
// rising, 1700 ms at full, 500 ms falling, 2500 ms in all.
constexpr uint32_t kFloatingLabelShownMs = 2000;
constexpr uint32_t kFloatingLabelFadeOutMs = 500;
// Labels shown at once: each stays two and a half seconds, and a server may ask for one as often
// as it likes; a new one beyond the bound takes the place of the oldest.
constexpr size_t kMaxFloatingLabels = 4;
constexpr const char* kFloatingLabelName = "label";
constexpr const char* kFloatingBoxName = "FloatingTextBox";

}  // namespace

void ShowFloatingTextLabel(CL_Vec2<float> point, const std::string& shownText)
{
    BaseApp* app = GetBaseApp();
    Entity* root = GetEntityRoot();
    Entity* gui = root ? root->GetEntityByName("GUI") : nullptr;
    if (!app || !gui)
        return;
    std::string text = shownText;
    BoundShownText(&text, "A floating label");
    MakeRoomForChild(gui, kFloatingLabelName, kMaxFloatingLabels);
    MakeRoomForChild(gui, kFloatingBoxName, kMaxFloatingLabels);
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, kFloatingLabelLines);
    const CL_Vec2<float> size = app->GetFont(static_cast<int>(font))->MeasureText(text, scale);
    // Centred, then clamped: on a screen 1024 wide, a text 200 wide at point.x 50 moves from -50
    // to 0, and at point.x 1000 from 900 to 824.
    const float x = std::min(GetScreenWidthF() - size.x, std::max(0.0f, point.x - size.x / 2.0f));
    // Taking off the text's height as well puts its bottom edge, not its top, above the point.
    const float y = point.y - (MapYFrom768(30.0f) + size.y);

    Entity* label = CreateTextLabelEntity(gui, kFloatingLabelName, x, y, text);
    if (!label)
        return;
    SetupTextEntity(label, font, scale);
    SetTextShadowColorEntity(label, kFloatingLabelShadow);
    FadeInEntity(label, true, kFloatingLabelFadeInMs, 0, 1.0f, GetTiming());
    FadeOutAndKillEntity(label, true, kFloatingLabelFadeOutMs, kFloatingLabelShownMs, GetTiming());

    const float margin = MapXFrom1024(10.0f);
    Entity* box = CreateRectEntity(gui, CL_Vec2<float>(x - margin, y - margin),
                                   CL_Vec2<float>(size.x + 2.0f * margin, size.y + 2.0f * margin), kFloatingLabelBox);
    if (!box) {
        label->TagForDeletion();
        return;
    }
    // MakeRoomForChild looks for boxes by this name on later calls.
    box->SetName(kFloatingBoxName);
    // The label draws over its box.
    gui->MoveChildToBack(label);
    FadeInEntity(box, true, kFloatingLabelFadeInMs, 0, 1.0f, GetTiming());
    FadeOutAndKillEntity(box, true, kFloatingLabelFadeOutMs, kFloatingLabelShownMs, GetTiming());
}
