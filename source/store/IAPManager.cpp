// The purchase manager's products, product ids, currencies and price texts, and the store service's
// pack list; see IAPManager.h.
#include "source/store/IAPManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "engine/gui/HTTPComponent.h"
#include "engine/util/CountryCode.h"
#include "engine/util/FileSystem.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/session/SessionConstants.h"
#include "source/store/DefaultProductList.h"
#include "source/world/WorldWebReport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>

namespace {

constexpr int32_t kPackListAndroidPlatform = 4;
constexpr const char* kCurrenciesFile = "interface/currencies.json";
// An array of objects of strings: anything deeper is no product or currency list.
constexpr int kProductListMaxDepth = 2;
constexpr size_t kPriceTextMaxLength = 14;
constexpr std::string_view kPriceTextCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567890$_., ";
// The client protocol from which the subscriptions are sold.
constexpr int32_t kSubscriptionProtocol = 92;

struct ProductIdRow {
    const char* itemName;
    const char* productId;
};

constexpr ProductIdRow kProductIds[] = {
    {"gems_rain", "hx_vitka_gem_rain"},
    {"gems_bag", "hx_vitka_gem_bag"},
    {"gems_glory", "hx_vitka_loyalty_bundle01"},
    {"gems_fountain", "hx_vitka_gem_fountain"},
    {"gems_chest", "hx_vitka_gem_chest"},
    {"gem_xmas17_bundle", "hx_vitka_gem_xmas17_bundle"},
    {"hx_vitka_sponsored_bundle01", "hx_vitka_sponsored_bundle01"},
    {"pve_iap_pack", "hx_vitka_pve_iap_pack"},
    {"gems_bundle05", "hx_vitka_gem_bundle05"},
    {"bram4good_pass", "hx_vitka_eventpass_bundle01"},
    {"gems_bundle06", "hx_vitka_gem_bundle06"},
    {"hx_vitka_battlepass_bundle01", "hx_vitka_battlepass_bundle01"},
};

constexpr ProductIdRow kSubscriptionProductIds[] = {
    {"30d", "hx_vitka_subs_bundle01"},
    {"365d", "hx_vitka_subs_bundle02"},
};

std::string PackListQuery()
{
    const int32_t platform = GetEmulatedPlatformID();
    const std::string portal = platform == kPackListAndroidPlatform ? "android" : "ios";
    const std::string country = platform == 0 || platform == 2 ? "us" : GetCountryCode();
    return "store/v2/packs.php?product=761&portal=" + portal + "&country=" + country;
}

// A member's string, or "" when it is missing or no string.
std::string StringMember(const nlohmann::json& object, const char* name)
{
    const auto member = object.find(name);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

// The text as an array of objects, or null when it does not parse or nests deeper than such a list.
nlohmann::json ParseObjectList(const std::string& text)
{
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                    nlohmann::json&) {
        tooDeep = tooDeep || depth > kProductListMaxDepth;
        return !tooDeep;
    };
    nlohmann::json list = nlohmann::json::parse(text, depthCheck, false);
    return tooDeep || !list.is_array() ? nlohmann::json() : list;
}

// The pattern with every "%s" replaced by the price, as text: the pattern is data, never a format.
std::string ApplyPricePattern(const std::string& pattern, const std::string& price)
{
    std::string text;
    for (size_t at = 0; at < pattern.size();) {
        if (pattern.compare(at, 2, "%s") == 0) {
            text += price;
            at += 2;
        } else {
            text += pattern[at++];
        }
    }
    return text;
}

bool HasOnlyPriceTextCharacters(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return kPriceTextCharacters.find(c) != std::string_view::npos; });
}

}  // namespace

IAPManager::IAPManager() : m_entity(std::make_unique<Entity>("IAPEntity"))
{
    m_entity->GetFunction("OnUnexpectedPurchase")->sig_function.connect([this](VariantList* list) {
        m_onUnexpectedPurchase(list);
    });
    ParseProductList(DefaultProductListText());
}

IAPManager::~IAPManager() = default;

void IAPManager::Init()
{
    LoadCurrenciesConfig();
    BuildProductIdMap();
}

void IAPManager::Kill() { m_entity.reset(); }

void IAPManager::LoadCurrenciesConfig()
{
    int32_t size = 0;
    const std::unique_ptr<uint8_t[]> bytes = LoadFileIntoMemory(GetFileSourceList(), kCurrenciesFile, &size, true, false);
    if (!bytes) {
        LogError("Could not find %s", kCurrenciesFile);
        return;
    }
    const char* begin = reinterpret_cast<const char*>(bytes.get());
    const std::string text(begin, std::find(begin, begin + size, '\0'));
    if (text.empty()) {
        LogError("IAPManager::LoadCurrenciesConfig() text.empty");
        return;
    }
    for (const nlohmann::json& currency : ParseObjectList(text)) {
        if (currency.is_object())
            m_currencyFormats[StringMember(currency, "code")] = StringMember(currency, "format");
    }
}

void IAPManager::BuildProductIdMap()
{
    for (const ProductIdRow& row : kProductIds)
        m_productIdMap[row.itemName] = row.productId;
    if (ClientProtocolVersion < kSubscriptionProtocol)
        return;
    for (const ProductIdRow& row : kSubscriptionProductIds)
        m_productIdMap[row.itemName] = row.productId;
}

void IAPManager::ParseProductList(const std::string& json)
{
    const nlohmann::json list = ParseObjectList(json);
    if (!list.is_array()) {
        LogMessage("The store's product list is not a list of products; the known prices stay");
        return;
    }
    for (const nlohmann::json& product : list) {
        if (product.is_object())
            m_products[StringMember(product, "id")] = {StringMember(product, "price"),
                                                      StringMember(product, "currency_iso")};
    }
}

void IAPManager::RequestPackList()
{
    App* app = GetExistingApp();
    if (!app)
        return;
    Variant* setting = app->GetShared()->GetVarIfExists("store_service");
    const std::string service = setting ? setting->GetString() : std::string();
    // No store service is no fault: the store then sells from the built-in product list.
    if (service.empty()) {
        LogMessage("No store service set; the store's prices come from the built-in product list");
        return;
    }
    HTTPComponent* http = StartRootHttpRequest(service, PackListQuery(), kPackListComponentName,
                                               "No pack list requested from");
    if (!http)
        return;
    http->GetFunction("OnError")->sig_function.connect([](VariantList* list) {
        if (IAPManager* manager = GetIAPManager())
            manager->OnPackListError(list);
    });
    http->GetFunction("OnFinish")->sig_function.connect([](VariantList* list) {
        if (IAPManager* manager = GetIAPManager())
            manager->OnPackListFinish(list);
    });
}

void IAPManager::OnPackListFinish(VariantList* list)
{
    if (list)
        ParseProductList(list->Get(1).GetString());
}

void IAPManager::OnPackListError(VariantList* list)
{
    // The store's download errors read as the web report's.
    OnWebReportError(list);
}

std::string IAPManager::GetPriceText(const std::string& key)
{
    const auto productOf = [this](const std::string& id) {
        const auto found = m_products.find(id);
        return found == m_products.end() ? std::pair<std::string, std::string>() : found->second;
    };
    std::pair<std::string, std::string> product = productOf(key);
    if (product.second.empty()) {
        const auto mapped = m_productIdMap.find(key);
        product = productOf(mapped == m_productIdMap.end() ? std::string() : mapped->second);
        if (product.second.empty())
            return {};
    }
    const auto& [price, currency] = product;
    if (m_currencyFormats.empty()) {
        LogMessage("m_currencyFormats.empty");
        return {};
    }
    const auto pattern = m_currencyFormats.find(currency);
    if (pattern == m_currencyFormats.end() || pattern->second.empty())
        return {};
    std::string text = ApplyPricePattern(pattern->second, price);
    if (text.size() > kPriceTextMaxLength)
        text.resize(kPriceTextMaxLength);
    return HasOnlyPriceTextCharacters(text) ? text : currency + " " + price;
}

IAPManager* GetIAPManager()
{
    App* app = GetExistingApp();
    return app ? app->GetIAPManager() : nullptr;
}
