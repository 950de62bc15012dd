// The community hub's world pictures that the client does not have yet: a world-of-the-day button
// shows the default picture and queues a request; the game logic starts one queued download a frame
// (from the content server, into the cache folder, where later visits find the picture), and a
// finished download puts its picture on its button. The table holds at most kMaxCommunityImageRequests
// requests. A download that fails, or whose file does not load, is queued again up to
// kMaxCommunityImageAttempts tries in all, then its request leaves the table (with a log line), so
// failures never keep a place in it; a download cut off by closing the hub is queued again for the
// hub's next opening. Each downloader entity goes once its download has ended.
#pragma once

#include "source/session/DownloadFileComponent.h"

#include <cstddef>
#include <map>
#include <string>

class SurfaceAnim;

inline constexpr size_t kMaxCommunityImageRequests = 256;
inline constexpr int32_t kMaxCommunityImageAttempts = 3;

struct CommunityImageRequest {
    // The file name exactly as the mark-up gave it.
    std::string imageFile;
    // The entity under which the button lives and the downloader is made: "CommunityHubMenu".
    std::string menuName;
    // "_button_" + the world name.
    std::string buttonName;
    bool started = false;
    // Downloads of this file that failed or gave no picture.
    int32_t failures = 0;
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
// The download of `imageFile` failed or gave no picture: queued again, or given up after its last try.
void OnCommunityImageDownloadFailed(const std::string& imageFile);
void ApplyCommunityImage(const CommunityImageRequest& request, SurfaceAnim* surface);

class DownloadCommunityFileComponent : public DownloadFileComponent {
public:
    explicit DownloadCommunityFileComponent(const std::string& imageFile);
    // A download that had not ended (its hub closed) is queued again.
    void OnRemove() override;

protected:
    void OnDownloadFinished() override;
    void OnDownloadFailed(uint32_t code) override;

private:
    // Deletes the downloader entity, once its transfer's own call has returned.
    void EndDownload();

    std::string m_imageFile;
    bool m_ended = false;
};
