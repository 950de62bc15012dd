/*
 * Plays ad channels from one worker thread that wakes at a fixed step, looks at every channel
 * under the mutex and then makes the callbacks with the mutex released. The game's calls only
 * change state under that same mutex, and the thread acts on it at its next step. Pixels take a
 * second path: RequestTextureUpdate queues an update and returns an event id, and the render event
 * function later draws and delivers it on whichever thread calls it. Contents start only once
 * Initialize has run, consent is given, the application is active and a channel is playing.
 */
#include "platform/ads/HeadlessAdKit.h"

#include "platform/ads/AdPictures.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform::ads {

namespace {

// The render event function is a plain pointer that receives nothing but an event id, so it finds
// its kit here. The kit initialized last takes the place.
std::atomic<HeadlessAdKit*> g_renderingKit{nullptr};

// The steady clock does not jump when the wall clock is set; only differences between these values
// have meaning.
int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The "texture"/"info" message of a content: its "data" is a JSON text of its own.
std::string InfoMessage(int32_t channel, int32_t token, int32_t width, int32_t height)
{
    // The quotes carry a backslash because this text becomes a string value inside the outer JSON,
    // as in "data":"{\"id\":1,\"token\":7...}". A reader has to parse twice.
    const std::string data = "{\\\"id\\\":" + std::to_string(channel) + ",\\\"token\\\":" + std::to_string(token) +
                             ",\\\"width\\\":" + std::to_string(width) + ",\\\"height\\\":" + std::to_string(height) +
                             ",\\\"shouldSwitchRB\\\":false,\\\"visibleNormWidth\\\":1.0}";
    return R"({"type":"texture","subtype":"info","data":")" + data + "\"}";
}

}  // namespace

HeadlessAdKit::HeadlessAdKit(int64_t stepMs) : m_stepMs(stepMs) {}

// A std::thread that is still joinable when destroyed ends the program, so the worker is joined
// first. After an earlier Uninitialize this does nothing.
HeadlessAdKit::~HeadlessAdKit() { Uninitialize(); }

// While inactive, steps do nothing but the clock runs on: a content whose time ran out meanwhile
// completes at the first step after reactivation.
void HeadlessAdKit::SetApplicationActive(bool active)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_active = active;
}

void HeadlessAdKit::SetLogLevel(int32_t) {}

// Here and in the setters below, callback and user data change under one lock, so a step never
// copies a callback paired with another's data. Setting null turns the callback off.
void HeadlessAdKit::SetLogCallback(LogCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks.log = callback;
    m_callbacks.logUser = user;
}

void HeadlessAdKit::AddMessageListener(MessageListener listener, void* user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks.message = listener;
    m_callbacks.messageUser = user;
}

void HeadlessAdKit::SetFrameReadyCallback(ChannelTokenCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks.frameReady = callback;
    m_callbacks.frameReadyUser = user;
}

void HeadlessAdKit::SetTextureInitCallback(ChannelTokenCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks.textureInit = callback;
    m_callbacks.textureInitUser = user;
}

void HeadlessAdKit::SetPlacementProgressCallback(ProgressCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks.placementProgress = callback;
    m_callbacks.placementProgressUser = user;
}

void HeadlessAdKit::SetTextureProgressCallback(ProgressCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks.textureProgress = callback;
    m_callbacks.textureProgressUser = user;
}

void HeadlessAdKit::AddImpressionListener(ChannelTokenCallback listener, void* user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks.impression = listener;
    m_callbacks.impressionUser = user;
}

void HeadlessAdKit::SetPlaybackCompleteCallback(PlaybackCompleteCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks.playbackComplete = callback;
    m_callbacks.playbackCompleteUser = user;
}

void HeadlessAdKit::SetTextureDataCallback(TextureDataCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks.textureData = callback;
    m_callbacks.textureDataUser = user;
}

// A repeated call while running is ignored. The new thread blocks on the mutex until this method
// returns, so it sees the finished state.
void HeadlessAdKit::Initialize(const char*, const char*, int32_t)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running)
        return;
    m_running = true;
    m_stopping = false;
    g_renderingKit.store(this);
    m_thread = std::thread([this] { Run(); });
}

void HeadlessAdKit::SetGdprConsent(bool consent, const char*)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Starts out false, and until it is true steps start no content and make no callbacks.
    m_consent = consent;
}

RenderEventFunction HeadlessAdKit::GetRenderEventFunction(const char*, int32_t) { return &HeadlessAdKit::RenderEvent; }

void HeadlessAdKit::SetUserMetric(const char*, float, int32_t) {}

// Ids count up from 1. The channel stays idle until it is set playing, and a height of zero or
// less is treated as a square shape.
int32_t HeadlessAdKit::CreateChannel(const char* name, const char*, uint8_t, float width, float height, uint8_t,
                                     int32_t)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int32_t id = m_nextChannelId++;
    Channel& channel = m_channels[id];
    channel.name = name ? name : "";
    channel.aspect = height > 0.0f ? width / height : 1.0f;
    return id;
}

int32_t HeadlessAdKit::RequestTextureUpdate(int32_t channel, uint64_t nativeTexture, int32_t width, int32_t height,
                                            int32_t, int32_t)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_channels.find(channel);
    // Token 0 means that no content has started yet, so there is nothing to draw. Event ids start
    // at 1, which leaves 0 free to mean that nothing was queued.
    if (found == m_channels.end() || found->second.token == 0 || width <= 0 || height <= 0)
        return 0;
    const int32_t eventId = m_nextEventId++;
    m_updates[eventId] = {channel, nativeTexture, width, height};
    return eventId;
}

void HeadlessAdKit::PlayChannel(int32_t channel) { SetChannelPlaying(channel, true); }

// Stopping keeps the content and its start time, so time spent stopped still counts towards the
// content's length. Unknown ids are ignored.
void HeadlessAdKit::SetChannelPlaying(int32_t channel, bool playing)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const auto found = m_channels.find(channel); found != m_channels.end())
        found->second.playing = playing;
    m_wake.notify_one();
}

// Only counts reports with both values above zero; Step turns the count into impressions.
void HeadlessAdKit::ReportVisibility(int32_t channel, float visibility, float viewability, float)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_channels.find(channel);
    if (found != m_channels.end() && visibility > 0.0f && viewability > 0.0f)
        ++found->second.seenReports;
}

// Must not be called from a callback made by the kit's thread, as a thread cannot join itself.
// Channels and callbacks survive for a later Initialize, but queued updates are dropped, so their
// event ids then do nothing.
void HeadlessAdKit::Uninitialize()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running)
            return;
        m_stopping = true;
        m_wake.notify_one();
    }
    // Joined without the mutex, because the worker needs it to leave its wait and to finish a
    // step. Callbacks already collected are still made before this returns.
    m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
    m_updates.clear();
    HeadlessAdKit* self = this;
    // Clears the pointer only if it still names this kit, so another kit initialized later stays
    // reachable.
    g_renderingKit.compare_exchange_strong(self, nullptr);
}

void HeadlessAdKit::Shutdown() {}

bool HeadlessAdKit::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Turns false as soon as stopping begins, before the thread has been joined.
    return m_running && !m_stopping;
}

void HeadlessAdKit::RenderEvent(int32_t eventId)
{
    if (HeadlessAdKit* kit = g_renderingKit.load())
        kit->PerformUpdate(eventId);
}

void HeadlessAdKit::PerformUpdate(int32_t eventId)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto found = m_updates.find(eventId);
    if (found == m_updates.end())
        return;
    const QueuedUpdate update = found->second;
    // Taken off the queue before anything else, so an event id delivers at most once, even when no
    // callback is set.
    m_updates.erase(found);
    const auto channel = m_channels.find(update.channel);
    if (channel == m_channels.end())
        return;
    const std::string name = channel->second.name;
    const int32_t token = channel->second.token;
    // Token and frame are read now, not when the update was requested, so the picture shown is the
    // current one.
    const int32_t frame = channel->second.frame;
    const TextureDataCallback callback = m_callbacks.textureData;
    void* user = m_callbacks.textureDataUser;
    // Drawing and the callback run unlocked, so the callback may call back into the kit. The
    // pixels live only until it returns.
    lock.unlock();
    if (!callback)
        return;
    const std::vector<uint8_t> pixels = DrawAdFrame(name, token, frame, update.width, update.height);
    callback(user, update.nativeTexture, update.width, update.height, pixels.data(),
             static_cast<int32_t>(pixels.size()));
}

void HeadlessAdKit::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        Step(NowMs(), lock);
        // The wait releases the mutex. The predicate is tested first, so a stop requested during a
        // step's callbacks is noticed without waiting.
        m_wake.wait_for(lock, std::chrono::milliseconds(m_stepMs), [this] { return m_stopping; });
    }
}

// Expects the lock held and returns with it held. Due callbacks are gathered as closures and run
// after the loop, because a callback that creates a channel would otherwise deadlock on the mutex.
void HeadlessAdKit::Step(int64_t nowMs, std::unique_lock<std::mutex>& lock)
{
    if (!m_active || !m_consent)
        return;
    const AdKitCallbacks callbacks = m_callbacks;
    std::vector<std::function<void()>> due;
    for (auto& [id, channel] : m_channels) {
        if (!channel.playing)
            continue;
        const int32_t channelId = id;
        // A content started at 1000 ends at the first step from 21000 on. Clearing the token lets
        // the block below start the next one in the same step, so completion is reported before
        // the new texture.
        if (channel.token != 0 && nowMs - channel.contentStartMs >= kContentLengthMs) {
            if (callbacks.playbackComplete)
                due.push_back([callbacks, channelId] { callbacks.playbackComplete(callbacks.playbackCompleteUser, channelId); });
            channel.token = 0;
        }
        if (channel.token == 0) {
            // Tokens are shared by all channels, so no two contents of this kit have the same one.
            channel.token = m_nextToken++;
            channel.frame = 0;
            channel.contentStartMs = nowMs;
            channel.nextFrameMs = nowMs + kFrameIntervalMs;
            AdContentSize(channel.aspect, &channel.width, &channel.height);
            const int32_t token = channel.token;
            const std::string info = InfoMessage(channelId, token, channel.width, channel.height);
            due.push_back([callbacks, channelId, token, info] {
                if (callbacks.textureInit)
                    callbacks.textureInit(callbacks.textureInitUser, channelId, token);
                if (callbacks.message)
                    callbacks.message(callbacks.messageUser, info.c_str());
            });
            // Frames and impressions wait for a later step, after the content has been announced.
            continue;
        }
        if (nowMs >= channel.nextFrameMs) {
            ++channel.frame;
            // Counted from now rather than from the missed time, so a late step yields one frame
            // and not a burst: due at 1200 but seen at 1210, the next is due at 1410.
            channel.nextFrameMs = nowMs + kFrameIntervalMs;
            const int32_t token = channel.token;
            if (callbacks.frameReady)
                due.push_back([callbacks, channelId, token] { callbacks.frameReady(callbacks.frameReadyUser, channelId, token); });
        }
        if (channel.seenReports >= kReportsPerImpression) {
            // Subtracting keeps the surplus: 7 reports give one impression and leave 2, which
            // carry over even into the next content.
            channel.seenReports -= kReportsPerImpression;
            const int32_t token = channel.token;
            if (callbacks.impression)
                due.push_back([callbacks, channelId, token] { callbacks.impression(callbacks.impressionUser, channelId, token); });
        }
    }
    if (due.empty())
        return;
    lock.unlock();
    for (const std::function<void()>& event : due)
        event();
    lock.lock();
}

}  // namespace platform::ads
