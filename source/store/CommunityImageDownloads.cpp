/*
 * Keeps a table of wanted pictures keyed by file name and takes each request from waiting to
 * started to applied or given up. A start hangs a downloader entity under the request's menu, and
 * the component on it reports back through its finished, failed and removed hooks. Hooks and free
 * functions share the table and each request's started flag: clear means waiting for a start, set
 * means a downloader has it. A start can erase its own entry, so no reference to it may be used
 * after that call.
 */
#include "source/store/CommunityImageDownloads.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Log.h"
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
    // Tested after the duplicate check, so in a full table a repeat of a listed file passes
    // quietly and only a new one is logged and dropped.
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
        // One attempt a call. The loop must also end here because a start that fails at once can
        // erase the entry the iterator stands on.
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
    if (!downloader)
        return;
    auto* download = downloader->AddComponent(std::make_unique<DownloadCommunityFileComponent>(request.imageFile));
    if (!download) {
        downloader->TagForDeletion();
        return;
    }
    // Set before the transfer begins: a failure inside StartDownload clears it to queue the
    // request again, and setting it afterwards would undo that.
    request.started = true;
    // A download refused at once fails within this call and may take the request out of the table:
    // nothing of it is touched after.
    const std::string file = request.imageFile;
    download->StartDownload(file, GetContentServerHost(), GetContentServerPath() + file);
}

void OnCommunityImagesDownloaded()
{
    std::vector<std::string> applied;
    for (auto& [file, request] : CommunityImageRequests()) {
        if (!request.started)
            continue;
        // A started file that does not load may still be on its way, so its request simply stays.
        SurfaceAnim* surface = LoadMenuSheet(ResolveMenuFile(file), 0, 0);
        if (!surface)
            continue;
        ApplyCommunityImage(request, surface);
        applied.push_back(file);
    }
    // Erased after the loop, since erasing inside it would invalidate its iterator. A request
    // whose button has gone is erased too.
    for (const std::string& file : applied)
        CommunityImageRequests().erase(file);
}

void OnCommunityImageDownloadFailed(const std::string& imageFile)
{
    auto& requests = CommunityImageRequests();
    const auto found = requests.find(imageFile);
    if (found == requests.end())
        return;
    CommunityImageRequest& request = found->second;
    // With three tries, failures 1 and 2 make the request wait again; failure 3 falls through and
    // gives up.
    if (++request.failures < kMaxCommunityImageAttempts) {
        request.started = false;
        return;
    }
    LogMessage("World picture %.80s could not be had after %d tries; the default picture stays", imageFile.c_str(),
               kMaxCommunityImageAttempts);
    requests.erase(found);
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

DownloadCommunityFileComponent::DownloadCommunityFileComponent(const std::string& imageFile) : m_imageFile(imageFile)
{
    SetName(kCommunityDownloadComponent);
}

void DownloadCommunityFileComponent::OnRemove()
{
    // Still clear only when the entity goes in mid-transfer; the request then waits again with no
    // failure counted.
    if (!m_ended) {
        m_ended = true;
        const auto found = CommunityImageRequests().find(m_imageFile);
        if (found != CommunityImageRequests().end())
            found->second.started = false;
    }
    DownloadFileComponent::OnRemove();
}

void DownloadCommunityFileComponent::OnDownloadFinished()
{
    EndDownload();
    OnCommunityImagesDownloaded();
    // Still wanted: the file arrived but is no picture.
    if (CommunityImageRequests().count(m_imageFile))
        OnCommunityImageDownloadFailed(m_imageFile);
}

void DownloadCommunityFileComponent::OnDownloadFailed(uint32_t)
{
    EndDownload();
    OnCommunityImageDownloadFailed(m_imageFile);
}

void DownloadCommunityFileComponent::EndDownload()
{
    // Set before the deletion so that OnRemove leaves the request alone: by then a new downloader
    // may have started it again.
    m_ended = true;
    if (Entity* downloader = GetParent())
        downloader->TagForDeletion();
}
