// Player and world reports; see ReportRequest.h.
#include "source/dialogs/ReportRequest.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "engine/gui/HTTPComponent.h"
#include "engine/util/MD5.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerDataReply.h"
#include "source/world/World.h"

namespace {

constexpr uint32_t kReportStartDelayMs = 1000;

struct ReportKind {
    const char* returnName;
    const char* path;
    bool worldReport;
};

constexpr ReportKind kReportKinds[] = {
    {"worldreport", "api/v1/report/world", true},
    {"reportthisplayer", "api/v1/report/user", false},
};

const ReportKind* FindReportKind(const std::string& returnName)
{
    for (const ReportKind& kind : kReportKinds) {
        if (returnName == kind.returnName)
            return &kind;
    }
    return nullptr;
}

Entity* ReportGuiEntity()
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName("GUI") : nullptr;
}

// Runs after the request's last signal, so the component is not removed from inside its own update.
void RemoveEndedReportComponent(VariantList* list)
{
    Entity* gui = ReportGuiEntity();
    if (gui && list)
        gui->RemoveComponentByAddress(list->Get(0).GetComponent());
}

void OnReportRequestEnded(VariantList* list)
{
    VariantList component = VariantListFromOne(list->Get(0));
    GetMessageManager()->CallStaticFunction(&RemoveEndedReportComponent, 0, &component, TIMER_SYSTEM);
}

std::string ReadReportSetting(App* app, const char* name)
{
    Variant* setting = app->GetShared()->GetVarIfExists(name);
    return setting ? setting->GetString() : std::string();
}

}  // namespace

std::string ReportToken(const std::string& bramID, const std::string& salt)
{
    return MD5HexOfText(bramID + salt);
}

bool PostHttpForm(const std::string& host, uint32_t port, const std::string& path,
                  const std::map<std::string, std::string>& fields)
{
    Entity* gui = ReportGuiEntity();
    if (!gui)
        return false;
    HTTPComponent* http = gui->AddComponent(NewHTTPComponent());
    for (const auto& [name, value] : fields) {
        VariantList field = VariantListFromTwo(VariantFromString(name), VariantFromString(value));
        http->GetFunction("AddPostData")->Call(&field);
    }
    http->GetFunction("OnError")->sig_function.connect(&OnReportRequestEnded);
    http->GetFunction("OnFinish")->sig_function.connect(&OnReportRequestEnded);
    http->GetFunction("OnStatusUpdate")->sig_function.connect([](VariantList*) {});
    VariantList init = VariantListFromThree(VariantFromString(host), VariantFromUint32(port), VariantFromString(path));
    GetMessageManager()->CallComponentFunction(http, kReportStartDelayMs, "Init", &init, TIMER_SYSTEM);
    return true;
}

void ReportRequest(const std::string& returnName, std::map<std::string, std::string> values,
                   const std::string& embedData)
{
    const ReportKind* kind = FindReportKind(returnName);
    App* app = GetExistingApp();
    GameLogicComponent* logic = app ? app->GetGameLogic() : nullptr;
    NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
    if (!kind || !player)
        return;
    ServerDataAddress address;
    std::string error;
    const std::string salt = ReadReportSetting(app, "report_salt");
    if (salt.empty() || !ParseServerDataAddress(ReadReportSetting(app, "report_service"), &address, &error)) {
        LogMessage("No report posted: the report service's address or salt is not set or not usable");
        return;
    }
    if (address.secure) {
        LogMessage("No report posted: the report service needs https, which the engine's HTTP client does not speak");
        return;
    }
    if (kind->worldReport) {
        World* world = logic->GetWorld();
        values["world_name"] = world ? world->GetName() : std::string();
    } else {
        values["reported_bram_id"] = GetDelimitedField(embedData, 1, '|');
    }
    values["bram_id"] = std::to_string(player->m_userID);
    values["_bram_token"] = ReportToken(values["bram_id"], salt);
    PostHttpForm(address.host, address.port, address.path.substr(1) + kind->path, values);
}
