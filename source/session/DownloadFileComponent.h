// One file fetched over HTTP into the cache folder, for the logon's item file updates: the component
// (named "DownloadFile") puts a fresh "HTTP" component on its entity for each download, writes the
// body beside the target, and only a body whose hash is the one the item database announced (when
// one was) replaces the cached file. It then tells the connect flow to go on with the next file,
// through the message queue, since the flow replaces this entity: a file that could not be had is
// logged and left out (the cached copy, if any, stays and the next logon asks again), so no server's
// content host can keep the player from entering the game. A subclass hears the end of its download
// through the two operations it overrides instead.
//
// The file name must be a safe relative name. The content host is "host[:port]", fetched over plain
// HTTP and so only on the loopback interface, or "https://host[:port][/folder/]", fetched over TLS
// with the server's certificate checked (the folder, when given, goes before the path). Anything else
// fails the download.
#pragma once

#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <string>

class VariantList;

class DownloadFileComponent : public EntityComponent {
public:
    // The code handed to the connect flow for a body that does not match its hash.
    static constexpr uint32_t kErrorHashMismatch = 9;

    DownloadFileComponent();
    void OnAdd(Entity* parent) override;

    void StartDownload(const std::string& fileName, const std::string& host, const std::string& path,
                       int32_t expectedHash);
    // The same without a hash to match: any body that arrives is kept.
    void StartDownload(const std::string& fileName, const std::string& host, const std::string& path);

protected:
    // The file is in place / the download failed with the HTTP error code (0 when refused).
    virtual void OnDownloadFinished();
    virtual void OnDownloadFailed(uint32_t code);

private:
    void OnFinish(VariantList* list);
    void OnError(VariantList* list);
    void Fail(uint32_t code);

    std::string m_fileName;
    std::string m_targetPath;
    std::string m_partPath;
    int32_t m_expectedHash = 0;
    bool m_checkHash = true;
};
