// The textured progress bar of dialogs; see DialogTexturedBar.h.
#include "source/dialogs/DialogTexturedBar.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/dialogs/DialogBarRows.h"
#include "source/dialogs/DialogIcons.h"
#include "source/dialogs/DialogImages.h"
#include "source/hud/ConsoleLog.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Draws a progress bar from two frames of one sprite sheet, with a caption on top. The background
// frame is scaled to the wanted width, and its resulting size then sets the fill's width, the
// caption's font and the cursor's step. Fill and caption are children of the background, so their
// positions are relative to it. The order matters, because each later step reads the size left by
// the scaling.
constexpr uint32_t kBarAlignTopLeft = 0;
constexpr uint32_t kBarTextAlignCentre = 1;
constexpr uint32_t kBarTextAnchorLeftCentre = 6;

// A frame of the sheet as an overlay under `parent`, anchored top left and without touch padding.
Entity* MakeBarFrame(Entity* parent, const std::string& name, SurfaceAnim* sheet, const CL_Vec2<float>& position,
                     int32_t column, int32_t row)
{
    Entity* frame = MakeSheetOverlayEntity(parent, name, sheet, position);
    EntityComponent* overlay = frame ? frame->GetComponentByName("OverlayRender") : nullptr;
    // Without the overlay component there is nowhere to set the frame, so the caller gets null as
    // it does for a failed entity.
    if (!overlay)
        return nullptr;
    // Negative cells are raised to 0 before the cast; -1 would otherwise turn into 4294967295.
    overlay->GetVar("frameX")->SetUint32(static_cast<uint32_t>(std::max(column, 0)));
    overlay->GetVar("frameY")->SetUint32(static_cast<uint32_t>(std::max(row, 0)));
    SetAlignmentEntity(frame, kBarAlignTopLeft);
    ClearTouchPaddingEntity(frame);
    return frame;
}

}  // namespace

void AddDialogTexturedProgressBar(Entity* parent, CL_Vec2<float>* cursor, const DialogTexturedBar& bar)
{
    if (!parent || !cursor)
        return;
    const std::string path = DialogFilePath(bar.file);
    // An empty path or a frame side below 1 never reaches the resource manager. These cases end in
    // the same logged error as a sheet that fails to load.
    SurfaceAnim* sheet = path.empty() || bar.frameWidth < 1 || bar.frameHeight < 1
                             ? nullptr
                             : GetResourceManager()->GetSurfaceAnim(path, false);
    if (!sheet) {
        ConsoleLogPrintf("Error loading %s", path.c_str());
        return;
    }
    // The sheet is divided into cells before any frame is made, since the column and row below
    // select among those cells.
    sheet->SetupAnimBySize(bar.frameWidth, bar.frameHeight);
    Entity* background = MakeBarFrame(parent, bar.backgroundName, sheet, *cursor, bar.column, bar.row);
    if (!background)
        return;
    const CL_Vec2<float> frameSize = GetSize2DEntity(background);
    // One factor serves both axes, so the height follows the width: a frame 64 by 16 in a bar 256
    // wide is scaled by 4 and becomes 64 high. The check avoids dividing by a zero width.
    if (frameSize.x > 0.0f)
        SetScale2DEntity(background, CL_Vec2<float>(1.0f, 1.0f) * (bar.width / frameSize.x));
    SetPos2DEntity(background, GetPos2DEntity(background) + CL_Vec2<float>(bar.xOffset, 0.0f));
    // Read again after the scaling; the first size was only good for working out the factor.
    const CL_Vec2<float> size = GetSize2DEntity(background);
    // The fill is the frame below the background's; a row at the int's end has none below, and
    // keeps its own.
    const int32_t fillRow = bar.row < std::numeric_limits<int32_t>::max() ? bar.row + 1 : bar.row;
    Entity* fill = MakeBarFrame(background, "barFG", sheet, {bar.fillXOffset, 0.0f}, bar.column, fillRow);
    if (!fill)
        return;
    // The fill keeps the bar's full height and takes a share of its width: a fraction of 0.25 on a
    // bar 200 wide gives 50.
    CL_Vec2<float> fillSize{DialogBarFraction(bar.value, bar.maximum) * size.x, size.y};
    SetScaleBySizeEntity(fill, &fillSize, false, true);
    Entity* text = CreateTextBoxEntity(background, "text", {size.x * 0.5f, size.y * 0.5f}, {size.x * 0.5f, size.y * 0.25f},
                                       bar.text, 1.0f, kBarTextAlignCentre);
    if (!text)
        return;
    uint32_t fontID = 0;
    float scale = 1.0f;
    // The caption's font is fitted to half the bar's height, so a bar 40 high gets text of 20
    // pixels.
    FitFontToPixelHeight(&fontID, &scale, size.y * 0.5f);
    SetupTextEntity(text, fontID, scale);
    SetPos2DEntity(text, {(size.x - GetSize2DEntity(text).x * 0.5f) * 0.5f, size.y * 0.5f});
    SetAlignmentEntity(text, kBarTextAnchorLeftCentre);
    // Reached only when background, fill and caption all exist; every earlier return leaves the
    // cursor where it was.
    cursor->y += size.y;
}
