// The purchase manager's requests to the platform layer; see IAPManager.h.
#include "source/store/IAPManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/OSMessage.h"

namespace {

constexpr int32_t kPurchaseHistoryRequest = 15;

}  // namespace

void IAPManager::SyncPurchases()
{
    LogMessage("Syncing purchases...");
    OSMessage request;
    request.m_type = kPurchaseHistoryRequest;
    if (BaseApp* app = GetBaseApp())
        app->AddOSMessage(request);
}
