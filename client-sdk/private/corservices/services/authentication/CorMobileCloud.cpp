// The mobile game-configuration service's requests and replies.
#include "corservices/services/authentication/CorMobileCloud.h"

#include "corservices/core/configs/ServicesDeployment.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/http/HttpHelper.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/json/ExtractionHelper.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/http/HttpGet.h>
#include <corservices/core/json/JsonWriter.h>

namespace corservices {

namespace {

constexpr const char* kProductId = "997";
constexpr const char* kValueKey = "umtk";
constexpr std::uint32_t kOkStatus = 200;

String readFederatedId(const String& body)
{
    String federatedId;
    const JsonFieldBinding config[] = {
        {&federatedId, "federated_id", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    const Json reply(body);
    const bool read = ExtractionHelper::ExtractContent(config, reply.getItems(), nullptr);
    CORSERVICES_CHECK(read, "Unexpected result", "ExtractionHelper::ExtractContent(config, items, &content)");
    return federatedId;
}

bool readPrivateObject(const Json& member, void* content)
{
    const Vector<Json> items = member.getItems();
    if (!items.empty() && items.front().isTypeString())
        *static_cast<String*>(content) = items.front().getValueString();
    return true;
}

String keysArray()
{
    JsonWriter keys(JsonWriterType::Array);
    keys.addItemToArray(kValueKey);
    return keys.renderContent(JsonWriter::Unformatted);
}

}  // namespace

AsyncResult<HttpResponse> CorMobileCloud::send(const char* action, const String& deviceId,
                                               const Vector<std::pair<String, String>>& extraParameters)
{
    Vector<std::pair<String, String>> parameters = {
        {"productid", kProductId}, {"action", action}, {"deviceuid", deviceId}};
    parameters.insert(parameters.end(), extraParameters.begin(), extraParameters.end());
    // The service is the deployment's; without an instance the request cannot be sent anyway.
    const InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    String url = instance ? instance->getServicesDeployment().getMobileCloudBaseUrl() : String();
    for (const auto& [key, value] : parameters)
        url = HttpHelper::generateQuery(url, key.getUtf8(), URLInfo::escapeEncoding(value));
    return m_facade.sendRequest(HttpGet(url, HttpHeader()), LogCategory::Authentication, "CorMobileCloud", 2);
}

String CorMobileCloud::waitForBody(AsyncResult<HttpResponse> reply)
{
    reply.wait(AsyncResultBase::s_WAIT_INFINITE);
    if (!reply.hasSucceeded() || reply.getResult().getStatusCode() != kOkStatus)
        return String();
    return reply.getResult().getBodyAsString();
}

AsyncResult<HttpResponse> CorMobileCloud::getValueEx(const String& deviceId)
{
    return send("game_get", deviceId, {{"keys", keysArray()}});
}

AsyncResult<HttpResponse> CorMobileCloud::setValueEx(const String& deviceId, const String& value)
{
    JsonWriter data(JsonWriterType::Object);
    data[kValueKey] = value;
    return send("game_set", deviceId, {{"type", "\"full\""}, {"data", data.renderContent(JsonWriter::Unformatted)}});
}

AsyncResult<HttpResponse> CorMobileCloud::resetValueEx(const String& deviceId)
{
    return send("game_reset", deviceId, {{"data", keysArray()}});
}

String CorMobileCloud::getValue(const String& deviceId)
{
    const String body = waitForBody(getValueEx(deviceId));
    return body.isEmpty() ? body : getValueFromBody(body);
}

String CorMobileCloud::setValue(const String& deviceId, const String& value)
{
    const String body = waitForBody(setValueEx(deviceId, value));
    return body.isEmpty() ? body : readFederatedId(body);
}

String CorMobileCloud::resetValue(const String& deviceId)
{
    const String body = waitForBody(resetValueEx(deviceId));
    return body.isEmpty() ? body : readFederatedId(body);
}

String CorMobileCloud::getValueFromBody(const String& body)
{
    const Vector<Json> items = Json(body).getItems();
    if (items.empty())
        return String();
    String value;
    const JsonFieldBinding config[] = {
        {fieldTarget(&readPrivateObject), "private", JsonFieldType::ObjectCallback, JsonFieldPresence::Mandatory},
    };
    const bool read = ExtractionHelper::ExtractContent(config, items.front().getItems(), &value);
    CORSERVICES_CHECK(read, "Unexpected result", "ExtractionHelper::ExtractContent(config, items.begin()->getItems(), &content)");
    return value;
}

}  // namespace corservices
