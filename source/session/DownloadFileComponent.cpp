// The file download component; see DownloadFileComponent.h.
#include "source/session/DownloadFileComponent.h"

#include "engine/core/Entity.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/HTTPComponent.h"
#include "engine/platform/FileActions.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/HashUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLog.h"
#include "source/session/LogonFlow.h"
#include "source/session/ServerDataReply.h"

#include <cstdio>

namespace {

void CallUpdateNextFile(VariantList*) { UpdateNextFile(); }

}  // namespace

DownloadFileComponent::DownloadFileComponent() { SetName("DownloadFile"); }

void DownloadFileComponent::OnAdd(Entity* parent)
{
    EntityComponent::OnAdd(parent);
    parent->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
}

void DownloadFileComponent::StartDownload(const std::string& fileName, const std::string& host,
                                          const std::string& path, int32_t expectedHash)
{
    Entity* parent = GetParent();
    App* app = GetExistingApp();
    if (!parent || !app)
        return;
    parent->RemoveComponentByName("HTTP");
    m_fileName = fileName;
    m_expectedHash = expectedHash;
    m_checkHash = true;
    const std::string name = AdjustAudioFileName(fileName);
    ServerDataAddress address;
    std::string error;
    // A bare "host[:port]" is fetched over plain http, which the address check keeps to the loopback
    // interface; elsewhere the server names the content host with "https://".
    const std::string url = host.find("://") == std::string::npos ? "http://" + host + "/" : host;
    if (!IsSafeRelativePath(name) || !ParseServerDataAddress(url, &address, &error)) {
        LogError("Download of \"%.100s\" from \"%.100s\" refused", name.c_str(), host.c_str());
        Fail(0);
        return;
    }
    if (app->GetVar("tankid_name")->GetString() == "Cordev")
        ConsoleLogPrintf("Starting download of %s/%s to %s", host.c_str(), path.c_str(), name.c_str());
    // The folders go under the cache folder, where the file is written.
    CreateDirectoryRecursively(app->GetCacheFolder(), GetFolderPart(name) == name ? "" : GetFolderPart(name));
    m_targetPath = app->GetCacheFilePath(name);
    m_partPath = m_targetPath + ".part";

    HTTPComponent* http = parent->AddComponent(NewHTTPComponent());
    GuiConnectFunction(http->GetFunction("OnError"), this, &DownloadFileComponent::OnError);
    GuiConnectFunction(http->GetFunction("OnFinish"), this, &DownloadFileComponent::OnFinish);
    VariantList output = VariantListFromOne(VariantFromString(m_partPath));
    http->GetFunction("SetFileOutput")->Call(&output);
    VariantList init = VariantListFromFour(VariantFromString(address.host), VariantFromUint32(address.port),
                                           VariantFromString(address.path.substr(1) + AdjustAudioFileName(path)),
                                           VariantFromUint32(address.secure ? 1 : 0));
    http->GetFunction("Init")->Call(&init);
}

void DownloadFileComponent::StartDownload(const std::string& fileName, const std::string& host,
                                          const std::string& path)
{
    StartDownload(fileName, host, path, 0);
    m_checkHash = false;
}

void DownloadFileComponent::OnFinish(VariantList*)
{
    if (m_checkHash && static_cast<int32_t>(HashFile(m_partPath)) != m_expectedHash) {
        ConsoleLogAddText("`4A downloaded file does not match its announced hash.``");
        LogError("Download into %s does not match hash %d", m_targetPath.c_str(), m_expectedHash);
        std::remove(m_partPath.c_str());
        Fail(kErrorHashMismatch);
        return;
    }
    if (std::rename(m_partPath.c_str(), m_targetPath.c_str()) != 0) {
        std::remove(m_partPath.c_str());
        Fail(3);
        return;
    }
    OnDownloadFinished();
}

void DownloadFileComponent::OnDownloadFinished()
{
    GetMessageManager()->CallStaticFunction(&CallUpdateNextFile, 0, nullptr, TIMER_SYSTEM);
}

void DownloadFileComponent::OnError(VariantList* list) { Fail(list ? list->Get(1).GetUint32() : 0); }

void DownloadFileComponent::Fail(uint32_t code) { OnDownloadFailed(code); }

void DownloadFileComponent::OnDownloadFailed(uint32_t code)
{
    static ServerLogLimiter limiter("Item file left out");
    if (limiter.Allow(uint64_t{code}, GetTick(TIMER_SYSTEM)))
        LogMessage("Item file %s could not be had (error %u); going on without it",
                   ServerTextForLog(m_fileName).c_str(), code);
    GetMessageManager()->CallStaticFunction(&CallUpdateNextFile, 0, nullptr, TIMER_SYSTEM);
}
