// The advertising manager: the game's front for the platform's advertising services. It asks for a
// banner at the bottom of the screen, for named placements' content (an offer screen) and for the
// store's placement, as platform requests, and takes the platform's answers as engine messages: it
// keeps what is ready and what was asked for before it was, retries failed requests once a second
// of the system timer (not after 16 failures), and draws the banner's area while the banner shows.
// This platform serves none of these requests, so nothing is ever ready; the manager still keeps its
// state. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/Variant.h"
#include "source/store/AdProvider.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Message;
class VariantList;

class AdManager {
public:
    AdManager();
    virtual ~AdManager() = default;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // The providers, then (fewer than 16 failures, a second after the last pass) the retries.
    void Update();
    void OnMessage(Message& message);
    // The banner's area, green at alpha 200, centred at the bottom while the banner shows.
    void DrawBanner();
    // Stores the banner's size (window pixels) and position and tells the platform.
    void SetBannerPlacement(CL_Vec2<float> size, int32_t position);
    void SetBannerVisible(bool show);
    void ShowFeaturedApp(bool show);
    void RequestBanner();
    // The content of the placement `name` (platform request 8).
    void RequestPlacement(const std::string& name);
    void RequestStorePlacement();
    // Forwards two texts for the server's consent override (platform request 35).
    void PostMessage35(const std::string& text1, const std::string& text2);
    // The player left the world select menu with its Back button (platform request 1011).
    void PostMessage1011();
    void AddProvider(std::unique_ptr<AdProvider> provider) { m_providers.push_back(std::move(provider)); }

    // The number of the last answer 30; its change signal tells when an answer sets it.
    Variant m_replyValue;
    boost::signals2::signal<void(VariantList*)> m_listSignal;
    boost::signals2::signal<void(VariantList*)> m_noticeSignal;

    bool IsBannerReady() const { return m_bannerReady; }
    bool IsPlacementReady() const { return m_placementReady; }
    bool IsBannerVisible() const { return m_bannerVisible; }
    int32_t GetFailureCount() const { return m_failureCount; }
    int32_t GetReplyNumber() const { return m_replyNumber; }
    const std::string& GetReplyText() const { return m_replyText; }
    const std::string& GetStateText() const { return m_stateText; }
    CL_Vec2<float> GetBannerSize() const { return m_bannerSize; }
    int32_t GetBannerPosition() const { return m_bannerPosition; }
    // 1 makes the manager take the text-state answers 32 and 33; nothing in this program sets it.
    void SetTextState(int32_t state) { m_textState = state; }
    int32_t GetTextState() const { return m_textState; }

private:
    void PostRequest(int32_t type, const std::string& text1 = {}, const std::string& text2 = {}, float x = 0.0f,
                     float y = 0.0f, int32_t number = 0);

    int32_t m_textState = 0;
    bool m_bannerReady = false;
    bool m_placementReady = false;
    bool m_bannerWanted = false;
    bool m_placementWanted = false;
    uint32_t m_nextRetryTime = 0;
    bool m_bannerRetry = false;
    bool m_placementRetry = false;
    int32_t m_failureCount = 0;
    int32_t m_replyNumber = -1;
    std::string m_replyText;
    std::string m_stateText;
    bool m_bannerVisible = false;
    int32_t m_bannerPosition = 2;
    CL_Vec2<float> m_bannerSize{640.0f, 100.0f};
    std::vector<std::unique_ptr<AdProvider>> m_providers;
};
