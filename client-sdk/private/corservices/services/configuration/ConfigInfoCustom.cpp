// The game's block of a configuration: defaults and reading.
#include "corservices/services/configuration/ConfigInfoCustom.h"

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/configuration/ConfigInfoParamReaders.h"
#include "corservices/services/configuration/NamedEntryReader.h"

namespace corservices {

namespace {

const ConfigInfoHttpParam kDefaultHttpParam(2, {MilliDuration(5000), MilliDuration(5000), MilliDuration(5000)},
                                            {MilliDuration(30000), MilliDuration(10000)});
const ConfigInfoWebSocketParam kDefaultWebsocketParam(2,
                                                      {MilliDuration(5000), MilliDuration(5000), MilliDuration(5000),
                                                       MilliDuration(300000)},
                                                      {MilliDuration(30000), MilliDuration(10000)});

bool readCustomFeatureSwitch(const Json& member, void* content)
{
    ConfigInfoCustom& custom = *static_cast<ConfigInfoCustom*>(content);
    const auto store = [&custom](const String& name, bool value) { custom.m_featuresSwitches[name] = value; };
    return readNamedEntries<bool>(member, "value", "The custom feature switch has no name.", NamelessEntry::IsSkipped,
                                  store);
}

bool readCustomResource(const Json& member, void* content)
{
    ConfigInfoCustom& custom = *static_cast<ConfigInfoCustom*>(content);
    const auto store = [&custom](const String& name, const String& value) { custom.m_resources[name] = value; };
    return readNamedEntries<String>(member, "value", "The custom resource has no name.", NamelessEntry::IsSkipped,
                                    store);
}

bool readCustomHttpParam(const Json& member, void* content)
{
    ConfigInfoCustom& custom = *static_cast<ConfigInfoCustom*>(content);
    if (readHttpParam(member, custom.m_httpParam, true))
        return true;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                    "Error during the parsing of HttpParam in Custom configuration. All values in HttpParam are set "
                    "to default.");
    custom.restoreDefaultHttpParam();
    return true;
}

bool readCustomWebsocketParam(const Json& member, void* content)
{
    ConfigInfoCustom& custom = *static_cast<ConfigInfoCustom*>(content);
    if (readWebsocketParam(member, custom.m_websocketParam, true))
        return true;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                    "Error during the parsing of WebsocketParam in Custom configuration. All values in WebsocketParam "
                    "are set to default.");
    custom.restoreDefaultWebsocketParam();
    return true;
}

}  // namespace

ConfigInfoCustom::ConfigInfoCustom()
{
    restoreDefaultHttpParam();
    restoreDefaultWebsocketParam();
}

void ConfigInfoCustom::restoreDefaultHttpParam()
{
    m_httpParam = kDefaultHttpParam;
}

void ConfigInfoCustom::restoreDefaultWebsocketParam()
{
    m_websocketParam = kDefaultWebsocketParam;
}

bool ConfigInfoCustom::readCustomBlock(ConfigInfoCustom& target, const Json& block)
{
    const JsonFieldBinding config[] = {
        {fieldTarget(&readCustomFeatureSwitch), "featuresSwitches", JsonFieldType::ArrayCallback,
         JsonFieldPresence::Optional},
        {fieldTarget(&readCustomResource), "resources", JsonFieldType::ArrayCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readCustomHttpParam), "httpParam", JsonFieldType::ObjectCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readCustomWebsocketParam), "websocketParam", JsonFieldType::ObjectCallback,
         JsonFieldPresence::Optional},
    };
    ExtractionHelper::ExtractContent(config, block.getItems(), &target);
    return true;
}

}  // namespace corservices
