// The built-in resources and the reading of a configuration document.
#include "corservices/services/configuration/ConfigInfo.h"

#include "corservices/core/configs/ServicesBaseUrl.h"
#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/ResourceId.h"
#include "corservices/services/configuration/NamedEntryReader.h"

namespace corservices {

namespace {

struct BuiltInResource {
    ResourceId::Enum id;
    const char* path;
};

// The resources a session needs before any configuration has been read; a document's entries of the same names
// replace them.
constexpr BuiltInResource kBuiltInResources[] = {
    {ResourceId::Applications, "/applications/{applicationId}/configuration"},
    {ResourceId::Sessions, "/profiles/sessions"},
    {ResourceId::Users, "/users"},
    {ResourceId::Policies, "/policies"},
    {ResourceId::ProfilesExternal, "/profiles/external"},
};

ConfigInfo& target(void* content)
{
    return *static_cast<ConfigInfo*>(content);
}

// Every member, by its key; a member that is not a text is kept as the empty text.
bool readPlatformConfig(const Json& member, void* content)
{
    for (const Json& item : member.getItems())
        target(content).m_platformConfigs[item.getKey()] = item.isTypeString() ? item.getValueString() : String();
    return true;
}

// "vantapassServices" and "clubServices": name and URL of each service; a nameless entry refuses the document.
bool readClubServices(const Json& member, void* content)
{
    ConfigInfo& config = target(content);
    const auto store = [&config](const String& name, const String& url) { config.m_clubServices[name] = url; };
    return readNamedEntries<String>(member, "url", "Club service URL is missing a name.",
                                    NamelessEntry::RefusesTheList, store);
}

// "punch" and "storm": texts by key, null as the empty text; other kinds are skipped.
bool readStormBlock(const Json& member, void* content)
{
    if (!member.isTypeObject()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Configuration, "Cannot retrieve nat punch config, JSON is incorrect.");
        return false;
    }
    for (const Json& item : member.getItems()) {
        if (item.isTypeString()) {
            target(content).m_stormUrls[item.getKey()] = item.getValueString();
        } else if (item.isTypeNull()) {
            target(content).m_stormUrls[item.getKey()] = String();
        } else {
            CORSERVICES_LOG(LogLevel::Info, LogCategory::Configuration, "ConfigInfo Field Ignored: " << item.getKey());
        }
    }
    return true;
}

bool readSdkConfig(const Json& member, void* content)
{
    return ConfigInfoSdk::readSdkConfigBlock(target(content).m_sdk, member);
}

bool readCustom(const Json& member, void* content)
{
    return ConfigInfoCustom::readCustomBlock(target(content).m_custom, member);
}

// Switch names and values; a nameless entry refuses the document.
bool readFeatureSwitches(const Json& member, void* content)
{
    ConfigInfo& config = target(content);
    const auto store = [&config](const String& name, bool value) { config.m_featuresSwitches[name] = value; };
    return readNamedEntries<bool>(member, "value", "The feature switch has no name", NamelessEntry::RefusesTheList,
                                  store);
}

// Entries that read and name a resource with a URL replace the resource of that name; others are skipped.
bool readGatewayResources(const Json& member, void* content)
{
    for (const Json& element : member.getValueArray()) {
        ConfigInfoResource resource;
        if (ConfigInfoResource::parseJson(resource, element))
            target(content).m_resources[resource.m_name] = resource;
    }
    return true;
}

bool readConfiguration(const Json& member, void* content)
{
    const JsonFieldBinding config[] = {
        {fieldTarget(&readPlatformConfig), "platformConfig", JsonFieldType::ObjectCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readClubServices), "vantapassServices", JsonFieldType::ArrayCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readClubServices), "clubServices", JsonFieldType::ArrayCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readStormBlock), "punch", JsonFieldType::ObjectCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readStormBlock), "storm", JsonFieldType::ObjectCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readSdkConfig), "sdkConfig", JsonFieldType::ObjectCallback, JsonFieldPresence::Optional},
        {fieldTarget(&readFeatureSwitches), "featuresSwitches", JsonFieldType::ArrayCallback,
         JsonFieldPresence::Optional},
        {fieldTarget(&readGatewayResources), "gatewayResources", JsonFieldType::ArrayCallback,
         JsonFieldPresence::Optional},
        {fieldTarget(&readCustom), "custom", JsonFieldType::ObjectCallback, JsonFieldPresence::Optional},
    };
    return ExtractionHelper::ExtractContent(config, member.getItems(), content);
}

bool readRelatedPopulations(const Json& member, void* content)
{
    for (const Json& element : member.getValueArray()) {
        String name;
        String subject;
        const JsonFieldBinding config[] = {
            {&name, "name", JsonFieldType::String, JsonFieldPresence::Mandatory},
            {&subject, "subject", JsonFieldType::String, JsonFieldPresence::Mandatory},
        };
        ExtractionHelper::ExtractContent(config, element.getItems(), nullptr);
        if (name.isEmpty() || subject.isEmpty()) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Configuration, "Related Population name or subject is empty");
            continue;
        }
        target(content).m_relatedPopulations[subject] = name;
    }
    return true;
}

}  // namespace

ConfigInfo::ConfigInfo()
{
    const String base = servicesBaseUrl();
    for (const BuiltInResource& resource : kBuiltInResources) {
        const char* name = ResourceId::getName(resource.id);
        m_resources[name] = ConfigInfoResource(name, base + resource.path,
                                               static_cast<std::int32_t>(ResourceId::getVersion(resource.id)),
                                               MilliDuration(ConfigInfoResource::kDefaultTimeToLiveMs));
    }
}

bool ConfigInfo::parseJson(ConfigInfo& target, const Json& document)
{
    const JsonFieldBinding config[] = {
        {fieldTarget(&readConfiguration), "configuration", JsonFieldType::ObjectCallback, JsonFieldPresence::Mandatory},
        {fieldTarget(&readRelatedPopulations), "relatedPopulations", JsonFieldType::ArrayCallback,
         JsonFieldPresence::Optional},
    };
    return ExtractionHelper::ExtractContent(config, document.getItems(), &target);
}

}  // namespace corservices
