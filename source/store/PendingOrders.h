// The purchases the game server must still credit, kept as the saved variables "order_<n>" of the
// application (so they outlast a lost connection and a restart) until the server confirms them by
// number. A variable that holds no well-formed record of its own number is damaged: it is refused
// with a log line and dropped, and never sent. Also the store menu's presence. Game thread only.
#pragma once

#include <cstdint>
#include <string>

class App;
class VariantDB;

// Stores `record` as "order_<number>"; the file is not written.
void StorePendingOrder(VariantDB& settings, int32_t number, const std::string& record);
// The first pending order in the table's order: its number and record; false when none is left.
// Damaged orders met on the way are dropped.
bool GetFirstPendingOrder(VariantDB& settings, int32_t* number, std::string* record);
// Deletes "order_<number>" (the server confirmed it); the file is not written. An order that a
// damaged settings table will not let go is never sent again in this run.
void DeletePendingOrder(VariantDB& settings, int32_t number);
// Whether a pending order carries `receipt` (not empty) as its extra text, as a record holds it.
bool HasPendingOrderWithReceipt(VariantDB& settings, const std::string& receipt);
// The number of the next order made on this machine: its counter "trans" + 1, past any order still
// pending under that number; the counter is stored back. A counter that is no whole number, below 0
// or at the int's last (a file edited by hand) starts again at 0, with a log line.
int32_t TakeNextOrderNumber(App& app);
// Whether the root entity has a descendant named "StoreMenu".
bool IsStoreMenuOpen();
