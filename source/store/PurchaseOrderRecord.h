// The record of one purchase that the game server must still credit, and the purchase text that
// carries it: lines of a key, a bar and a value, each ended by "\r\n". A NORMAL record (a purchase
// the purchase menu saw end) has the lines type, id (the store item name), count (the order number
// followed by a second bar), extra (the platform's reply text) and currency; a DELAYED record (a
// purchase that came unasked) has type, id (the product id, "hx_vitka_gem_" read as "gems_"), count
// and extra. Texts from the platform lose their bars and line ends, so they cannot add lines.
#pragma once

#include <cstdint>
#include <string>

// `text` as a record line holds it: without bars, carriage returns and line feeds.
std::string OrderFieldValue(std::string text);
std::string MakeNormalOrderRecord(int32_t number, const std::string& itemName, const std::string& replyText,
                                  const std::string& currency);
std::string MakeDelayedOrderRecord(int32_t number, const std::string& productId, const std::string& extra);
// Whether `record` is a NORMAL or DELAYED record of order `number`, line for line.
bool IsWellFormedOrderRecord(const std::string& record, int32_t number);
// The extra text (the platform's receipt) of a record; empty when the record has no extra line.
std::string OrderRecordExtra(const std::string& record);
// "action|chaching\r\n" followed by the record.
std::string MakePurchaseText(const std::string& record);
