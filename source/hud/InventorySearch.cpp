// The inventory search; see InventorySearch.h.
#include "source/hud/InventorySearch.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"

namespace {

constexpr const char* kSearchPlaceholderText = "Enter Item Name";

EntityComponent* FindInventorySearchInput()
{
    Entity* root = GetEntityRoot();
    Entity* input = root ? root->GetEntityByName("InventorySearchInputBox") : nullptr;
    return input ? input->GetComponentByName("InputTextRender") : nullptr;
}

}  // namespace

void PlaceInventoryScroll(Entity* scroll, bool searchShown, CL_Vec2<float> position, CL_Vec2<float> size)
{
    if (!scroll)
        return;
    const float room = GetInventoryLayout().searchBoxHeight;
    SetPos2DEntity(scroll, {position.x, position.y + (searchShown ? room : 0.0f)});
    SetSize2DEntity(scroll, size);
    scroll->GetVar("offset2d")->SetVector2({0.0f, room});
    if (InventoryComponent* inventory = GetInventoryComponent())
        inventory->UpdatePanelHeight();
}

void ClearInventorySearchInput()
{
    GetInventoryLayout().searchText.clear();
    EntityComponent* input = FindInventorySearchInput();
    if (!input)
        return;
    input->GetVar("text")->SetString("");
    input->GetVar("placeHolderText")->SetString(kSearchPlaceholderText);
    VariantList args = VariantListFromOne(VariantFromComponent(input));
    input->GetFunction("CloseKeyboard")->Call(&args);
}
