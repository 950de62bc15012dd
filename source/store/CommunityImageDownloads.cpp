#include "source/store/CommunityImageDownloads.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/OverlayRenderComponent.h"
#include "engine/renderer/ResourceManager.h"
#include "source/session/LogonFlow.h"
#include "source/store/MenuSheets.h"

#include <memory>
#include <vector>

namespace {

constexpr const char* kCommunityDownloadComponent = "DownloadCommunityFileComp";

}  // namespace

std::map<std::string, CommunityImageRequest>& CommunityImageRequests()
{
    static std::map<std::string, CommunityImageRequest> requests;
    return requests;
}

void RequestCommunityImageDownload(const CommunityImageRequest& request)
{
    auto& requests = CommunityImageRequests();
    if (requests.count(request.imageFile))
        return;
    if (requests.size() >= kMaxCommunityImageRequests) {
        LogMessage("Too many world pictures wanted; %.80s is not downloaded", request.imageFile.c_str());
        return;
    }
    requests.emplace(request.imageFile, request);
}

void StartNextCommunityImageDownload()
{
    for (auto& [file, request] : CommunityImageRequests()) {
        if (request.started)
            continue;
        StartCommunityImageDownload(request);
        return;
    }
}

void StartCommunityImageDownload(CommunityImageRequest& request)
{
    Entity* root = GetEntityRoot();
    Entity* menu = root ? root->GetEntityByName(request.menuName) : nullptr;
    if (!menu)
        return;
    Entity* downloader = menu->AddEntity(new Entity("Downloader"));
    downloader->GetFunction("RemoveFailedDownload")->sig_function.connect([downloader](VariantList*) {
        downloader->RemoveComponentByName(kCommunityDownloadComponent);
    });
    auto* download = downloader->AddComponent(std::make_unique<DownloadCommunityFileComponent>());
    if (!download) {
        downloader->TagForDeletion();
        return;
    }
    request.started = true;
    download->StartDownload(request.imageFile, GetContentServerHost(), GetContentServerPath() + request.imageFile);
}

void OnCommunityImagesDownloaded()
{
    std::vector<std::string> applied;
    for (auto& [file, request] : CommunityImageRequests()) {
        if (!request.started)
            continue;
        SurfaceAnim* surface = LoadMenuSheet(ResolveMenuFile(file), 0, 0);
        if (!surface)
            continue;
        ApplyCommunityImage(request, surface);
        applied.push_back(file);
    }
    for (const std::string& file : applied)
        CommunityImageRequests().erase(file);
}

void ApplyCommunityImage(const CommunityImageRequest& request, SurfaceAnim* surface)
{
    Entity* root = GetEntityRoot();
    Entity* menu = root && surface ? root->GetEntityByName(request.menuName) : nullptr;
    Entity* button = menu ? menu->GetEntityByName(request.buttonName) : nullptr;
    auto* overlay = button ? dynamic_cast<OverlayRenderComponent*>(button->GetComponentByName("OverlayRender")) : nullptr;
    if (!overlay)
        return;
    overlay->SetSurface(surface, false);
    AnimateOverlayFramesEntity(button, 0, 0, 0);
}

DownloadCommunityFileComponent::DownloadCommunityFileComponent() { SetName(kCommunityDownloadComponent); }

void DownloadCommunityFileComponent::OnDownloadFinished() { OnCommunityImagesDownloaded(); }

void DownloadCommunityFileComponent::OnDownloadFailed(uint32_t)
{
    if (Entity* downloader = GetParent())
        GetMessageManager()->CallEntityFunction(downloader, 0, "RemoveFailedDownload", nullptr, TIMER_SYSTEM);
}
