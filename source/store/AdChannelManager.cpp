// The in-world ad channels and the ad kit; see AdChannelManager.h.
#include "source/store/AdChannelManager.h"

#include "engine/core/Log.h"
#include "engine/core/VariantDB.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/util/RandomUtils.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/session/KeyValueGetters.h"
#include "world/WorldClock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Shows ad pictures in the world by tying a fixed table of nine placements, each with a surface
// made on first use, to channels of the ad kit. Kit callbacks for sizes, tokens and ready frames
// just leave notes on a channel or its slot. UpdateTextures acts on those notes: it resizes the
// texture, asks the kit for a frame and runs the render event. Pixels arrive through
// OnKitTextureData, which finds its channel by the placement UpdateTextures noted. Init fills the
// table, so a channel asked for earlier is null, and without consent the channels keep their
// placeholders.
constexpr int32_t kFirstPlacement = 1;
constexpr int32_t kLastPlacement = 9;
constexpr int32_t kChannelTypeForPlacements = 2;
constexpr uint8_t kPermissionBase = 0x40;
// Indexed by the channel type and combined with kPermissionBase in CreateChannel, so a new type
// needs its entry at the matching position.
constexpr uint8_t kPermissionByType[] = {0x22, 0x04, 0x02, 0x06};
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerYear = 31536000;
// Kit messages are small objects; anything nested deeper is not one.
constexpr int kKitMessageMaxDepth = 2;

// Maps a surface shape to the placement ids that suit it: `low` up to but not including `high`,
// from which GetChannelForAspect draws one at random.
struct AspectBand {
    float ratio;
    int32_t low;
    int32_t high;  // exclusive
};

// In this order: a ratio exactly between two bands keeps the one listed first.
constexpr AspectBand kAspectBands[] = {
    {16.0f / 9.0f, 1, 4},
    {4.0f / 3.0f, 4, 7},
    {1.5f, 4, 7},
    {7.0f, 7, 10},
};

// The manager the kit's callbacks reach: set while the kit runs, read on the kit's threads.
std::atomic<AdChannelManager*> g_kitManager{nullptr};

void IgnoreKitLog(void*, int32_t, const char*) {}
void IgnoreKitProgress(void*, int32_t, float) {}

void KitMessage(void*, const char* json)
{
    // The acquire load pairs with the release store in Init, so a kit thread that sees the manager
    // also sees its filled table. After Shutdown the pointer is null and the message is dropped.
    if (AdChannelManager* manager = g_kitManager.load(std::memory_order_acquire))
        manager->OnKitMessage(json);
}

void KitFrameReady(void*, int32_t channel, int32_t token)
{
    if (AdChannelManager* manager = g_kitManager.load(std::memory_order_acquire))
        manager->OnKitFrameReady(channel, token);
}

void KitTextureInit(void*, int32_t channel, int32_t token)
{
    if (AdChannelManager* manager = g_kitManager.load(std::memory_order_acquire))
        manager->OnKitTextureInit(channel, token);
}

void KitImpression(void*, int32_t channel, int32_t token)
{
    if (AdChannelManager* manager = g_kitManager.load(std::memory_order_acquire))
        manager->OnKitImpression(channel, token);
}

void KitPlaybackComplete(void*, int32_t channel)
{
    if (AdChannelManager* manager = g_kitManager.load(std::memory_order_acquire))
        manager->OnKitPlaybackComplete(channel);
}

void KitTextureData(void*, uint64_t texture, int32_t width, int32_t height, const uint8_t* pixels, int32_t byteCount)
{
    if (AdChannelManager* manager = g_kitManager.load(std::memory_order_acquire))
        manager->OnKitTextureData(texture, width, height, pixels, byteCount);
}

platform::ads::IAdKit& Kit() { return platform::ads::GetAdKit(); }

// Gives a null value for text that is malformed, too deep or not an object, so callers need a
// single is_object check. For example {"a":{"b":1}} passes, while {"a":{"b":{"c":1}}} is refused
// because c lies at depth 3.
nlohmann::json ParseKitJson(const std::string& text)
{
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                    nlohmann::json&) {
        // The flag is sticky: returning false discards just the part being parsed, so the flag is
        // what refuses the whole text afterwards.
        tooDeep = tooDeep || depth > kKitMessageMaxDepth;
        return !tooDeep;
    };
    // The last argument turns exceptions off; a syntax error gives a discarded value, which is not
    // an object either.
    nlohmann::json value = nlohmann::json::parse(text, depthCheck, false);
    return tooDeep || !value.is_object() ? nlohmann::json() : value;
}

std::string KitText(const nlohmann::json& object, const char* name)
{
    const auto member = object.find(name);
    // The type is checked before the read because get throws on a mismatch. A missing member and
    // one of another type both read as empty text.
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

// A number member as a 32-bit integer: missing, non-numeric or out of range reads as 0. Noted by its
// name (OutsideNumberReads.h).
int32_t KitInt(const nlohmann::json& object, const char* name, const NumberSource& where = {})
{
    NoteOutsideNumberRead(where.WithKey(name));
    const auto member = object.find(name);
    if (member == object.end() || !member->is_number())
        return 0;
    // Read as a double first, since converting an out-of-range floating value to an integer is
    // undefined. 3.9 becomes 3, and the bound is exclusive, so 2147483647 itself reads as 0.
    const double value = member->get<double>();
    return std::isfinite(value) && std::fabs(value) < 2147483647.0 ? static_cast<int32_t>(value) : 0;
}

// A number member as a float: missing, non-numeric or beyond the float's range reads as 0.
float KitFloat(const nlohmann::json& object, const char* name, const NumberSource& where = {})
{
    NoteOutsideNumberRead(where.WithKey(name));
    const auto member = object.find(name);
    if (member == object.end() || !member->is_number())
        return 0.0f;
    const double value = member->get<double>();
    // A double such as 1e39 is finite but above the largest float, about 3.4e38, so it reads as 0
    // here and never reaches the cast.
    const bool held = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
    return held ? static_cast<float>(value) : 0.0f;
}

bool KitBool(const nlohmann::json& object, const char* name)
{
    const auto member = object.find(name);
    return member != object.end() && member->is_boolean() && member->get<bool>();
}

bool ConsentFromApp()
{
    App* app = GetExistingApp();
    // Without an app the state counts as unset. Unset reads as consent, as does every state other
    // than the two refused below.
    const uint32_t state = app ? app->GetConsentState() : App::kConsentUnset;
    return state != App::kConsentDeclined && state != App::kConsentChildUS;
}

std::string ReadDeploymentSetting(const char* name, const char* fallback)
{
    App* app = GetExistingApp();
    Variant* setting = app ? app->GetShared()->GetVarIfExists(name) : nullptr;
    // A setting stored with another type than text is treated like a missing one and gives the
    // fallback.
    return setting && setting->GetType() == kVariantString ? setting->GetString() : std::string(fallback);
}

// Upper-case digits fail as well. The answer decides whether Init logs a line; the key is handed
// to the kit either way.
bool IsWellFormedAppKey(const std::string& key)
{
    if (key.size() != 24)
        return false;
    return std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The placements' names and placeholder pictures.
std::string PlacementName(int32_t placementId)
{
    // The prefix follows the id's group of three: 1 gives "11:7_1_noVideo", 5 gives "11:7_FG_5"
    // and 8 gives "7:1_8". The kit receives this text as the channel's name, so a changed prefix
    // changes what is asked for.
    const char* prefix = placementId <= 3 ? "11:7_" : placementId <= 6 ? "11:7_FG_" : "7:1_";
    const bool stillOnly = placementId == 1 || placementId == 4;
    return prefix + std::to_string(placementId) + (stillOnly ? "_noVideo" : "");
}

std::string PlacementPlaceholder(int32_t placementId)
{
    // Neighbouring ids alternate between two pictures: 3 takes the first 16x9 picture and 8 the
    // second 8x1 picture.
    const bool odd = placementId % 2 == 1;
    if (placementId <= 6)
        return odd ? "interface/large/az_16x9_adv1.hxtex" : "interface/large/az_16x9_adv2.hxtex";
    return odd ? "interface/large/az_8x1_adv1.hxtex" : "interface/large/az_8x1_adv2.hxtex";
}

}  // namespace

// Asks for the emulated platform, not the one the program was built for. Many of the manager's
// methods test it first and do nothing elsewhere, without touching the kit.
bool IsWindowsPlatform() { return GetEmulatedPlatformID() == 0; }

AdChannelManager* GetAdChannels()
{
    App* app = GetExistingApp();
    return app ? app->GetAdChannelManager() : nullptr;
}

AdChannelManager::~AdChannelManager() { Shutdown(); }

void AdChannelManager::Init()
{
    // A repeated call while initialised changes nothing, which keeps the slots and the channels
    // already handed out alive. Shutdown resets the flag, so Init can run again after it.
    if (!IsWindowsPlatform() || m_initialised)
        return;
    // The table exists before the kit starts, so its callbacks never meet it half made.
    for (int32_t id = kFirstPlacement; id <= kLastPlacement; ++id)
        m_table[id] = std::make_unique<Slot>();
    m_initialised = true;
    g_kitManager.store(this, std::memory_order_release);
    platform::ads::IAdKit& kit = Kit();
    kit.SetApplicationActive(true);
    m_kitActive = true;
    kit.SetLogLevel(0);
    kit.SetLogCallback(&IgnoreKitLog, nullptr);
    kit.AddMessageListener(&KitMessage, nullptr);
    kit.SetFrameReadyCallback(&KitFrameReady, nullptr);
    kit.SetTextureInitCallback(&KitTextureInit, nullptr);
    kit.SetPlacementProgressCallback(&IgnoreKitProgress, nullptr);
    kit.SetTextureProgressCallback(&IgnoreKitProgress, nullptr);
    kit.AddImpressionListener(&KitImpression, nullptr);
    kit.SetPlaybackCompleteCallback(&KitPlaybackComplete, nullptr);
    kit.SetTextureDataCallback(&KitTextureData, nullptr);
    const std::string packageId = ReadDeploymentSetting(kPackageIdSetting, kDefaultPackageId);
    const std::string appKey = ReadDeploymentSetting(kAppKeySetting, "");
    if (!IsWellFormedAppKey(appKey))
        LogMessage("The ad kit's application key is not set (24 lowercase hexadecimal digits); the kit starts without it");
    kit.Initialize(packageId.c_str(), appKey.c_str(), 0);
    // The stored answer is what the later methods and kit callbacks test, so they follow the
    // consent read here instead of asking the app each time.
    m_consent = ConsentFromApp();
    kit.SetGdprConsent(m_consent, m_consent ? "ConsentGiven" : "");
    m_renderEvent = kit.GetRenderEventFunction("", 0);
    // The date of birth is a personal value: it goes to the kit only with the player's consent.
    if (!m_consent)
        return;
    App* app = GetExistingApp();
    const int64_t age = app ? app->GetPlayerAge() : 0;
    const int64_t now = GetWorldWallClockSeconds();
    // Approximates the birth date with one leap day per four years. An age of 30 gives 30 / 4 = 7
    // leap days, so the result is now - 7 * 86400 - 30 * 31536000, or 946684800 seconds ago.
    const int64_t dob = now - (age / 4) * kSecondsPerDay - age * kSecondsPerYear;
    kit.SetUserMetric("dob", static_cast<float>(dob), 0);
}

void AdChannelManager::Shutdown()
{
    if (!IsWindowsPlatform())
        return;
    // Held to the end, so CreateChannel and UpdateTextures, which take the same lock, cannot be
    // working on a slot while the table is cleared.
    std::lock_guard<std::mutex> lock(m_mutex);
    platform::ads::IAdKit& kit = Kit();
    kit.SetApplicationActive(false);
    m_kitActive = false;
    // The kit is stopped before the table is cleared, since its callbacks look into the slots.
    kit.Uninitialize();
    kit.Shutdown();
    // The exchange needs a variable to compare with and overwrites it on a mismatch, hence the
    // local copy. The global is emptied just when it still names this manager, so one set by
    // another manager stays.
    AdChannelManager* self = this;
    g_kitManager.compare_exchange_strong(self, nullptr);
    // Destroys the slots and the surfaces they own; channel pointers obtained earlier must not be
    // used after this.
    m_table.clear();
    m_initialised = false;
    m_renderEvent = nullptr;
}

AdChannelManager::Slot* AdChannelManager::FindSlot(int32_t placementId) const
{
    const auto found = m_table.find(placementId);
    return found == m_table.end() ? nullptr : found->second.get();
}

// The table is keyed by placement id, while the kit speaks of its own channel ids, so this walks
// the slots and compares. Slots whose channel is not made yet are skipped, and null means no
// channel has that id.
AdChannelManager::Slot* AdChannelManager::FindSlotByKitId(int32_t kitChannelId) const
{
    for (const auto& [id, slot] : m_table) {
        SurfaceAnzuChannel* channel = slot->channel.load(std::memory_order_acquire);
        if (channel && channel->m_channelId == kitChannelId)
            return slot.get();
    }
    return nullptr;
}

SurfaceAnzuChannel* AdChannelManager::FindChannelByKitId(int32_t kitChannelId) const
{
    Slot* slot = FindSlotByKitId(kitChannelId);
    return slot ? slot->channel.load(std::memory_order_acquire) : nullptr;
}

SurfaceAnzuChannel* AdChannelManager::GetChannel(int32_t placementId)
{
    if (!IsWindowsPlatform())
        return nullptr;
    Slot* slot = FindSlot(placementId);
    if (!slot)
        return nullptr;
    // The usual path once a placement has been used. The slot keeps its channel until Shutdown, so
    // repeated calls return the same pointer.
    if (SurfaceAnzuChannel* channel = slot->channel.load(std::memory_order_acquire))
        return channel;
    // Placements 1 to 6 start with the wide shape and 7 to 9 with the banner shape.
    // ApplyPendingTexture replaces the ratio when the kit names a size that needs a new texture.
    const float aspect = placementId <= 6 ? 1.6f : 6.4f;
    return CreateChannel(PlacementName(placementId), "", kChannelTypeForPlacements, aspect, 0,
                         PlacementPlaceholder(placementId), placementId);
}

SurfaceAnzuChannel* AdChannelManager::GetChannelForAspect(float aspect)
{
    // Starts from the first band, and the strict comparison keeps the earlier one on a tie. An
    // aspect of 1.6 is 0.18 from 16:9, 0.27 from 4:3 and 0.1 from 1.5, so it draws from placements
    // 4 to 6. A NaN never compares nearer and stays with the first band.
    const AspectBand* best = &kAspectBands[0];
    for (const AspectBand& band : kAspectBands) {
        if (std::fabs(aspect - band.ratio) < std::fabs(aspect - best->ratio))
            best = &band;
    }
    return GetChannel(RandomRangeInt(best->low, best->high));
}

SurfaceAnzuChannel* AdChannelManager::CreateChannel(const std::string& name, const std::string& tags, int32_t type,
                                                    float aspect, uint8_t shrinkToFit, const std::string& placeholder,
                                                    int32_t placementId)
{
    const bool knownType = type >= 0 && type < static_cast<int32_t>(std::size(kPermissionByType));
    // Type 2 gives 0x40 | 0x02 = 0x42. A type outside the table adds nothing and leaves 0x40, so
    // the index never runs past the array.
    const uint8_t permission = kPermissionBase | (knownType ? kPermissionByType[type] : 0);
    const int32_t kitId = Kit().CreateChannel(name.c_str(), tags.c_str(), permission, aspect, 1.0f, shrinkToFit, 0);
    std::lock_guard<std::mutex> lock(m_mutex);
    Slot* slot = FindSlot(placementId);
    if (!slot)
        return nullptr;
    // Looked at again under the lock, because the slot may have been filled since GetChannel found
    // it empty. Replacing the channel would destroy a surface others already point to.
    if (SurfaceAnzuChannel* existing = slot->channel.load(std::memory_order_acquire))
        return existing;
    slot->owned = std::make_unique<SurfaceAnzuChannel>(aspect);
    SurfaceAnzuChannel& channel = *slot->owned;
    channel.m_channelId = kitId;
    channel.m_placementId = placementId;
    channel.m_placeholderName = placeholder;
    channel.m_name = name;
    LoadPlaceholder(channel);
    // Published last, with release order: a kit thread that finds the channel through the slot
    // also sees its id, name and placeholder set. `owned` keeps the surface alive, and this atomic
    // pointer is what readers use.
    slot->channel.store(&channel, std::memory_order_release);
    return &channel;
}

void AdChannelManager::LoadPlaceholder(SurfaceAnzuChannel& channel)
{
    App* app = GetExistingApp();
    const std::string path = app ? app->ResolveFilePath(channel.m_placeholderName) : std::string();
    // A picture that cannot be read is logged by the surface and draws nothing, as a missing one.
    if (!path.empty())
        (void)channel.LoadFile(path, false);
    // Undoes what a kit frame left behind, so the placeholder is treated as an ordinary picture
    // with its whole width visible.
    channel.m_bShowingKitImage = 0;
    channel.m_visibleNormWidth = 1.0f;
}

void AdChannelManager::SetActive(bool active)
{
    if (!IsWindowsPlatform())
        return;
    Kit().SetApplicationActive(active);
    // While false, UpdateTextures asks for no frames and OnKitFrameReady ignores announcements.
    // Size, token and impression callbacks do not test it and go on.
    m_kitActive = active;
}

void AdChannelManager::SetChannelPlaying(int32_t kitChannelId, bool playing)
{
    // The id is the kit's channel id, not a placement id; it goes to the kit without a look into
    // the table.
    if (IsWindowsPlatform() && m_consent)
        Kit().SetChannelPlaying(kitChannelId, playing);
}

void AdChannelManager::PauseAllChannels()
{
    if (!IsWindowsPlatform() || !m_consent)
        return;
    for (const auto& [id, slot] : m_table) {
        if (SurfaceAnzuChannel* channel = slot->channel.load(std::memory_order_acquire))
            Kit().SetChannelPlaying(channel->m_channelId, false);
    }
}

void AdChannelManager::ReportVisibility(int32_t kitChannelId, float visibility, float viewability)
{
    if (!IsWindowsPlatform() || !m_consent)
        return;
    SurfaceAnzuChannel* channel = FindChannelByKitId(kitChannelId);
    if (!channel)
        return;
    const int32_t angle = 0;
    // Stored on the channel even when a value is 0, whereas the kit is told only when both are
    // positive.
    channel->StoreAdValues(&visibility, &viewability, &angle);
    if (visibility > 0.0f && viewability > 0.0f)
        Kit().ReportVisibility(kitChannelId, visibility, viewability, 0.0f);
}

int32_t AdChannelManager::TakeEventCount()
{
    if (!IsWindowsPlatform() || !m_consent)
        return 0;
    // Reads and resets in one atomic step, so an impression counted on a kit thread meanwhile
    // falls into this count or the next and is not lost.
    return m_impressions.exchange(0);
}

bool AdChannelManager::ApplyPendingTexture(Slot& slot, SurfaceAnzuChannel& channel)
{
    PendingTexture pending;
    {
        // Kit messages write `pending` under the channel's lock, so it is copied and emptied here
        // in one go. The lock is released before the picture is loaded or the texture remade, and
        // a note arriving during that work waits for the next pass.
        std::lock_guard<std::mutex> lock(channel.m_mutex);
        pending = slot.pending;
        slot.pending = {};
    }
    // Done before the resize: when both are pending, the kit's size and visible width must have
    // the last word over the placeholder's.
    if (pending.placeholder)
        LoadPlaceholder(channel);
    if (!pending.resize)
        return false;
    channel.m_visibleNormWidth = pending.visibleWidth;
    // A texture that already has the right size and channel order is kept. A change of the order
    // alone still makes a new one.
    if (pending.width != channel.GetTextureWidth() || pending.height != channel.GetTextureHeight() ||
        pending.swap != channel.m_swapRB) {
        channel.m_swapRB = pending.swap;
        channel.InitBlankSurface(pending.width, pending.height);
        // The division relies on HandleTextureInfo, which accepts positive sizes only. A 1024 by
        // 512 texture gives 2.0.
        channel.m_aspectRatio = static_cast<float>(pending.width) / static_cast<float>(pending.height);
    }
    std::lock_guard<std::mutex> lock(channel.m_mutex);
    channel.m_bSizeKnown = 1;
    return true;
}

void AdChannelManager::UpdateTextures()
{
    if (!IsWindowsPlatform() || !m_kitActive || !m_consent)
        return;
    // Lock order is the manager's first, then a channel's. Code that already holds a channel's
    // lock must not take this one, or the two could wait on each other.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [id, slot] : m_table) {
        SurfaceAnzuChannel* channel = slot->channel.load(std::memory_order_acquire);
        if (!channel)
            continue;
        // Playback is started only after the texture has been given the size the kit announced,
        // and again for each later size note.
        if (ApplyPendingTexture(*slot, *channel))
            Kit().PlayChannel(channel->m_channelId);
        {
            std::lock_guard<std::mutex> channelLock(channel->m_mutex);
            // A frame announced before the size is known keeps its flag, so it is requested in the
            // first pass after the size arrives.
            if (!channel->m_bSizeKnown || !channel->m_bFrameReady)
                continue;
            // Cleared before the request, so a frame the kit announces during the request sets the
            // flag again and is fetched in the next pass.
            channel->m_bFrameReady = 0;
        }
        // The texture the kit is handed is the channel's own at this moment, never one kept from
        // before a device reset made it anew.
        const int32_t eventId = Kit().RequestTextureUpdate(channel->m_channelId, channel->GetTextureHandle().idx,
                                                           channel->GetWidth(), channel->GetHeight(), 0, 0);
        // No event means nothing to draw, and the channel keeps its present picture. The ready
        // flag is already spent, so the next request waits for another announcement.
        if (eventId == 0)
            continue;
        // Set before the render event because OnKitTextureData is given no channel id and finds
        // the target through this value.
        m_currentPlacement = id;
        // Also set before the event: if the frame cannot be written, LoadPlaceholder sets it back
        // to 0, and a later assignment would undo that.
        channel->m_bShowingKitImage = 1;
        if (m_renderEvent)
            m_renderEvent(eventId);
    }
}

void AdChannelManager::OnKitMessage(const char* json)
{
    if (!IsWindowsPlatform() || !m_consent || !json)
        return;
    const nlohmann::json message = ParseKitJson(json);
    if (!message.is_object())
        return;
    const std::string type = KitText(message, "type");
    const std::string subtype = KitText(message, "subtype");
    // For texture messages this is JSON text of its own, parsed a second time by the handler. An
    // empty placement sends just its id.
    const std::string data = KitText(message, "data");
    if (type == "texture" && subtype == "info") {
        HandleTextureInfo(data);
    } else if (type == "texture" && subtype == "error") {
        HandleTextureError(data);
    } else if (type == "status" && subtype == "error") {
        LogMessage("Anzu - got error status: %s", data.c_str());
    } else if (type == "usermsg") {
        LogMessage("Anzu - got user message: %s", data.c_str());
    } else if (type == "placement" && subtype == "empty") {
        HandlePlacementEmpty(data);
    }
}

void AdChannelManager::HandleTextureInfo(const std::string& data)
{
    const nlohmann::json info = ParseKitJson(data);
    if (!info.is_object())
        return;
    Slot* slot = FindSlotByKitId(KitInt(info, "id"));
    SurfaceAnzuChannel* channel = slot ? slot->channel.load(std::memory_order_acquire) : nullptr;
    if (!channel)
        return;
    const int32_t width = KitInt(info, "width");
    const int32_t height = KitInt(info, "height");
    std::lock_guard<std::mutex> lock(channel->m_mutex);
    // The token must be the one OnKitTextureInit stored last. With 7 stored, a late size note for
    // token 6 belongs to replaced content and is dropped.
    if (KitInt(info, "token") != channel->m_contentToken || width <= 0 || height <= 0)
        return;
    // Only noted here; the texture is remade in UpdateTextures. Several notes before that pass
    // overwrite each other, and the last one counts.
    slot->pending.resize = true;
    slot->pending.width = width;
    slot->pending.height = height;
    slot->pending.visibleWidth = KitFloat(info, "visibleNormWidth");
    // Kept as a float so that ApplyPendingTexture can compare it directly with the channel's
    // m_swapRB.
    slot->pending.swap = KitBool(info, "shouldSwitchRB") ? 1.0f : 0.0f;
}

void AdChannelManager::HandleTextureError(const std::string& data)
{
    const nlohmann::json error = ParseKitJson(data);
    if (!error.is_object())
        return;
    const int32_t id = KitInt(error, "id");
    SurfaceAnzuChannel* channel = FindChannelByKitId(id);
    if (!channel)
        return;
    std::lock_guard<std::mutex> lock(channel->m_mutex);
    // An error for content that has since been replaced is ignored without a line. The picture
    // stays as it is in either case.
    if (KitInt(error, "token") == channel->m_contentToken)
        LogMessage("Anzu - got playback error on channel: %d", id);
}

void AdChannelManager::HandlePlacementEmpty(const std::string& data)
{
    // A blank or empty text finds no first character and yields npos, which would make substr
    // throw; capping it at the size gives an empty text instead.
    const size_t start = std::min(data.find_first_not_of(" \t"), data.size());
    // The placement's id is the message's whole data.
    Slot* slot = FindSlotByKitId(ParseLeadingInt(data.substr(start), "id"));
    SurfaceAnzuChannel* channel = slot ? slot->channel.load(std::memory_order_acquire) : nullptr;
    if (!channel)
        return;
    std::lock_guard<std::mutex> lock(channel->m_mutex);
    // Leaves the loading to UpdateTextures, so a kit callback does not load the picture itself.
    slot->pending.placeholder = true;
}

void AdChannelManager::OnKitTextureInit(int32_t kitChannelId, int32_t token)
{
    if (!IsWindowsPlatform() || !m_consent)
        return;
    SurfaceAnzuChannel* channel = FindChannelByKitId(kitChannelId);
    if (!channel)
        return;
    std::lock_guard<std::mutex> lock(channel->m_mutex);
    // From here on, size notes, ready frames and impressions that carry another token are ignored
    // as belonging to earlier content.
    channel->m_contentToken = token;
}

void AdChannelManager::OnKitFrameReady(int32_t kitChannelId, int32_t token)
{
    if (!IsWindowsPlatform() || !m_kitActive || !m_consent)
        return;
    SurfaceAnzuChannel* channel = FindChannelByKitId(kitChannelId);
    if (!channel)
        return;
    std::lock_guard<std::mutex> lock(channel->m_mutex);
    // The texture pass asks the kit for the frame, with the texture the channel has then.
    if (token == channel->m_contentToken)
        channel->m_bFrameReady = 1;
}

void AdChannelManager::OnKitImpression(int32_t kitChannelId, int32_t token)
{
    if (!IsWindowsPlatform() || !m_consent)
        return;
    SurfaceAnzuChannel* channel = FindChannelByKitId(kitChannelId);
    if (!channel)
        return;
    std::lock_guard<std::mutex> lock(channel->m_mutex);
    // One counter serves all channels, and TakeEventCount empties it. An impression of replaced
    // content does not count.
    if (token == channel->m_contentToken)
        ++m_impressions;
}

void AdChannelManager::OnKitPlaybackComplete(int32_t) {}

void AdChannelManager::OnKitTextureData(uint64_t, int32_t width, int32_t height, const uint8_t* pixels,
                                        int32_t byteCount)
{
    if (!IsWindowsPlatform() || !m_consent)
        return;
    Slot* slot = FindSlot(m_currentPlacement);
    SurfaceAnzuChannel* channel = slot ? slot->channel.load(std::memory_order_acquire) : nullptr;
    if (!channel)
        return;
    // Computed in 64 bits because the product can pass the 32-bit range: 32768 by 32768 pixels at
    // 4 bytes is 4294967296. A 512 by 256 frame needs 524288 bytes.
    const int64_t frameBytes = int64_t{width} * height * 4;
    const int64_t capacity = int64_t{channel->GetTextureWidth()} * channel->GetTextureHeight() * 4;
    // A frame is uploaded only when the kit's buffer holds all of it and it fits the texture.
    const bool fits = channel->IsLoaded() && pixels && width > 0 && height > 0 && byteCount >= frameBytes &&
                      byteCount <= capacity && width == channel->GetWidth() && height == channel->GetHeight();
    // WriteFrame runs only after the checks pass, as it gets no byte count to test against. A
    // refused or failed frame puts the placeholder back instead of leaving a half-filled picture.
    if (!fits || !channel->WriteFrame(pixels, width, height))
        LoadPlaceholder(*channel);
}
