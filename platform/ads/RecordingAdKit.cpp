/*
 * Stands in for a real kit by writing each interface call down as a line of text and storing the
 * callbacks without ever firing them by itself. The Emit methods fire them on the caller's thread,
 * and the render event function answers with a buffer of the size given to SetFrame. One mutex
 * guards the call list, the callbacks and the texture records. It is released before a callback
 * runs and before Note, which takes it again.
 */
#include "platform/ads/RecordingAdKit.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace platform::ads {

namespace {

// Lets the static render event function find its kit; the kit constructed last takes the place.
std::atomic<RecordingAdKit*> g_recordingKit{nullptr};

// Building a std::string from a null pointer is undefined, so null is written as empty text:
// Initialize with two null strings and 0 reads "Initialize(,,0)".
std::string Text(const char* text) { return text ? text : ""; }

// Gives the short form with up to six significant digits: 0.5 becomes "0.5" and 2.0 becomes "2",
// where std::to_string would add trailing zeros.
std::string Number(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(value));
    return buffer;
}

}  // namespace

// Registers at construction, without waiting for Initialize as the headless kit does.
RecordingAdKit::RecordingAdKit() { g_recordingKit.store(this); }

RecordingAdKit::~RecordingAdKit()
{
    RecordingAdKit* self = this;
    // Leaves the pointer alone if a newer kit has replaced this one. An older kit is not put back.
    g_recordingKit.compare_exchange_strong(self, nullptr);
}

// Locks the mutex itself, and std::mutex is not recursive, so a caller must have let go of it
// first.
void RecordingAdKit::Note(const std::string& call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(call);
}

// Hands out a copy so that the callback can run without the lock and may call the kit again.
AdKitCallbacks RecordingAdKit::CopyCallbacks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_callbacks;
}

void RecordingAdKit::SetApplicationActive(bool active)
{
    // Booleans are written as 1 or 0, giving "SetApplicationActive(1)".
    Note("SetApplicationActive(" + std::to_string(active ? 1 : 0) + ")");
}

void RecordingAdKit::SetLogLevel(int32_t level) { Note("SetLogLevel(" + std::to_string(level) + ")"); }

// The inner block ends the lock before Note takes it again; without it the call would deadlock.
// The setters below follow the same pattern, and their lines carry only the method's name, not the
// pointers.
void RecordingAdKit::SetLogCallback(LogCallback callback, void* user)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callbacks.log = callback;
        m_callbacks.logUser = user;
    }
    Note("SetLogCallback");
}

void RecordingAdKit::AddMessageListener(MessageListener listener, void* user)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callbacks.message = listener;
        m_callbacks.messageUser = user;
    }
    Note("AddMessageListener");
}

void RecordingAdKit::SetFrameReadyCallback(ChannelTokenCallback callback, void* user)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callbacks.frameReady = callback;
        m_callbacks.frameReadyUser = user;
    }
    Note("SetFrameReadyCallback");
}

void RecordingAdKit::SetTextureInitCallback(ChannelTokenCallback callback, void* user)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callbacks.textureInit = callback;
        m_callbacks.textureInitUser = user;
    }
    Note("SetTextureInitCallback");
}

void RecordingAdKit::SetPlacementProgressCallback(ProgressCallback callback, void* user)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callbacks.placementProgress = callback;
        m_callbacks.placementProgressUser = user;
    }
    Note("SetPlacementProgressCallback");
}

void RecordingAdKit::SetTextureProgressCallback(ProgressCallback callback, void* user)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callbacks.textureProgress = callback;
        m_callbacks.textureProgressUser = user;
    }
    Note("SetTextureProgressCallback");
}

void RecordingAdKit::AddImpressionListener(ChannelTokenCallback listener, void* user)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callbacks.impression = listener;
        m_callbacks.impressionUser = user;
    }
    Note("AddImpressionListener");
}

void RecordingAdKit::SetPlaybackCompleteCallback(PlaybackCompleteCallback callback, void* user)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callbacks.playbackComplete = callback;
        m_callbacks.playbackCompleteUser = user;
    }
    Note("SetPlaybackCompleteCallback");
}

void RecordingAdKit::SetTextureDataCallback(TextureDataCallback callback, void* user)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callbacks.textureData = callback;
        m_callbacks.textureDataUser = user;
    }
    Note("SetTextureDataCallback");
}

void RecordingAdKit::Initialize(const char* packageId, const char* appKey, int32_t flags)
{
    Note("Initialize(" + Text(packageId) + "," + Text(appKey) + "," + std::to_string(flags) + ")");
}

void RecordingAdKit::SetGdprConsent(bool consent, const char* consentText)
{
    Note("SetGdprConsent(" + std::to_string(consent ? 1 : 0) + "," + Text(consentText) + ")");
}

RenderEventFunction RecordingAdKit::GetRenderEventFunction(const char* name, int32_t flags)
{
    Note("GetRenderEventFunction(" + Text(name) + "," + std::to_string(flags) + ")");
    // Null tells the game that there is no renderer; the request is recorded either way.
    return m_hasRenderer ? &RecordingAdKit::RenderEvent : nullptr;
}

void RecordingAdKit::SetUserMetric(const char* name, float value, int32_t flags)
{
    char buffer[96];
    // The value is rounded to a whole number, so ("level", 2.6, 0) reads
    // "SetUserMetric(level,3,0)". A line too long for the buffer is cut off, not overrun.
    std::snprintf(buffer, sizeof(buffer), "SetUserMetric(%s,%.0f,%d)", name ? name : "", static_cast<double>(value),
                  flags);
    Note(buffer);
}

// The id is returned but not written down. The two uint8_t arguments appear as numbers, not
// characters, since std::to_string promotes them to int.
int32_t RecordingAdKit::CreateChannel(const char* name, const char* tags, uint8_t permission, float width, float height,
                                      uint8_t shrinkToFit, int32_t flags)
{
    int32_t id = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        id = m_nextChannelId++;
    }
    Note("CreateChannel(" + Text(name) + "," + Text(tags) + "," + std::to_string(permission) + "," + Number(width) +
         "," + Number(height) + "," + std::to_string(shrinkToFit) + "," + std::to_string(flags) + ")");
    return id;
}

// Unlike the headless kit, this checks neither the channel nor the size. When updates are not
// queued it returns 0, yet the texture is still remembered and the call recorded.
int32_t RecordingAdKit::RequestTextureUpdate(int32_t channel, uint64_t nativeTexture, int32_t width, int32_t height,
                                             int32_t flags, int32_t reserved)
{
    int32_t eventId = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastRequestedTexture = nativeTexture;
        if (m_queuesUpdates) {
            eventId = m_nextEventId++;
            m_updateTextures[eventId] = nativeTexture;
        }
    }
    // The texture handle is left out of the line; LastRequestedTexture gives it.
    Note("RequestTextureUpdate(" + std::to_string(channel) + "," + std::to_string(width) + "," +
         std::to_string(height) + "," + std::to_string(flags) + "," + std::to_string(reserved) + ")");
    return eventId;
}

uint64_t RecordingAdKit::LastRequestedTexture() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastRequestedTexture;
}

void RecordingAdKit::PlayChannel(int32_t channel) { Note("PlayChannel(" + std::to_string(channel) + ")"); }

void RecordingAdKit::SetChannelPlaying(int32_t channel, bool playing)
{
    Note("SetChannelPlaying(" + std::to_string(channel) + "," + std::to_string(playing ? 1 : 0) + ")");
}

void RecordingAdKit::ReportVisibility(int32_t channel, float visibility, float viewability, float angle)
{
    Note("ReportVisibility(" + std::to_string(channel) + "," + Number(visibility) + "," + Number(viewability) + "," +
         Number(angle) + ")");
}

void RecordingAdKit::Uninitialize() { Note("Uninitialize"); }

void RecordingAdKit::Shutdown() { Note("Shutdown"); }

// Returns a copy, so the caller can walk it while other threads go on recording.
std::vector<std::string> RecordingAdKit::Calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<std::string> RecordingAdKit::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : Calls()) {
        // Searching backwards from position 0 can only match at the start of the line. The prefix
        // "PlayChannel(1" also finds "PlayChannel(12)", so close the bracket for an exact id; an
        // empty prefix finds every line.
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    }
    return found;
}

// Forgets only the recorded lines; callbacks, ids and remembered textures stay.
void RecordingAdKit::ClearCalls()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

// Passes the text on unchanged and unchecked, so malformed JSON can be sent too. The pointer holds
// only during the callback. Like the other Emit methods, it does nothing without a callback and
// records no line.
void RecordingAdKit::EmitMessage(const std::string& json)
{
    const AdKitCallbacks callbacks = CopyCallbacks();
    if (callbacks.message)
        callbacks.message(callbacks.messageUser, json.c_str());
}

// Sends only this callback. The headless kit follows it with an info message, which here takes a
// separate EmitMessage.
void RecordingAdKit::EmitTextureInit(int32_t channel, int32_t token)
{
    const AdKitCallbacks callbacks = CopyCallbacks();
    if (callbacks.textureInit)
        callbacks.textureInit(callbacks.textureInitUser, channel, token);
}

void RecordingAdKit::EmitFrameReady(int32_t channel, int32_t token)
{
    const AdKitCallbacks callbacks = CopyCallbacks();
    if (callbacks.frameReady)
        callbacks.frameReady(callbacks.frameReadyUser, channel, token);
}

void RecordingAdKit::EmitImpression(int32_t channel, int32_t token)
{
    const AdKitCallbacks callbacks = CopyCallbacks();
    if (callbacks.impression)
        callbacks.impression(callbacks.impressionUser, channel, token);
}

void RecordingAdKit::EmitPlaybackComplete(int32_t channel)
{
    const AdKitCallbacks callbacks = CopyCallbacks();
    if (callbacks.playbackComplete)
        callbacks.playbackComplete(callbacks.playbackCompleteUser, channel);
}

// Applies to every render event performed from now on, including updates already requested. The
// byte count is independent of the size, so a frame whose bytes do not fit its width and height
// can be served.
void RecordingAdKit::SetFrame(int32_t width, int32_t height, int32_t byteCount)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frameWidth = width;
    m_frameHeight = height;
    m_frameBytes = byteCount;
}

// Copies all it needs under the lock, then records and calls back without it. Updates are not used
// up, so the same event id can be performed again.
void RecordingAdKit::RenderEvent(int32_t eventId)
{
    RecordingAdKit* kit = g_recordingKit.load();
    if (!kit)
        return;
    AdKitCallbacks callbacks;
    uint64_t texture = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytes = 0;
    {
        std::lock_guard<std::mutex> lock(kit->m_mutex);
        callbacks = kit->m_callbacks;
        // Looking before indexing keeps an unknown id from adding an entry to the map. Such an id
        // is still served, with texture 0.
        texture = kit->m_updateTextures.count(eventId) ? kit->m_updateTextures[eventId] : 0;
        width = kit->m_frameWidth;
        height = kit->m_frameHeight;
        bytes = kit->m_frameBytes;
    }
    kit->Note("RenderEvent(" + std::to_string(eventId) + ")");
    // Counted and recorded even when no texture callback is set.
    ++kit->m_performed;
    if (!callbacks.textureData)
        return;
    // The frame's bytes, exactly as many as announced, so a reader past them is caught.
    std::vector<uint8_t> pixels(static_cast<size_t>(std::max(bytes, 0)), static_cast<uint8_t>(eventId * 40));
    callbacks.textureData(callbacks.textureDataUser, texture, width, height, pixels.data(), bytes);
}

}  // namespace platform::ads
