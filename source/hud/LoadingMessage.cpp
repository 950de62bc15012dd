// The loading message; see LoadingMessage.h.
#include "source/hud/LoadingMessage.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/util/ScreenUtils.h"

#include <cstdint>

namespace {

// Shows a line of text with typed dots on a box and retires it again. The entity's name is the
// whole state: both functions look the message up by it, no pointer is kept, and giving up the
// name is what makes a message count as gone. Showing therefore starts by retiring the message
// that stands, so a repeated call replaces the text.
constexpr const char* kLoadingMessageName = "LoadingMessage";
constexpr float kLoadingMessageLines = 24.0f;
constexpr uint32_t kLoadingMessageBox = 160;
constexpr uint32_t kLoadingDotMs = 300;
constexpr uint32_t kLoadingFadeInMs = 500;
constexpr uint32_t kLoadingFadeOutMs = 600;

}  // namespace

void KillLoadingMessage()
{
    Entity* root = GetEntityRoot();
    Entity* message = root ? root->GetEntityByName(kLoadingMessageName) : nullptr;
    if (!message)
        return;
    // The name goes before the fade starts: for the next 600 ms the old entity still stands, and
    // under its old name a second call would find it again and could take it for the new message.
    message->SetName("AboutToBeDeleted");
    FadeOutAndKillEntity(message, true, kLoadingFadeOutMs, 0, GetTiming());
}

void ShowLoadingMessage(const std::string& text)
{
    Entity* root = GetEntityRoot();
    if (!root)
        return;
    // The old message is retired before "GUI" is looked for, so it goes even when no new one can
    // be shown.
    KillLoadingMessage();
    Entity* gui = root->GetEntityByName("GUI");
    if (!gui)
        return;
    Entity* message = gui->AddEntity(new Entity(kLoadingMessageName));
    if (!message)
        return;
    Entity* label = CreateTextLabelEntity(message, "loadingtext", MapXFrom1024(400.0f), MapYFrom768(400.0f), text);
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, kLoadingMessageLines);
    SetupTextEntity(label, font, scale);
    SetupTyperEntity(label, 0, kLoadingDotMs, 0, "...");

    // The margin counts on both sides, and 30 more units widen the box to the right. On a screen
    // 1024 wide, a label 200 wide gets a box of 200 + 30 + 40 = 270.
    const float margin = MapXFrom1024(20.0f);
    const CL_Vec2<float> labelPos = GetPos2DEntity(label);
    const CL_Vec2<float> labelSize = GetSize2DEntity(label);
    Entity* box = CreateRectEntity(message, CL_Vec2<float>(labelPos.x - margin, labelPos.y - margin),
                                   CL_Vec2<float>(labelSize.x + MapXFrom1024(30.0f) + 2.0f * margin,
                                                  labelSize.y + 2.0f * margin),
                                   kLoadingMessageBox);
    if (!box) {
        label->TagForDeletion();
        return;
    }
    // The box draws first, under the text.
    message->MoveChildToFront(box);
    FadeInEntity(message, true, kLoadingFadeInMs, 0, 1.0f, GetTiming());
}
