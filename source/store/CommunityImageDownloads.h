// The community hub's world pictures that the client does not have yet: a world-of-the-day button
// shows the default picture and queues a request; the game logic starts one queued download a frame
// (from the content server, into the cache folder, where later visits find the picture), and a
// finished download puts its picture on its button. The table holds at most kMaxCommunityImageRequests
// requests; a request whose download failed stays started and is not tried again in this run.
#pragma once

#include "source/session/DownloadFileComponent.h"

#include <cstddef>
#include <map>
#include <string>

class SurfaceAnim;

inline constexpr size_t kMaxCommunityImageRequests = 256;

struct CommunityImageRequest {
    // The file name exactly as the mark-up gave it.
    std::string imageFile;
    // The entity under which the button lives and the downloader is made: "CommunityHubMenu".
    std::string menuName;
    // "_button_" + the world name.
    std::string buttonName;
    bool started = false;
};

// By image file name, in byte order.
std::map<std::string, CommunityImageRequest>& CommunityImageRequests();
// Adds the request unless one for the same file exists (that one stays as it is).
void RequestCommunityImageDownload(const CommunityImageRequest& request);
// Starts the first request not started yet; the game logic's frame calls it.
void StartNextCommunityImageDownload();
// Starts the request's download under its menu entity; the flag stays clear while that is missing.
void StartCommunityImageDownload(CommunityImageRequest& request);
// Every started request whose picture now loads: applied and removed.
void OnCommunityImagesDownloaded();
void ApplyCommunityImage(const CommunityImageRequest& request, SurfaceAnim* surface);

class DownloadCommunityFileComponent : public DownloadFileComponent {
public:
    DownloadCommunityFileComponent();

protected:
    void OnDownloadFinished() override;
    // Removes the component from its entity, once its transfer's own call has returned.
    void OnDownloadFailed(uint32_t code) override;
};
