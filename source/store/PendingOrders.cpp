// Pending purchase reports.
#include "source/store/PendingOrders.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantDB.h"

#include <cstdlib>

namespace {
constexpr const char* kOrderPrefix = "order_";
}

void StorePendingOrder(VariantDB& settings, int32_t number, const std::string& report)
{
    settings.GetVar(kOrderPrefix + std::to_string(number))->SetString(report);
}

bool FindFirstPendingOrder(VariantDB& settings, int32_t* number, std::string* report)
{
    settings.RewindCursor();
    std::string name;
    while (Variant* variable = settings.NextVariable(&name)) {
        if (name.rfind(kOrderPrefix, 0) != 0)
            continue;
        *number = std::atoi(name.c_str() + std::char_traits<char>::length(kOrderPrefix));
        *report = variable->GetString();
        return true;
    }
    return false;
}

bool IsStoreMenuOpen()
{
    Entity* root = GetEntityRoot();
    return root && root->GetEntityByName("StoreMenu");
}
