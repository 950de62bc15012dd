// Views of JSON documents: construction from text, member and element access, copies and rendering.
#include <corservices/core/json/Json.h>

#include "corservices/core/json/JsonParser.h"
#include "corservices/core/json/JsonPrinter.h"
#include "corservices/core/json/JsonRoot.h"
#include "corservices/core/json/cJSON.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

namespace {

// A new document owning `node` (deleted at once when the host has no memory for the owner).
SmartPtr<Json::CjsonRoot> makeDocument(cJSON* node)
{
    Json::CjsonRoot* root = newObject<Json::CjsonRoot>(CORSERVICES_HERE, node);
    if (!root)
        cJSON_Delete(node);
    return SmartPtr<Json::CjsonRoot>(root);
}

// The document of the parsed text, and its root node (null when the text does not parse).
SmartPtr<Json::CjsonRoot> parseDocument(const char* text, cJSON*& item)
{
    SmartPtr<Json::CjsonRoot> root = makeDocument(nullptr);
    item = nullptr;
    if (root.isValid() && text && *text)
        root->m_node = item = cJSON_Parse(text);
    return root;
}

}  // namespace

Json::CjsonRoot::~CjsonRoot()
{
    cJSON_Delete(m_node);
    m_node = nullptr;
}

Json::Json() : Json("{}") {}

Json::Json(const String& text) : Json(text.getUtf8()) {}

Json::Json(const char* text) : m_root(), m_item(nullptr)
{
    m_root = parseDocument(text, m_item);
}

Json::Json(const Json& other) : RefCountedObject(), m_root(other.m_root), m_item(other.m_item) {}

Json::Json(const SmartPtr<CjsonRoot>& root, cJSON* item) : m_root(root), m_item(item) {}

Json::~Json() = default;

Json& Json::operator=(const Json& other)
{
    if (this == &other)
        return *this;
    m_root = other.m_root;
    m_item = other.m_item;
    return *this;
}

Json Json::owning(cJSON* node)
{
    SmartPtr<CjsonRoot> root = makeDocument(node);
    return Json(root, root.isValid() ? node : nullptr);
}

Json Json::makeInvalid()
{
    return owning(nullptr);
}

Json Json::operator[](const String& key) const
{
    return (*this)[key.getUtf8()];
}

Json Json::operator[](const char* key) const
{
    cJSON* child = m_item ? cJSON_GetObjectItem(m_item, key) : nullptr;
    if (!child)
        return makeInvalid();
    return Json(m_root, child);
}

Json Json::cloneInstance() const
{
    return owning(cJSON_Duplicate(m_item, 1));
}

Vector<Json> Json::getItems() const
{
    if (!hasType(cJSON_Array) && !hasType(cJSON_Object))
        return Vector<Json>();
    return getChildren();
}

Vector<Json> Json::getChildren() const
{
    Vector<Json> children;
    children.reserve(static_cast<std::size_t>(cJSON_GetArraySize(m_item)));
    for (cJSON* child = m_item->child; child; child = child->next)
        children.push_back(Json(m_root, child));
    return children;
}

int Json::getItemsCount() const
{
    return m_item ? cJSON_GetArraySize(m_item) : 0;
}

String Json::getKey() const
{
    return String(getKeyFast());
}

const char* Json::getKeyFast() const
{
    return m_item ? cJSON_GetKey(m_item) : "";
}

bool Json::hasType(std::uint32_t type) const
{
    return m_item && m_item->type == type;
}

JsonValueType::Enum Json::getType() const
{
    return m_item ? static_cast<JsonValueType::Enum>(m_item->type) : JsonValueType::Invalid;
}

bool Json::isTypeArray() const
{
    return hasType(cJSON_Array);
}

bool Json::isTypeBoolean() const
{
    return hasType(cJSON_False) || hasType(cJSON_True);
}

bool Json::isTypeNull() const
{
    return hasType(cJSON_NULL);
}

bool Json::isTypeNumber() const
{
    return hasType(cJSON_Number);
}

bool Json::isTypeObject() const
{
    return hasType(cJSON_Object);
}

bool Json::isTypeString() const
{
    return hasType(cJSON_String);
}

bool Json::getValue(int& value) const
{
    if (!isTypeNumber())
        return false;
    value = m_item->valueint;
    return true;
}

bool Json::getValue(double& value) const
{
    if (!isTypeNumber())
        return false;
    value = m_item->valuedouble;
    return true;
}

bool Json::getValue(String& value) const
{
    if (!isTypeString())
        return false;
    value = m_item->valuestring;
    return true;
}

bool Json::getValue(bool& value) const
{
    if (!isTypeBoolean())
        return false;
    value = m_item->type == cJSON_True;
    return true;
}

bool Json::getValues(Vector<Json>& values) const
{
    if (!isTypeArray())
        return false;
    values = getChildren();
    return true;
}

Vector<Json> Json::getValueArray() const
{
    return isTypeArray() ? getChildren() : Vector<Json>();
}

bool Json::getValueBoolean() const
{
    return hasType(cJSON_True);
}

double Json::getValueDouble() const
{
    return isTypeNumber() ? m_item->valuedouble : 0.0;
}

int Json::getValueInteger() const
{
    return isTypeNumber() ? m_item->valueint : 0;
}

String Json::getValueString() const
{
    return isTypeString() ? String(m_item->valuestring) : String();
}

const char* Json::getValueStringFast() const
{
    return m_item ? m_item->valuestring : nullptr;
}

String Json::renderContent(RenderType type) const
{
    if (!m_item)
        return String();
    return String(type == Formatted ? cJSON_Print(m_item) : cJSON_PrintUnformatted(m_item));
}

StringStream& operator<<(StringStream& stream, const Json& value)
{
    return stream << value.renderContent(Json::Unformatted);
}

}  // namespace corservices
