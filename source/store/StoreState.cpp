/*
 * Keeps the store's state in one object that the accessors share and finds the open store page by
 * the selected name.
 */
#include "source/store/StoreState.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

StoreState& GetStoreState()
{
    // Built on the first call and kept until the program ends, so returned references stay valid.
    static StoreState state;
    return state;
}

const std::string& GetStoreSelection() { return GetStoreState().selection; }

void ClearStoreSelection() { GetStoreState().selection.clear(); }

void ClearStoreBackTarget() { GetStoreState().backTarget.clear(); }

Entity* GetStoreMenuPage()
{
    const std::string& selection = GetStoreSelection();
    Entity* root = GetEntityRoot();
    Entity* menu = root && !selection.empty() ? root->GetEntityByName("StoreMenu") : nullptr;
    if (!menu)
        return nullptr;
    Entity* page = menu->GetEntityByName(selection);
    if (!page)
        LogMessage("Error finding %s", selection.c_str());
    return page;
}
