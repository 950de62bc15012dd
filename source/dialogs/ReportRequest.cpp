// Player and world reports; see ReportRequest.h.
#include "source/dialogs/ReportRequest.h"

#include "engine/core/Log.h"
#include "engine/core/VariantDB.h"
#include "engine/util/MD5.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/World.h"
#include "source/world/WorldWebReport.h"

namespace {

// Turns a dialog's answer into a signed web form. The return name picks a row of a fixed table,
// and that row gives the path and decides which extra field joins the dialog's own values. The
// checks made here all come before the first field is added.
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

// An absent setting reads as empty text, so the caller needs one test for both absent and blank.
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

void ReportRequest(const std::string& returnName, std::map<std::string, std::string> values,
                   const std::string& embedData)
{
    const ReportKind* kind = FindReportKind(returnName);
    App* app = GetExistingApp();
    GameLogicComponent* logic = app ? app->GetGameLogic() : nullptr;
    NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
    // A non-null player proves that app and logic are non-null too, so both are used below without
    // another check.
    if (!kind || !player)
        return;
    const std::string service = ReadReportSetting(app, "report_service");
    const std::string salt = ReadReportSetting(app, "report_salt");
    if (service.empty() || salt.empty()) {
        LogMessage("No report posted: the report service's address or salt is not set");
        return;
    }
    if (kind->worldReport) {
        World* world = logic->GetWorld();
        // Outside a world the field is still sent, but empty.
        values["world_name"] = world ? world->GetName() : std::string();
    } else {
        values["reported_bram_id"] = GetDelimitedField(embedData, 1, '|');
    }
    // Set before the token, which is made from this stored text: id 42 with salt "x" hashes "42x".
    // Both assignments replace any dialog value of the same name.
    values["bram_id"] = std::to_string(player->m_userID);
    values["_bram_token"] = ReportToken(values["bram_id"], salt);
    // An address the report may not go to is logged; no answer to a report is awaited.
    (void)SendWebReport(service, kind->path, values);
}
