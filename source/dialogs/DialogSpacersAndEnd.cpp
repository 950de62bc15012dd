// The layout spacer, the quick exit and the end of a dialog; see DialogSpacersAndEnd.h.
#include "source/dialogs/DialogSpacersAndEnd.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogRows.h"
#include "source/dialogs/DialogTextButton.h"

#include <algorithm>

namespace {

// Advances the layout cursor for image rows and adds the controls that close a dialog. The spacer
// keeps its state in the caller's row index and row height, which must carry over from one call to
// the next. The cross and the Cancel and OK buttons all report to DialogButtonHandler, and the
// return name is stored on the dialog's list rather than on the row being built.
constexpr uint32_t kDialogCancelColor = 0x04CCFDFF;
constexpr uint32_t kEnterKey = 13;

}  // namespace

void AddDialogLayoutSpacer(CL_Vec2<float>* cursor, const std::string& layout, int32_t* rowIndex, float* rowHeight)
{
    if (!cursor || !rowIndex || !rowHeight)
        return;
    const int32_t n = layout == "3imageslayout" ? 3 : layout == "5imageslayout" ? 5 : 1;
    // A row left by image buttons of a longer layout ends here rather than never.
    int32_t& index = *rowIndex;
    // An index of 4 under "3imageslayout" becomes 2, the last column, so this call closes the row.
    // The clamp also keeps a negative index from reaching the modulo below.
    index = std::clamp(index, 0, n - 1);
    if (index == 0)
        cursor->y += 5.0f;
    // With three columns, index 0 adds the gap of 5, index 1 adds nothing, and index 2 adds the
    // row height and wraps to 0. In a row of one, both steps happen in the same call.
    if (index == n - 1) {
        cursor->y += *rowHeight;
        *rowHeight = 0.0f;
    }
    index = (index + 1) % n;
}

void AddDialogQuickExit(Entity* dialog, const CL_Vec2<float>& scrollSize)
{
    if (!dialog)
        return;
    Entity* cross = CreateOverlayButtonEntity(dialog, "button_quick_exit", "interface/cross.hxtex", scrollSize.x, -12.0f);
    if (!cross)
        return;
    cross->GetFunction("OnButtonSelected")->sig_function.connect(1, &DialogButtonHandler);
    if (EntityComponent* overlay = cross->GetComponentByName("OverlayRender")) {
        // The cross is scaled against a screen 1024 wide: at 2048 it is drawn at 2.0.
        const float s = GetScreenWidthF() / 1024.0f;
        overlay->GetVar("scale2d")->SetVector2({s, s});
    }
}

void AddDialogEndButtons(Entity* parent, CL_Vec2<float>* cursor, const std::string& returnName,
                         const std::string& cancelCaption, const std::string& okCaption)
{
    if (!parent || !cursor)
        return;
    cursor->y += 5.0f + MapYFrom768(10.0f);
    CL_Vec2<float> position{cursor->x + 20.0f, cursor->y};
    // The parent may be a row, so the name is set on the list above it. This comes before the
    // buttons, so the name is stored even when both captions are empty.
    DialogListFor(parent)->GetVar("returnName")->SetString(returnName);
    Entity* cancel = nullptr;
    if (!cancelCaption.empty()) {
        cancel = MakeDialogTextButton(parent, "button_cancel", position, cancelCaption, kDialogCancelColor,
                                      DialogButtonFontScale(), nullptr);
        if (!cancel)
            return;
        // OK starts 60 past the right edge of Cancel's caption. Without a Cancel button it takes
        // Cancel's place, 20 right of the cursor.
        position.x += GetSize2DEntity(cancel).x + 60.0f;
    }
    if (okCaption.empty())
        return;
    Entity* ok = MakeDialogTextButton(parent, "button_ok", position, okCaption, kDialogButtonColor,
                                      DialogButtonFontScale(), nullptr);
    // A failed OK takes Cancel down with it, so the dialog never keeps just one of two requested
    // buttons. The return name and the cursor's move stay.
    if (!ok) {
        if (cancel)
            cancel->TagForDeletion();
        return;
    }
    App* app = GetExistingApp();
    if (IsDesktop() && app && app->GetShared()->GetVarWithDefault("enter", VariantFromUint32(0))->GetUint32() != 0)
        AddHotKeyToButtonEntity(ok, kEnterKey);
}
