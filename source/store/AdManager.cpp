// The advertising manager's requests to the platform layer; see AdManager.h.
#include "source/store/AdManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/OSMessage.h"

namespace {

constexpr int32_t kPlacementRequest = 8;
constexpr int32_t kWorldSelectLeft = 1011;

}  // namespace

void AdManager::RequestPlacement(const std::string& name)
{
    OSMessage request;
    request.m_type = kPlacementRequest;
    request.m_string = name;
    if (BaseApp* app = GetBaseApp())
        app->AddOSMessage(request);
}

void AdManager::PostMessage1011()
{
    OSMessage notice;
    notice.m_type = kWorldSelectLeft;
    if (BaseApp* app = GetBaseApp())
        app->AddOSMessage(notice);
}
