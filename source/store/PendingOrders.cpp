// Pending purchase orders; see PendingOrders.h.
#include "source/store/PendingOrders.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantDB.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/store/PurchaseOrderRecord.h"

#include <cstdint>
#include <set>

namespace {

constexpr const char* kOrderPrefix = "order_";

std::string OrderName(int32_t number) { return kOrderPrefix + std::to_string(number); }

// The number after `number`; after the int's last, numbering starts again at 1.
int32_t NextOrderNumber(int32_t number) { return number >= 0 && number < INT32_MAX ? number + 1 : 1; }

// Orders this run must not send although the settings still hold them: damaged ones and confirmed
// ones that a damaged table would not delete.
std::set<std::string>& SettledOrders()
{
    // The set lives as long as the process and is not saved, so after a restart a variable still
    // in the settings is judged afresh.
    static std::set<std::string> settled;
    return settled;
}

// Looks by walking the table, since GetVar would create a missing variable. The walk moves the
// table's one cursor, so this must not be called in the middle of another walk.
bool HoldsVariable(VariantDB& settings, const std::string& wanted)
{
    settings.RewindCursor();
    std::string name;
    bool found = false;
    while (settings.NextVariable(&name) != nullptr)
        found = found || name == wanted;
    return found;
}

// Drops a variable that can never be sent; in a table that refuses deletions it is only set aside.
void DropOrder(VariantDB& settings, const std::string& name)
{
    if (settings.DeleteVariable(name) == 0)
        SettledOrders().insert(name);
}

}  // namespace

void StorePendingOrder(VariantDB& settings, int32_t number, const std::string& record)
{
    const std::string name = OrderName(number);
    settings.GetVar(name)->SetString(record);
    // A number can come round again; without this, a name set aside earlier would keep the new
    // order from being sent.
    SettledOrders().erase(name);
}

bool GetFirstPendingOrder(VariantDB& settings, int32_t* number, std::string* record)
{
    // Each pass returns an order, finds none, or drops one damaged variable and starts over from
    // the top, because the table has changed under the cursor. A dropped name is deleted or set
    // aside, so it cannot come up twice and the loop ends.
    for (;;) {
        settings.RewindCursor();
        std::string name;
        Variant* variable = nullptr;
        while ((variable = settings.NextVariable(&name)) != nullptr) {
            if (StringStartsWith(name, kOrderPrefix) && SettledOrders().count(name) == 0)
                break;
        }
        if (!variable)
            return false;
        const int32_t found = StringToInt(GetDelimitedField(name, 1, '_'));
        // Building the name again from its number catches odd spellings: "order_07" reads as 7,
        // which gives "order_7", so it counts as damaged.
        const bool wellFormed = name == OrderName(found) && variable->GetType() == kVariantString &&
                                IsWellFormedOrderRecord(variable->GetString(), found);
        if (wellFormed) {
            *number = found;
            *record = variable->GetString();
            settings.RewindCursor();
            return true;
        }
        LogMessage("The pending purchase order \"%.40s\" is damaged; it is dropped, not sent", name.c_str());
        DropOrder(settings, name);
    }
}

void DeletePendingOrder(VariantDB& settings, int32_t number)
{
    const std::string name = OrderName(number);
    // DeleteVariable also gives 0 when there was nothing to delete, so a second confirmation of
    // the same order ends here quietly.
    if (settings.DeleteVariable(name) == 0 && HoldsVariable(settings, name)) {
        LogMessage("The settings would not let the confirmed order %d go; it is not sent again", number);
        SettledOrders().insert(name);
    }
}

bool HasPendingOrderWithReceipt(VariantDB& settings, const std::string& receipt)
{
    // The receipt goes through OrderFieldValue to be compared in the form a record holds it. An
    // empty one matches nothing, or it would equal each record whose extra field is empty.
    const std::string wanted = OrderFieldValue(receipt);
    if (wanted.empty())
        return false;
    settings.RewindCursor();
    std::string name;
    bool found = false;
    while (Variant* variable = settings.NextVariable(&name)) {
        found = found || (StringStartsWith(name, kOrderPrefix) && variable->GetType() == kVariantString &&
                          OrderRecordExtra(variable->GetString()) == wanted);
    }
    settings.RewindCursor();
    return found;
}

int32_t TakeNextOrderNumber(App& app)
{
    Variant* counter = app.GetMachineVar("trans");
    int32_t last = counter->GetType() == kVariantInt32 ? counter->GetInt32() : 0;
    if (counter->GetType() != kVariantInt32 && counter->GetType() != kVariantUnset) {
        LogMessage("The order counter in save.dat is no whole number; it starts again at 0");
    } else if (last < 0 || last == INT32_MAX) {
        LogMessage("The order counter in save.dat is %d, at or past its end; it starts again at 0", last);
        last = 0;
    }
    // With a counter of 41 and order_42 still held, the number is 43. An unset counter gives 1
    // without a log line. The counter is changed in memory here, and saving it is left to the
    // caller.
    int32_t number = NextOrderNumber(last);
    // The counter is bound to this machine; an order kept from elsewhere keeps its number.
    while (HoldsVariable(*app.GetShared(), OrderName(number)))
        number = NextOrderNumber(number);
    counter->SetInt32(number);
    return number;
}

bool IsStoreMenuOpen()
{
    const ScreensOverWorld& screens = GetScreensOverWorld();
    return screens.IsOpen(OverWorldScreen::kTabbedStore) || screens.IsOpen(OverWorldScreen::kClassicStore);
}
