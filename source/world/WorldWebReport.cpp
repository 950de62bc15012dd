// The web report; see WorldWebReport.h.
#include "source/world/WorldWebReport.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/HTTPComponent.h"
#include "source/session/ServerDataReply.h"

#include <memory>
#include <utility>

namespace {

// Turns a form into a delayed HTTP request on the root entity. SendWebReport gets its component
// from StartRootHttpRequest, which queues "Init" for later, and uses that delay to add the fields
// and its error handler. When the component signals "OnError" or "OnFinish",
// OnRootHttpRequestEnded queues RemoveEndedWebReport, which takes the component off the root.
constexpr uint32_t kWebReportStartDelayMs = 1000;

struct WebReportErrorText {
    uint32_t code;
    const char* text;
};

constexpr WebReportErrorText kWebReportErrorTexts[] = {
    {1, "`4Can't find website.  Bad url or no internet?"},
    {2, "`4Connection timed out. Try Later?"},
    {3, "`4Error writing file.  Out of space?"},
    {4, "`4Server gave a 404: File not found. Bad url?"},
};
// Used for a code that has no row in the table, such as 0 or 5.
constexpr const char* kWebReportOtherErrorText = "`4Unable to connect to the network.``";

// Runs after the request's last signal, so the component is not removed from inside its own update.
void RemoveEndedWebReport(VariantList* list)
{
    Entity* root = GetEntityRoot();
    if (root && list)
        root->RemoveComponentByAddress(list->Get(0).GetComponent());
}

void OnRootHttpRequestEnded(VariantList* list)
{
    // Carries on only item 0, the component; the error code is not needed for the removal.
    VariantList component = VariantListFromOne(list->Get(0));
    GetMessageManager()->CallStaticFunction(&RemoveEndedWebReport, 0, &component, TIMER_SYSTEM);
}

}  // namespace

HTTPComponent* StartRootHttpRequest(const std::string& serviceAddress, const std::string& path,
                                    const char* componentName, const char* refusedLog)
{
    ServerDataAddress address;
    std::string error;
    // The address is checked before anything is added to the root, so a refused one leaves no
    // component behind.
    if (!ParseServerDataAddress(serviceAddress, &address, &error)) {
        LogMessage("%s %s: %s", refusedLog, ServerTextForLog(serviceAddress).c_str(), error.c_str());
        return nullptr;
    }
    Entity* root = GetEntityRoot();
    if (!root)
        return nullptr;
    std::unique_ptr<HTTPComponent> made = NewHTTPComponent();
    made->SetName(componentName);
    HTTPComponent* http = root->AddComponent(std::move(made));
    if (!http)
        return nullptr;
    // Both endings lead to the same handler, so the component goes whether the request fails or
    // succeeds.
    http->GetFunction("OnError")->sig_function.connect(&OnRootHttpRequestEnded);
    http->GetFunction("OnFinish")->sig_function.connect(&OnRootHttpRequestEnded);
    http->GetFunction("OnStatusUpdate")->sig_function.connect([](VariantList*) {});
    // The service path loses its first character, the slash: "/prefix/" and a path of "report"
    // give "prefix/report".
    VariantList init = VariantListFromFour(VariantFromString(address.host), VariantFromUint32(address.port),
                                           VariantFromString(address.path.substr(1) + path),
                                           VariantFromUint32(address.secure ? 1 : 0));
    GetMessageManager()->CallComponentFunction(http, kWebReportStartDelayMs, "Init", &init, GetTiming());
    return http;
}

bool SendWebReport(const std::string& serviceAddress, const std::string& path,
                   const std::map<std::string, std::string>& fields)
{
    HTTPComponent* http = StartRootHttpRequest(serviceAddress, path, kWebReportComponentName, "No web report sent to");
    if (!http)
        return false;
    for (const auto& [name, value] : fields) {
        VariantList field = VariantListFromTwo(VariantFromString(name), VariantFromString(value));
        http->GetFunction("AddPostData")->Call(&field);
    }
    // A second handler beside the one that queues the removal; this one only logs.
    http->GetFunction("OnError")->sig_function.connect(&OnWebReportError);
    return true;
}

void OnWebReportError(VariantList* list)
{
    // Without a list the code is 0, which matches no row, so the fallback text is logged.
    const uint32_t code = list ? list->Get(1).GetUint32() : 0;
    const char* text = kWebReportOtherErrorText;
    for (const WebReportErrorText& row : kWebReportErrorTexts) {
        if (row.code == code)
            text = row.text;
    }
    LogError("%s", text);
}
