// The GUI's clock and fonts; see GuiServices.h.
#include "engine/gui/GuiServices.h"

#include "engine/core/BaseApp.h"
#include "engine/core/MessageManager.h"

uint32_t GetGuiTick(uint32_t timing)
{
    return GetMessageManager()->GetTick(timing);
}

HXFont* GetGuiFont(uint32_t index)
{
    BaseApp* app = GetBaseApp();
    if (!app || index >= static_cast<uint32_t>(BaseApp::kFontCount))
        return nullptr;
    return app->GetFont(static_cast<int>(index));
}
