// The bar rows of a dialog; see DialogBarRows.h.
#include "source/dialogs/DialogBarRows.h"

#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "source/dialogs/DialogText.h"
#include "source/session/ServerProtocolVersion.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kBarFrameColor = 0x000000FF;
constexpr uint32_t kBarFillColor = 0xFFFFFFFF;
constexpr float kLargestBarFraction = 100.0f;

// The title font of each panel, in lines per screen height.
float LevelPanelTitleLines(DialogLevelPanel panel) { return panel == DialogLevelPanel::Player ? 13.0f : 20.0f; }

// Measures all texts first, then creates the five entities at the cursor, and only when all exist
// sets fonts, moves the side texts to their places and advances the cursor.
void AddBarRow(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& title,
               float titleLines, const DialogBarTexts& texts, float extraAdvance)
{
    if (!parent || !cursor)
        return;
    const DialogFont titleFont = DialogFontForLines(titleLines);
    const DialogFont smallFont = DialogFontForLines(27.0f);
    const CL_Vec2<float> titleSize = MeasureDialogText(titleFont, title, area.x);
    const CL_Vec2<float> rightSize = MeasureDialogText(smallFont, texts.right, area.x);
    const CL_Vec2<float> leftSize = MeasureDialogText(smallFont, texts.left, area.x);
    const float space = MeasureDialogText(smallFont, " ", area.x).x;
    // The bar is as wide as twelve X in the small font, so it grows with the text and not with the
    // dialog.
    const float barWidth = MeasureDialogText(smallFont, "XXXXXXXXXXXX", area.x).x;
    const float lineT = titleFont.lineHeight;
    float width = std::max(titleSize.x, barWidth + rightSize.x + leftSize.x + 2.0f * space);
    // Ten units of slack are added unless that reaches the area's width less one title line. With
    // an area of 300 and a line of 20 the limit is 280: a content width of 200 gives 210, one of
    // 275 gives 280. An area narrower than one line would go negative, hence the clamp to 0 below.
    width = width + 10.0f < area.x - lineT ? width + 10.0f : area.x - lineT;
    const CL_Vec2<float> block{std::max(width, 0.0f), titleSize.y + rightSize.y};

    std::vector<Entity*> made;
    // Records a created entity for the clean-up and tells whether it exists. Each creation below
    // depends on the one before, so after the first failure nothing more is created and the rest
    // stay null.
    auto keep = [&made](Entity* entity) {
        if (entity)
            made.push_back(entity);
        return entity != nullptr;
    };
    const float cx = cursor->x;
    const float cy = cursor->y;
    Entity* titleBox = CreateTextBoxEntity(parent, "label", {cx, cy}, block, title, 1.0f, 0);
    Entity* rightBox = keep(titleBox) ? CreateTextBoxEntity(parent, "label", {cx, cy}, block, texts.right, 1.0f, 0) : nullptr;
    Entity* leftBox = keep(rightBox) ? CreateTextBoxEntity(parent, "label", {cx, cy}, block, texts.left, 1.0f, 0) : nullptr;
    const float barHeight = 0.6f * rightSize.y;
    // The border is a tenth of the bar's height but at least 1, so a small bar keeps a visible
    // frame. A text height of 20 gives a bar of 12 and an inset of 1.2; a height of 10 gives 6 and
    // the minimum of 1.
    const float inset = std::max(1.0f, 0.1f * barHeight);
    // The frame starts one space after the left text. A quarter of the text height above it and
    // 0.6 for the bar leave 0.15 below, which puts the bar near the middle of the text line.
    const CL_Vec2<float> framePos{cx + space + leftSize.x, cy + lineT + 0.25f * rightSize.y};
    Entity* frame = keep(leftBox) ? CreateRectEntity(parent, framePos, CL_Vec2<float>(barWidth, barHeight), kBarFrameColor, 0)
                                  : nullptr;
    // The fraction applies to the width inside the border: a bar of 120 with an inset of 2 is
    // filled to 58 at 0.5. Above 1 the fill runs past the frame. The clamps keep a tiny bar from
    // getting a negative size.
    const CL_Vec2<float> fillSize{texts.fraction * std::max(barWidth - 2.0f * inset, 0.0f),
                                  std::max(barHeight - 2.0f * inset, 0.0f)};
    Entity* fill = keep(frame) ? CreateRectEntity(parent, framePos + CL_Vec2<float>(inset, inset), fillSize, kBarFillColor, 0)
                               : nullptr;
    // The fill is null when any earlier part failed, so this one test covers all five. What was
    // made is removed in reverse order, and the cursor has not moved yet.
    if (!keep(fill)) {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            (*it)->TagForDeletion();
        return;
    }
    SetupTextEntity(titleBox, titleFont.id, titleFont.scale);
    SetupTextEntity(rightBox, smallFont.id, smallFont.scale);
    SetupTextEntity(leftBox, smallFont.id, smallFont.scale);
    SetPos2DEntity(leftBox, {cx, cy + lineT});
    // One inset and one space to the right of the frame's end.
    SetPos2DEntity(rightBox, {cx + space + leftSize.x + inset + space + barWidth, cy + lineT});
    // The advance is read from the boxes after their fonts are set, not from the sizes measured
    // above.
    cursor->y += GetSize2DEntity(rightBox).y + GetSize2DEntity(titleBox).y + extraAdvance;
}

}  // namespace

float DialogBarFraction(int32_t value, int32_t maximum)
{
    if (maximum == 0)
        return 0.0f;
    // Cast before dividing, as integer division would give 0 for every partly filled bar: 50 of
    // 200 is 0.25. A value of 500 against 2 would be 250 and is held at 100.
    const float fraction = static_cast<float>(value) / static_cast<float>(maximum);
    return std::clamp(fraction, 0.0f, kLargestBarFraction);
}

DialogBarTexts DialogLevelTexts(DialogLevelPanel panel, int32_t level, int32_t value, int32_t needed,
                                int32_t protocol)
{
    // The player and fish panels are full by level, the small player panel by value. At level 110
    // the player panel shows "MAX!" for protocol 39, but for protocol 40 it goes on showing the
    // value until level 125.
    bool full = false;
    switch (panel) {
    case DialogLevelPanel::Player: full = level >= (protocol < 40 ? 100 : 125); break;
    case DialogLevelPanel::PlayerSmall: full = value >= needed; break;
    case DialogLevelPanel::Fish: full = level >= 100; break;
    }
    DialogBarTexts texts;
    texts.left = "Level " + std::to_string(level);
    // Appended piece by piece: g++ 12 warns wrongly about a chain of string sums here.
    texts.right = "(";
    if (full) {
        texts.right += "MAX!";
    } else {
        texts.right += std::to_string(value);
        texts.right += '/';
        texts.right += std::to_string(needed);
    }
    texts.right += ')';
    // A full panel takes 1 directly, since `needed` may be 0 at the top level and would then give
    // an empty bar.
    texts.fraction = full ? 1.0f : DialogBarFraction(value, needed);
    return texts;
}

namespace {

void AddDialogLevelPanel(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, DialogLevelPanel panel,
                         const std::string& name, int32_t level, int32_t value, int32_t needed)
{
    // The protocol version is read here and passed on, so DialogLevelTexts depends on its
    // arguments alone.
    const DialogBarTexts texts = DialogLevelTexts(panel, level, value, needed, GetServerProtocolVersion());
    AddBarRow(parent, cursor, area, name, LevelPanelTitleLines(panel), texts,
              panel == DialogLevelPanel::PlayerSmall ? 8.0f : 0.0f);
}

}  // namespace

void AddDialogProgressBar(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& title,
                          const std::string& size, int32_t value, int32_t maximum, const std::string& left,
                          const std::string& right)
{
    // The number is text lines per screen height, so 27 is the smaller title. Any size word other
    // than "small" gets the large one.
    AddBarRow(parent, cursor, area, title, size == "small" ? 27.0f : 13.0f,
              {left, right, DialogBarFraction(value, maximum)}, 0.0f);
}

void AddDialogPlayerInfo(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& name,
                         int32_t level, int32_t value, int32_t needed)
{
    AddDialogLevelPanel(parent, cursor, area, DialogLevelPanel::Player, name, level, value, needed);
}

void AddDialogPlayerInfoSmall(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                              const std::string& name, int32_t level, int32_t value, int32_t needed)
{
    AddDialogLevelPanel(parent, cursor, area, DialogLevelPanel::PlayerSmall, name, level, value, needed);
}

void AddDialogFishInfo(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& name,
                       int32_t level, int32_t value, int32_t needed)
{
    AddDialogLevelPanel(parent, cursor, area, DialogLevelPanel::Fish, name, level, value, needed);
}
