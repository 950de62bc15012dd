// The open screens laid out for a new size; see OpenScreensLayout.h.
#include "source/hud/OpenScreensLayout.h"

#include "source/dialogs/GenericDialog.h"
#include "source/hud/PauseMenu.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/PurchaseMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/store/IAPPurchaseMenu.h"
#include "source/store/StoreMenu.h"

void LayOutOpenScreensForScreen()
{
    LayOutOpenDialogForScreen();
    LayOutStoreMenuForScreen();
    LayOutPauseMenuForScreen();
    // Every other screen over the world, by the way it gave when it opened.
    GetScreensOverWorld().LayOutForScreen();
    // What stands over them comes after them, over their new layout.
    LayOutPurchaseMenuForScreen();
    LayOutIAPPurchaseMenuForScreen();
    LayOutOpenPopUpForScreen();
}
