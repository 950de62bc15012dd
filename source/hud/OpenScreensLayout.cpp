// The open screens laid out for a new size; see OpenScreensLayout.h.
#include "source/hud/OpenScreensLayout.h"

#include "source/dialogs/GenericDialog.h"
#include "source/hud/PauseMenu.h"
#include "source/store/StoreMenu.h"

void LayOutOpenScreensForScreen()
{
    LayOutOpenDialogForScreen();
    LayOutStoreMenuForScreen();
    LayOutPauseMenuForScreen();
}
