// Outside bytes as a message of the notification connection: the dispatcher hands what it understands to its
// listeners and drops the rest, and never reads outside the message, whatever its JSON holds.
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/notifications/NotificationSourceImpl.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/websocket/WebSocketBuffer.h"
#include "corservices/services/configuration/ConfigInfo.h"
#include "corservices/services/notification/ConnectionClient.h"
#include "corservices/services/notification/ConnectionSession.h"
#include "corservices/services/notification/JobManageConnection.h"
#include "corservices/services/notification/WebSocketClient.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/notifications/NotificationSource.h>
#include <corservices/services/notification/NotificationClient.h>

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>

using namespace corservices;

namespace {

// A session that keeps nothing: the dispatcher's calls into it only have to be safe.
class DispatchFuzzSession : public ConnectionSession {
public:
    bool hasValidSession() const override { return true; }
    String getNotificationResourceUrl() const override { return String(); }
    HttpHeader getRestHeaders() const override { return HttpHeader(); }
    SpaceId getGameSpaceId() const override { return SpaceId("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee"); }
    // Each request is refused on the spot: the result is already completed with ENGINE_STOPPED
    // when it is returned, so a caller that waits on it does not hang and no input leads to
    // network traffic through this session.
    AsyncResult<HttpResponse> sendRequest(const HttpRequest&, LogCategory::Enum, const String&) override
    {
        AsyncResultInternal<HttpResponse> refused("DispatchFuzzSession::sendRequest");
        refused.setToComplete(ErrorDetails(HttpErrors::ENGINE_STOPPED, "no requests here", CORSERVICES_HERE));
        return refused;
    }
    void sendRemoteLog(LogLevel::Enum, LogCategory::Enum, const String&) override {}
    // Runs the configuration reader on content taken from the message, then drops the record it
    // filled. The return value is the reader's own verdict, so the caller sees both acceptance and
    // refusal, depending on the input.
    bool applyConfigurationUpdate(const Json& content) override
    {
        ConfigInfo config;
        return ConfigInfo::parseJson(config, content);
    }
    NotificationSourceInternal<ClubNotification>& getClubNotificationSource() override { return m_club.getInternal(); }
    void clearClubPanelUrlCache(const SpaceId&) override {}
    void invalidateClubCache(CacheUnit::Enum) override {}
    NotificationSourceInternal<SecondaryStoreNotification>& getSecondaryStoreNotificationSource() override
    {
        return m_store.getInternal();
    }

private:
    // The getters above hand out references into these two sources, so the references are good
    // only while the session lives.
    NotificationSource<ClubNotification> m_club;
    NotificationSource<SecondaryStoreNotification> m_store;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::installWithJson();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        // Declaration order matters: the client is built from the three objects before it, and
        // locals are destroyed in reverse, so the job pointer goes before the client, and the
        // client before the session.
        DispatchFuzzSession session;
        NotificationClient notifications;
        WebSocketClient websocket(notifications);
        ConnectionClient client(session, notifications, websocket);
        AsyncResultInternal<void*> result("NotificationDispatchFuzz");
        const NotificationParams params({"GAME_EVENT"}, "player-object", {});
        const SmartPtr<JobManageConnection> job(
            newObject<JobManageConnection>(CORSERVICES_HERE, result, client, params, ConnectionSettings()));
        // The payload is built from the pointer range, not from a C string, so zero bytes stay in
        // it: the three bytes '{', 0, '}' give a message of length three. Empty input gives an
        // empty text frame.
        const WebSocketBuffer message(WebSocketFrame::Text, Vector<unsigned char>(data, data + size));
        job->dispatchMessage(message);
    }
    // Must stay outside the block above: a JSON value still held by one of its locals would keep
    // nodes out of the pools, and the check would abort on a sound run.
    fuzzhost::checkJsonNodesReturned();
    return 0;
}
