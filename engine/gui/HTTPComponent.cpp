// The HTTP component; see HTTPComponent.h.
#include "engine/gui/HTTPComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"

namespace {

// Runs one HTTP request as a small state machine. Init sets up the client and asks for a
// connection check, OnConnectionChecked starts the transfer or queues another check, and OnUpdate
// drives the client and reports progress, an error or the finished body. m_state decides which of
// these steps may act, and m_checksAsked matches answers from the app-wide signal to questions
// asked here. Results leave through the component's function objects.
constexpr uint32_t kAnswerConnected = 1;
constexpr uint32_t kAnswerRetry = 8;
constexpr int32_t kMaxRetries = 16;
constexpr uint32_t kRetryDelayMs = 1000;
// Without a Content-Length the body ends at the end marker.
constexpr int32_t kEndAtMarker = 0;

}  // namespace

HTTPComponent::HTTPComponent()
{
    SetName("HTTP");
}

void HTTPComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_retryCount = 0;
    m_state = kStateIdle;
    GuiConnectFunction(GetFunction("SetFileOutput"), this, &HTTPComponent::SetFileOutput);
    GuiConnectFunction(GetFunction("AddPostData"), this, &HTTPComponent::AddPostData);
    GuiConnectFunction(GetFunction("Init"), this, &HTTPComponent::Init);
    // This one belongs to the entity, the others to the component itself, so a transfer moves on
    // only while the entity receives updates.
    GuiConnectFunction(entity->GetFunction("OnUpdate"), this, &HTTPComponent::OnUpdate);
    GuiConnectFunction(GetFunction("PrepareConnection"), this, &HTTPComponent::PrepareConnection);
    if (BaseApp* app = GetBaseApp())
        GuiConnectSignal(app->ConnectionCheckSignal, this, &HTTPComponent::OnConnectionChecked);
}

void HTTPComponent::Init(VariantList* list)
{
    if (!list)
        return;
    if (m_state == kStateFinished)
        m_client.Reset(true);
    // The port is read unsigned and turned signed: a value above 2147483647 becomes negative, and
    // OnConnectionChecked then never starts the request.
    m_client.Setup(list->Get(0).GetString(), static_cast<int32_t>(list->Get(1).GetUint32()), list->Get(2).GetString(),
                   kEndAtMarker, list->Get(3).GetUint32() != 0);
    // Leaving kStateFinished matters for a second request: in that state OnConnectionChecked
    // counts the answer off and drops it.
    m_state = kStateInitialised;
    PrepareConnection(nullptr);
}

void HTTPComponent::AddPostData(VariantList* list)
{
    if (!list)
        return;
    const std::string& value = list->Get(1).GetString();
    m_client.AddPostData(list->Get(0).GetString(), value.data(), static_cast<int32_t>(value.size()));
}

void HTTPComponent::SetFileOutput(VariantList* list)
{
    // A null list clears the name. The name is read once, when the request starts, so a later
    // change does not touch a running transfer.
    m_outputFileName = list ? list->Get(0).GetString() : std::string();
}

void HTTPComponent::PrepareConnection(VariantList*)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    OSMessage check;
    check.m_type = OS_MESSAGE_CHECK_CONNECTION;
    app->AddOSMessage(check);
    ++m_checksAsked;
}

// Leaves m_state to the caller: OnUpdate marks the request finished first, while a refused check
// stays initialised, so that a later PrepareConnection can still start it.
void HTTPComponent::CallError(uint32_t code)
{
    VariantList error = VariantListFromTwo(VariantFromComponent(this), VariantFromUint32(code));
    GetFunction("OnError")->Call(&error);
}

void HTTPComponent::OnConnectionChecked(VariantList* list)
{
    if (!list || GetInputMessageType(list) != MESSAGE_TYPE_OS_CONNECTION_CHECKED)
        return;
    // Only answers to this component's own checks count, and each of them is counted off whatever
    // the state, so an answer that arrives while finished is not taken later for a newer check's.
    if (m_checksAsked <= 0)
        return;
    --m_checksAsked;
    if (m_state == kStateFinished)
        return;
    // The answer travels as a float. It goes through a signed integer because turning a negative
    // float straight into an unsigned one is undefined; -1.0 becomes 4294967295 here.
    const auto code = static_cast<uint32_t>(static_cast<int32_t>(list->Get(1).GetVector2().x));
    if (code == kAnswerConnected) {
        // A request on its way is never sent again (a second POST would repeat a purchase).
        if (m_state == kStateTransferring || m_client.GetHost().empty() || m_client.GetPort() < 0)
            return;
        m_client.Start();
        if (!m_outputFileName.empty())
            m_client.SetFileOutput(m_outputFileName);
        m_state = kStateTransferring;
        return;
    }
    if (code != kAnswerRetry) {
        CallError(code);
        return;
    }
    // With a count from 0 to 15 another check is queued, so 16 retries take about 16 seconds, and
    // the 17th "retry" answer is reported as error 8.
    if (m_retryCount >= kMaxRetries) {
        CallError(kErrorRetriesExhausted);
        return;
    }
    EntityComponent* self = GetParent()->GetComponentByName(GetName());
    // The retry runs PrepareConnection again, which raises m_checksAsked, so its answer will be
    // accepted.
    GetMessageManager()->CallComponentFunction(self, kRetryDelayMs, "PrepareConnection", nullptr, GetTiming());
    ++m_retryCount;
}

void HTTPComponent::OnUpdate(VariantList*)
{
    m_client.Update();
    if (m_state != kStateTransferring)
        return;
    if (m_client.GetError() != NetHTTP::kErrorNone) {
        // Set before the listener is called: a handler of "OnError" that calls Init leaves the
        // state initialised, and nothing here overwrites it afterwards.
        m_state = kStateFinished;
        CallError(static_cast<uint32_t>(m_client.GetError()));
        return;
    }
    if (m_client.GetState() == NetHTTP::kStateActive) {
        VariantList status = VariantListFromThree(VariantFromComponent(this),
                                                  VariantFromUint32(static_cast<uint32_t>(m_client.GetDownloadedBytes())),
                                                  VariantFromUint32(static_cast<uint32_t>(m_client.GetExpectedBytes())));
        GetFunction("OnStatusUpdate")->Call(&status);
        return;
    }
    if (m_client.GetState() != NetHTTP::kStateFinished)
        return;
    LogMessage("Downloaded %d bytes", m_client.GetDownloadedBytes());
    m_state = kStateFinished;
    const uint8_t* body = m_client.GetDownloadedData();
    VariantList finish = VariantListFromTwo(VariantFromComponent(this),
                                            VariantFromString(body ? reinterpret_cast<const char*>(body) : ""));
    // Without a body in memory item 1 is "" and item 2 is left unset, so a listener must not count
    // on the header.
    if (body)
        finish.Get(2).SetString(m_client.GetHeader());
    GetFunction("OnFinish")->Call(&finish);
}

std::unique_ptr<HTTPComponent> NewHTTPComponent()
{
    return std::make_unique<HTTPComponent>();
}
