// The advertising manager; see AdManager.h.
#include "source/store/AdManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/OSMessage.h"
#include "engine/core/VariantList.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/util/ScreenUtils.h"

#include <cmath>

namespace {

// Requests to the platform.
constexpr int32_t kAdRequestPlacement = 8;
constexpr int32_t kAdRequestBanner = 9;
constexpr int32_t kAdRequestShowFeaturedApp = 11;
constexpr int32_t kAdRequestShowBanner = 12;
constexpr int32_t kAdRequestStorePlacement = 19;
constexpr int32_t kAdRequestBannerPlacement = 22;
constexpr int32_t kAdRequestConsent = 35;
constexpr int32_t kAdRequestWorldSelectLeft = 1011;

// The platform's answers.
constexpr uint32_t kAdAnswerBanner = 25;
constexpr uint32_t kAdAnswerPlacement = 26;
constexpr uint32_t kAdAnswerReply = 30;
constexpr uint32_t kAdAnswerTextStateDone = 32;
constexpr uint32_t kAdAnswerTextStateText = 33;
constexpr uint32_t kAdAnswerList = 36;
constexpr uint32_t kAdAnswerNotice = 49;

// The comparison in Update is strict, so the 15th failure still allows retries and the 16th ends
// them. Banner and placement failures share the one count, and no method of the class lowers it.
constexpr int32_t kAdFailureLimit = 15;
constexpr uint32_t kAdRetryPeriodMs = 1000;
constexpr const char* kAdRetryPlacement = "Sub_01";
constexpr const char* kStorePlacementName = "Bram_Store_Placement_01";
// Packed as red, green, blue, alpha from the top byte down: 40, 255, 40, 200.
constexpr uint32_t kBannerColor = 0x28FF28C8;

}  // namespace

// Matches the initial m_replyNumber, so both read -1 until the first reply arrives.
AdManager::AdManager() { m_replyValue.SetInt32(-1); }

void AdManager::Update()
{
    for (const std::unique_ptr<AdProvider>& provider : m_providers)
        provider->Update();
    // Placed after the provider loop so that providers keep being updated once the retries have
    // ended.
    if (m_failureCount > kAdFailureLimit)
        return;
    const uint32_t now = GetTick(TIMER_SYSTEM);
    if (now <= m_nextRetryTime)
        return;
    // The deadline moves even when no retry is flagged. A pass at tick 5000 sets 6000; a call at
    // 6000 still returns and one at 6001 runs, so a flag raised just after a pass waits about a
    // second.
    m_nextRetryTime = now + kAdRetryPeriodMs;
    if (m_bannerRetry)
        RequestBanner();
    if (m_placementRetry)
        RequestPlacement(kAdRetryPlacement);
}

void AdManager::OnMessage(Message& message)
{
    // Providers are asked in the order they were added. The first to return true consumes the
    // message: later providers don't see it and the manager's own state stays unchanged.
    for (const std::unique_ptr<AdProvider>& provider : m_providers) {
        if (provider->OnMessage(message))
            return;
    }
    const uint32_t type = message.GetType();
    // Only the first of the two text answers counts, since either one moves the state away from 1.
    // Later ones are ignored until SetTextState(1) is called again.
    if (m_textState == 1) {
        if (type == kAdAnswerTextStateDone) {
            m_textState = 3;
            m_stateText.clear();
        } else if (type == kAdAnswerTextStateText) {
            m_textState = 2;
            m_stateText = message.GetStringParm();
        }
    }
    const float number = message.GetParm1();
    switch (type) {
    case kAdAnswerBanner:
        if (number == 1.0f) {
            // Set before SetBannerVisible, which would otherwise take its not-ready path and flag
            // another request instead of posting the show request.
            m_bannerReady = true;
            if (m_bannerWanted)
                SetBannerVisible(true);
        } else {
            m_bannerRetry = true;
            m_bannerReady = false;
            ++m_failureCount;
        }
        break;
    case kAdAnswerPlacement:
        if (number == 1.0f) {
            m_placementReady = true;
            if (m_placementWanted)
                ShowFeaturedApp(true);
            break;
        }
        ++m_failureCount;
        // A refusal with this text counts as a failure but is not retried, and it leaves
        // m_placementReady as it was.
        if (message.GetStringParm().find("exceeded display") != std::string::npos) {
            m_placementRetry = false;
        } else {
            m_placementRetry = true;
            m_placementReady = false;
        }
        break;
    case kAdAnswerReply:
        // Number and text are stored before m_replyValue changes, so a listener on its change
        // signal already reads the new reply through the getters. Truncation is toward zero: 2.9
        // gives 2, -2.9 gives -2.
        m_replyNumber = static_cast<int32_t>(std::trunc(number));
        m_replyText = message.GetStringParm();
        m_replyValue.SetInt32(m_replyNumber);
        break;
    case kAdAnswerList: {
        VariantList list = VariantListFromOne(VariantFromInt32(static_cast<int32_t>(std::trunc(number))));
        // The list is a local, so a listener must copy what it needs beyond the call.
        m_listSignal(&list);
        break;
    }
    // Listeners receive a null list here and must not dereference it.
    case kAdAnswerNotice: m_noticeSignal(nullptr); break;
    default: break;
    }
}

void AdManager::DrawBanner()
{
    if (!m_bannerVisible)
        return;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    const int32_t virtualWidth = GetFixedScreenWidth();
    const int32_t virtualHeight = GetFixedScreenHeight();
    const int32_t windowWidth = GetDeviceScreenWidth();
    const int32_t windowHeight = GetDeviceScreenHeight();
    // Window pixels become virtual units; a zero dimension keeps the scale at 1 and avoids
    // dividing by zero. With a 1280x720 virtual screen in a 2560x1440 window, a 640x100 banner is
    // drawn as 320x50.
    if (virtualWidth > 0 && virtualHeight > 0 && windowWidth > 0 && windowHeight > 0 &&
        (virtualWidth != windowWidth || virtualHeight != windowHeight)) {
        scaleX = static_cast<float>(virtualWidth) / static_cast<float>(windowWidth);
        scaleY = static_cast<float>(virtualHeight) / static_cast<float>(windowHeight);
    }
    const int32_t width = static_cast<int32_t>(m_bannerSize.x * scaleX);
    const int32_t height = static_cast<int32_t>(m_bannerSize.y * scaleY);
    const int32_t left = (GetScreenWidth() - width) / 2;
    const int32_t bottom = GetScreenHeight();
    DrawFilledRectFromIntRect(CL_Rect<int>(left, bottom - height, left + width, bottom), kBannerColor);
}

void AdManager::SetBannerPlacement(CL_Vec2<float> size, int32_t position)
{
    m_bannerPosition = position;
    m_bannerSize = size;
    PostRequest(kAdRequestBannerPlacement, {}, {}, size.x, size.y, position);
}

void AdManager::SetBannerVisible(bool show)
{
    // Set whether or not a banner is ready, so DrawBanner paints the area while the request is
    // still pending.
    m_bannerVisible = show;
    if (!show) {
        m_bannerWanted = false;
        PostRequest(kAdRequestShowBanner, {}, {}, 0.0f);
        return;
    }
    if (m_bannerReady) {
        PostRequest(kAdRequestShowBanner, {}, {}, 1.0f);
        return;
    }
    // Update sends the request on its next retry pass, and a successful answer then calls back
    // into this method to show the banner.
    m_bannerWanted = true;
    m_bannerRetry = true;
}

void AdManager::ShowFeaturedApp(bool show)
{
    if (!show) {
        m_placementRetry = false;
        return;
    }
    if (m_placementReady) {
        LogMessage("Showing featured app!");
        PostRequest(kAdRequestShowFeaturedApp, {}, {}, 1.0f);
        return;
    }
    // Only records the wish and requests nothing; the answer to a placement request triggers the
    // showing.
    m_placementWanted = true;
}

void AdManager::RequestBanner()
{
    PostRequest(kAdRequestBanner);
    // One flag allows one request; a failed answer raises it again, which forms the retry loop
    // with Update.
    m_bannerRetry = false;
}

void AdManager::RequestPlacement(const std::string& name)
{
    PostRequest(kAdRequestPlacement, name);
    m_placementRetry = false;
}

void AdManager::RequestStorePlacement() { PostRequest(kAdRequestStorePlacement, kStorePlacementName); }

void AdManager::PostMessage35(const std::string& text1, const std::string& text2)
{
    PostRequest(kAdRequestConsent, text1, text2);
}

void AdManager::PostMessage1011() { PostRequest(kAdRequestWorldSelectLeft); }

void AdManager::PostRequest(int32_t type, const std::string& text1, const std::string& text2, float x, float y,
                            int32_t number)
{
    BaseApp* app = GetBaseApp();
    // Without an application the request is dropped silently, and callers get no sign of it.
    if (!app)
        return;
    OSMessage request;
    request.m_type = type;
    request.m_parm1 = number;
    request.m_x = x;
    request.m_y = y;
    request.m_string = text1;
    request.m_string2 = text2;
    app->AddOSMessage(request);
}
