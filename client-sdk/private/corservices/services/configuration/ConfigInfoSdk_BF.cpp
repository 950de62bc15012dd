// Remote-log level texts.
#include "corservices/services/configuration/ConfigInfoSdk_BF.h"

#include "corservices/core/log/LogStatement.h"

namespace corservices {

namespace {

struct LevelWord {
    const char* word;
    RemoteLogLevel::Enum level;
};

constexpr LevelWord kLevelWords[] = {
    {"None", RemoteLogLevel::None},
    {"Info", RemoteLogLevel::Info},
    {"Warning", RemoteLogLevel::Warning},
    {"Error", RemoteLogLevel::Error},
};

}  // namespace

RemoteLogLevel::Enum ConfigInfoSdk_BF::getRemoteLoggerLogLevel(const String& text)
{
    for (const LevelWord& entry : kLevelWords) {
        if (text.findSubstringNoCase(entry.word) != String::npos)
            return entry.level;
    }
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                    "corservices::ConfigInfoSdk_BF::getRemoteLoggerLogLevel" << " " << "Invalid remote log level : "
                                                                             << text);
    return RemoteLogLevel::None;
}

}  // namespace corservices
