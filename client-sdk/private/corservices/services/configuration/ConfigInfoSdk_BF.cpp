// Remote-log level texts.
#include "corservices/services/configuration/ConfigInfoSdk_BF.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerHelper.h"

namespace corservices {

RemoteLogLevel::Enum ConfigInfoSdk_BF::getRemoteLoggerLogLevel(const String& text)
{
    for (std::int32_t level = RemoteLogLevel::None; level <= RemoteLogLevel::Error; ++level) {
        if (text.findSubstringNoCase(RemoteLoggerHelper::kLevelNames[level]) != String::npos)
            return static_cast<RemoteLogLevel::Enum>(level);
    }
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                    "corservices::ConfigInfoSdk_BF::getRemoteLoggerLogLevel" << " " << "Invalid remote log level : "
                                                                             << text);
    return RemoteLogLevel::None;
}

}  // namespace corservices
