/*
 * Builds a JSON array from a fixed table on the first request and hands out that same string from
 * then on.
 */
#include "source/store/DefaultProductList.h"

namespace {

// All values are text, tiers and prices too, because each goes into the JSON as a quoted string.
// The order of the rows is the order of the array.
struct DefaultProduct {
    const char* id;
    const char* type;
    const char* tier;
    const char* price;
};

constexpr DefaultProduct kDefaultProducts[] = {
    {"hx_vitka_event_bundle01", "consumable", "30", "29.99"},
    {"hx_vitka_gem_bag", "consumable", "1", "0.99"},
    {"hx_vitka_gem_chest", "consumable", "2", "1.99"},
    {"hx_vitka_gem_fountain", "consumable", "5", "4.99"},
    {"hx_vitka_gem_rain", "consumable", "10", "9.99"},
    {"hx_vitka_gem_xmas17_bundle", "consumable", "15", "14.99"},
    {"hx_vitka_loyalty_bundle01", "consumable", "25", "24.99"},
    {"hx_vitka_seasontoken_bundle01", "consumable", "5", "4.99"},
    {"hx_vitka_sponsored_bundle01", "durable", "10", "9.99"},
    {"hx_vitka_subs_bundle01", "consumable", "6", "5.99"},
    {"hx_vitka_subs_bundle02", "consumable", "50", "49.99"},
    {"hx_vitka_wing_bundle02", "consumable", "10", "9.99"},
    {"pve_iap_pack", "consumable", "2", "1.99"},
    {"hx_vitka_cape_bundle01", "consumable", "10", "9.99"},
    {"hx_vitka_gem_bundle05", "consumable", "30", "29.99"},
    {"hx_vitka_cosmetic_bundle01", "consumable", "10", "9.99"},
    {"hx_vitka_cosmetic_bundle02", "consumable", "5", "4.99"},
    {"hx_vitka_eventpass_bundle01", "consumable", "15", "14.99"},
    {"hx_vitka_gem_bundle06", "consumable", "30", "49.99"},
    {"hx_vitka_battlepass_bundle01", "consumable", "10", "9.99"},
};

// Every product is titled by its id but the holiday pack.
constexpr const char* kTitledProduct = "hx_vitka_gem_xmas17_bundle";
constexpr const char* kTitle = "Holiday Pack!";

// Gives one quoted member: tier and 30 become "tier":"30". Nothing is escaped, so a quote or
// backslash in a value would break the JSON.
std::string ProductMemberText(const char* name, const std::string& value)
{
    std::string text = "\"";
    text += name;
    text += "\":\"";
    text += value;
    text += "\"";
    return text;
}

std::string BuildDefaultProductList()
{
    std::string text = "[";
    for (const DefaultProduct& product : kDefaultProducts) {
        // A string rather than the bare pointer, so that the test against kTitledProduct below
        // compares characters and not addresses.
        const std::string id = product.id;
        // Before the first product the text is just the opening bracket, one character, so only
        // later products get a comma in front.
        if (text.size() > 1)
            text += ",";
        // Appended piece by piece: g++ -O3 takes a literal + temporary string chain for an overlapping copy.
        text += "{";
        text += ProductMemberText("id", id) + "," + ProductMemberText("type", product.type) + "," +
                ProductMemberText("title", id == kTitledProduct ? kTitle : id) + "," + ProductMemberText("tier", product.tier) + "," +
                ProductMemberText("currency", "1") + "," + ProductMemberText("currency_sigle", "$ USD") + "," +
                ProductMemberText("currency_iso", "USD") + "," + ProductMemberText("price", product.price);
        text += "}";
    }
    return text + "]";
}

}  // namespace

const std::string& DefaultProductListText()
{
    // Built once, on the first call; callers may keep the reference for as long as the program
    // runs.
    static const std::string text = BuildDefaultProductList();
    return text;
}
