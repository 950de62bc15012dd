// The purchase manager's requests to the platform layer and the store service; see IAPManager.h.
#include "source/store/IAPManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/OSMessage.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "engine/gui/HTTPComponent.h"
#include "engine/util/CountryCode.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/world/WorldWebReport.h"

#include <nlohmann/json.hpp>

namespace {

constexpr int32_t kPurchaseHistoryRequest = 15;
constexpr int32_t kPlatformAndroid = 4;
// An array of objects of strings: anything deeper is no product list.
constexpr int kProductListMaxDepth = 2;

IAPManager* GetAppIAPManager()
{
    App* app = GetExistingApp();
    return app ? app->GetIAPManager() : nullptr;
}

std::string PackListQuery()
{
    const int32_t platform = GetEmulatedPlatformID();
    const std::string portal = platform == kPlatformAndroid ? "android" : "ios";
    const std::string country = platform == 0 || platform == 2 ? "us" : GetCountryCode();
    return "store/v2/packs.php?product=761&portal=" + portal + "&country=" + country;
}

std::string ProductMember(const nlohmann::json& product, const char* name)
{
    const auto member = product.find(name);
    return member != product.end() && member->is_string() ? member->get<std::string>() : std::string();
}

}  // namespace

void IAPManager::SyncPurchases()
{
    LogMessage("Syncing purchases...");
    OSMessage request;
    request.m_type = kPurchaseHistoryRequest;
    if (BaseApp* app = GetBaseApp())
        app->AddOSMessage(request);
}

void IAPManager::RequestPackList()
{
    App* app = GetExistingApp();
    if (!app)
        return;
    Variant* setting = app->GetShared()->GetVarIfExists("store_service");
    const std::string service = setting ? setting->GetString() : std::string();
    HTTPComponent* http = StartRootHttpRequest(service, PackListQuery(), kPackListComponentName,
                                               "No pack list requested from");
    if (!http)
        return;
    http->GetFunction("OnError")->sig_function.connect([](VariantList* list) {
        if (IAPManager* manager = GetAppIAPManager())
            manager->OnPackListError(list);
    });
    http->GetFunction("OnFinish")->sig_function.connect([](VariantList* list) {
        if (IAPManager* manager = GetAppIAPManager())
            manager->OnPackListFinish(list);
    });
}

void IAPManager::ParseProductList(const std::string& json)
{
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                    nlohmann::json&) {
        tooDeep = tooDeep || depth > kProductListMaxDepth;
        return !tooDeep;
    };
    const nlohmann::json list = nlohmann::json::parse(json, depthCheck, false);
    if (tooDeep || !list.is_array()) {
        LogMessage("The store's product list is not a list of products; the known prices stay");
        return;
    }
    for (const nlohmann::json& product : list) {
        if (product.is_object())
            m_products[ProductMember(product, "id")] = {ProductMember(product, "price"),
                                                        ProductMember(product, "currency_iso")};
    }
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
