// A restart of the client as its purchases see it: what it held of them in memory (the purchase
// ledger, the pending orders, its purchase screens) is gone, and save.dat is read back as at the
// next start.
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantDB.h"
#include "source/App.h"
#include "source/store/PurchaseLedger.h"

inline void RestartPurchases(App& app)
{
    VariantDB& settings = *app.GetShared();
    for (const char* name : {PurchaseLedger::kSavedLedgerVar, "order_"})
        settings.DeleteVariablesWithPrefix(name);
    // Read first, so that the screens' going is no word on a purchase: nothing watches one now.
    app.LoadSavedSettings();
    for (const char* name : {"IAPPurchaseMenu", "IAPPurchaseMenuClosing"}) {
        if (Entity* screen = GetEntityRoot()->GetEntityByName(name))
            screen->GetParent()->RemoveEntitiesByNameNow(name);
    }
}
