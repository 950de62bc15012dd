// Text sizing of dialog elements; see DialogText.h.
#include "source/dialogs/DialogText.h"

#include "engine/core/BaseApp.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/TextUtils.h"

// Picks a font for a number of lines per screen height and measures text with it, taking fonts
// from the application; without one, the line height stays 0.
DialogFont DialogFontForLines(float lines)
{
    DialogFont font;
    FitFontToLinesPerScreenHeight(&font.id, &font.scale, lines);
    if (BaseApp* app = GetBaseApp())
        font.lineHeight = app->GetFont(static_cast<int>(font.id))->GetLineHeight(font.scale);
    return font;
}

CL_Vec2<float> MeasureDialogText(const DialogFont& font, const std::string& text, float width)
{
    CL_Vec2<float> size;
    // The width limits the wrapping. The null argument stands where the list of lines would go,
    // since just the total size is wanted here.
    if (BaseApp* app = GetBaseApp())
        app->GetFont(static_cast<int>(font.id))->MeasureTextAndAddByLinesIntoDeque({width, 0.0f}, text, nullptr,
                                                                                   font.scale, &size);
    return size;
}

std::string DialogLineBreaks(std::string text)
{
    StringReplaceAll("<CR>", "\n", &text);
    return text;
}
