// The saved variables in which the purchases outlast a run: the purchase ledger's, the pending orders
// ("order_<n>") and this machine's order counter. A damaged "save.dat" still holding some of them past
// its damage gives them back (DamagedSaveFile.h): a payment must not be forgotten with a settings file.
#pragma once

#include <string_view>

// `machinePrefix` is what the application puts before its machine-bound variables' names.
bool IsSavedPurchaseName(std::string_view name, std::string_view machinePrefix);
