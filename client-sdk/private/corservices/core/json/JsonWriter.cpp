// Building and editing JSON documents through member and array cursors.
#include <corservices/core/json/JsonWriter.h>

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/json/JsonParser.h"
#include "corservices/core/json/JsonRoot.h"
#include "corservices/core/json/cJSON.h"

#include <corservices/core/memory/Allocation.h>

#include <cstring>

namespace corservices {

namespace {

constexpr const char* kArrayExpression = "m_json.isTypeArray() || (m_json.m_item == 0 && m_parent != 0)";
constexpr const char* kObjectParentExpression = "m_parent != 0 && m_parent->type == cJSON_Object";

// The new node of each plain kind of value a writer takes.
cJSON* nodeOf(int value)
{
    return cJSON_CreateNumber(value);
}

cJSON* nodeOf(unsigned int value)
{
    return cJSON_CreateNumber(value);
}

cJSON* nodeOf(double value)
{
    return cJSON_CreateNumber(value);
}

cJSON* nodeOf(bool value)
{
    return cJSON_CreateBool(value);
}

cJSON* nodeOf(const char* text)
{
    return cJSON_CreateString(text);
}

cJSON* nodeOf(const String& text)
{
    return cJSON_CreateString(text.getUtf8());
}

cJSON* nodeOf(const char16_t* text)
{
    return nodeOf(String(text));
}

cJSON* nodeOf(const Vector<int>& values)
{
    return cJSON_CreateIntArray(values.data(), static_cast<int>(values.size()));
}

cJSON* nodeOf(const Vector<String>& texts)
{
    Vector<const char*> utf8;
    utf8.reserve(texts.size());
    for (const String& text : texts)
        utf8.push_back(text.getUtf8());
    return cJSON_CreateStringArray(utf8.data(), static_cast<int>(utf8.size()));
}

bool isObject(const cJSON* node)
{
    return node && node->type == cJSON_Object;
}

}  // namespace

JsonWriter::JsonWriter(JsonWriterType::Enum type)
    : JsonWriter(Json::owning(type == JsonWriterType::Array ? cJSON_CreateArray() : cJSON_CreateObject()), "",
                 nullptr)
{
}

JsonWriter::JsonWriter(const String& text) : JsonWriter(Json(text), "", nullptr) {}

JsonWriter::JsonWriter(const Json& value) : JsonWriter(value, value.getKeyFast(), nullptr) {}

JsonWriter::JsonWriter(const JsonWriter& other) : JsonWriter(other.m_json, other.getKeyName(), other.m_parent) {}

JsonWriter::JsonWriter(const Json& value, const char* key, cJSON* parent)
    : m_json(value), m_parent(parent), m_keyNamePtr(nullptr), m_keyName{}
{
    setKeyName(key);
}

JsonWriter::~JsonWriter()
{
    deleteArray(m_keyNamePtr, CORSERVICES_HERE);
}

String JsonWriter::renderContent(RenderType type) const
{
    return m_json.renderContent(type == Unformatted ? Json::Unformatted : Json::Formatted);
}

const char* JsonWriter::getKeyName() const
{
    return m_keyNamePtr ? m_keyNamePtr : m_keyName;
}

void JsonWriter::setKeyName(const char* key)
{
    deleteArray(m_keyNamePtr, CORSERVICES_HERE);
    m_keyName[0] = '\0';
    if (!key)
        return;
    const std::size_t size = std::strlen(key) + 1;
    if (size <= sizeof(m_keyName)) {
        std::memcpy(m_keyName, key, size);
        return;
    }
    m_keyNamePtr = allocateArray<char>(size, DefaultAlignment, LibraryCategory, CORSERVICES_HERE);
    if (m_keyNamePtr)
        std::memcpy(m_keyNamePtr, key, size);
}

JsonWriter JsonWriter::operator[](const String& key)
{
    return (*this)[key.getUtf8()];
}

JsonWriter JsonWriter::operator[](const char* key)
{
    CORSERVICES_CHECK(!m_json.m_item || isObject(m_json.m_item), "JsonWriter operator[] only allowed on object.",
                      "m_json.m_item == 0 || m_json.m_item->type == cJSON_Object");
    if (!key)
        key = "";
    cJSON* member = nullptr;
    if (m_json.m_item) {
        member = cJSON_GetObjectItem(m_json.m_item, key);
    } else if (isObject(m_parent)) {
        cJSON* object = cJSON_CreateObject();
        if (object) {
            m_json.m_item = object;
            cJSON_AddItemToObject(m_parent, getKeyName(), object);
        }
    }
    return JsonWriter(Json(m_json.m_root, member), key, m_json.m_item);
}

JsonWriter& JsonWriter::assignValue(cJSON* node)
{
    const bool allowed = isObject(m_parent);
    CORSERVICES_CHECK(allowed, "JsonWriter operator= only allowed on sub elements of object.",
                      kObjectParentExpression);
    if (!allowed) {
        cJSON_Delete(node);
        return *this;
    }
    setItem(node);
    return *this;
}

void JsonWriter::setItem(cJSON* node)
{
    // Without a node (nothing could be had, or an invalid value was assigned) the member stays as it was.
    if (!node)
        return;
    const bool replacing = m_json.m_item && cJSON_GetObjectItem(m_parent, getKeyName());
    m_json.m_item = node;
    if (replacing)
        cJSON_ReplaceItemInObject(m_parent, getKeyName(), node);
    else
        cJSON_AddItemToObject(m_parent, getKeyName(), node);
}

JsonWriter& JsonWriter::operator=(int value)
{
    return assignValue(nodeOf(value));
}

JsonWriter& JsonWriter::operator=(unsigned int value)
{
    return assignValue(nodeOf(value));
}

JsonWriter& JsonWriter::operator=(double value)
{
    return assignValue(nodeOf(value));
}

JsonWriter& JsonWriter::operator=(bool value)
{
    return assignValue(nodeOf(value));
}

JsonWriter& JsonWriter::operator=(const char* text)
{
    return assignValue(nodeOf(text));
}

JsonWriter& JsonWriter::operator=(const char16_t* text)
{
    return assignValue(nodeOf(text));
}

JsonWriter& JsonWriter::operator=(const String& text)
{
    return assignValue(nodeOf(text));
}

JsonWriter& JsonWriter::operator=(const Json& value)
{
    CORSERVICES_CHECK(value.m_item != nullptr, "Cannot insert empty Json.", "value.m_item != 0");
    return assignValue(copyOf(value));
}

JsonWriter& JsonWriter::operator=(const Vector<int>& values)
{
    return assignValue(nodeOf(values));
}

JsonWriter& JsonWriter::operator=(const Vector<String>& texts)
{
    return assignValue(nodeOf(texts));
}

JsonWriter& JsonWriter::operator=(const Vector<Json>& values)
{
    return assignValue(copiesOf(values));
}

void JsonWriter::setToNull()
{
    const bool allowed = isObject(m_parent);
    CORSERVICES_CHECK(allowed, "JsonWriter setToNull only allowed sub elements of object.", kObjectParentExpression);
    if (allowed)
        setItem(cJSON_CreateNull());
}

cJSON* JsonWriter::copyOf(const Json& value)
{
    return cJSON_Duplicate(value.m_item, 1);
}

cJSON* JsonWriter::copiesOf(const Vector<Json>& values)
{
    cJSON* array = cJSON_CreateArray();
    for (const Json& value : values)
        cJSON_AddItemToArray(array, copyOf(value));
    return array;
}

void JsonWriter::appendToArray(cJSON* node)
{
    CORSERVICES_CHECK(m_json.isTypeArray() || (!m_json.m_item && m_parent),
                      "JsonWriter addItemToArray only allowed on array.", kArrayExpression);
    if (!m_json.m_item && isObject(m_parent)) {
        cJSON* array = cJSON_CreateArray();
        if (array) {
            m_json.m_item = array;
            cJSON_AddItemToObject(m_parent, getKeyName(), array);
        }
    }
    if (!m_json.isTypeArray()) {
        cJSON_Delete(node);
        return;
    }
    cJSON_AddItemToArray(m_json.m_item, node);
}

void JsonWriter::addItemToArray(int value)
{
    appendToArray(nodeOf(value));
}

void JsonWriter::addItemToArray(double value)
{
    appendToArray(nodeOf(value));
}

void JsonWriter::addItemToArray(bool value)
{
    appendToArray(nodeOf(value));
}

void JsonWriter::addItemToArray(const char* text)
{
    CORSERVICES_CHECK(m_json.m_item || m_parent, "JsonWriter addItemToArray only allowed on array.",
                      "m_json.m_item != 0 || m_parent != 0");
    appendToArray(nodeOf(text));
}

void JsonWriter::addItemToArray(const char16_t* text)
{
    appendToArray(nodeOf(text));
}

void JsonWriter::addItemToArray(const String& text)
{
    appendToArray(nodeOf(text));
}

void JsonWriter::addItemToArray(const Json& value)
{
    appendToArray(copyOf(value));
}

void JsonWriter::addItemToArray(const Vector<int>& values)
{
    appendToArray(nodeOf(values));
}

void JsonWriter::addItemToArray(const Vector<String>& texts)
{
    appendToArray(nodeOf(texts));
}

void JsonWriter::addItemToArray(const Vector<Json>& values)
{
    appendToArray(copiesOf(values));
}

void JsonWriter::addNullToArray()
{
    appendToArray(cJSON_CreateNull());
}

bool JsonWriter::replaceInArray(unsigned int index, cJSON* node)
{
    CORSERVICES_CHECK(m_json.isTypeArray() || (!m_json.m_item && m_parent),
                      "JsonWriter replaceItemInArray only allowed on array.", kArrayExpression);
    if (node && m_json.isTypeArray() && index < static_cast<unsigned int>(cJSON_GetArraySize(m_json.m_item))) {
        cJSON_ReplaceItemInArray(m_json.m_item, static_cast<int>(index), node);
        return true;
    }
    cJSON_Delete(node);
    return false;
}

bool JsonWriter::replaceItemInArray(unsigned int index, const Vector<int>& values)
{
    return replaceInArray(index, nodeOf(values));
}

bool JsonWriter::replaceItemInArray(unsigned int index, const Vector<Json>& values)
{
    return replaceInArray(index, copiesOf(values));
}

bool JsonWriter::replaceItemInArray(unsigned int index, const Vector<String>& texts)
{
    return replaceInArray(index, nodeOf(texts));
}

bool JsonWriter::replaceItemInArray(unsigned int index, const Json& value)
{
    return replaceInArray(index, copyOf(value));
}

bool JsonWriter::replaceItemInArray(unsigned int index, const String& text)
{
    return replaceInArray(index, nodeOf(text));
}

bool JsonWriter::replaceItemInArray(unsigned int index, int value)
{
    return replaceInArray(index, nodeOf(value));
}

bool JsonWriter::replaceItemInArray(unsigned int index, double value)
{
    return replaceInArray(index, nodeOf(value));
}

bool JsonWriter::replaceItemInArray(unsigned int index, const char* text)
{
    return replaceInArray(index, nodeOf(text));
}

bool JsonWriter::replaceItemInArray(unsigned int index, const char16_t* text)
{
    return replaceInArray(index, nodeOf(text));
}

bool JsonWriter::replaceItemInArray(unsigned int index, bool value)
{
    return replaceInArray(index, nodeOf(value));
}

bool JsonWriter::replaceItemInArrayWithNull(unsigned int index)
{
    return replaceInArray(index, cJSON_CreateNull());
}

bool JsonWriter::replaceItemInArrayWithJsonString(unsigned int index, const String& text)
{
    cJSON* parsed = cJSON_Parse(text.getUtf8());
    CORSERVICES_CHECK(parsed != nullptr, "Parsing failed", "jsonObj != 0");
    if (!parsed)
        return false;
    return replaceInArray(index, parsed);
}

void JsonWriter::addJsonStringToArray(const String& text)
{
    cJSON* parsed = cJSON_Parse(text.getUtf8());
    CORSERVICES_CHECK(parsed != nullptr, "Parsing failed", "jsonObj != 0");
    appendToArray(parsed);
}

void JsonWriter::addJsonStringToObject(const String& key, const String& text)
{
    CORSERVICES_CHECK(isObject(m_json.m_item), "JsonWriter addJsonStringToObject only allowed on object elements.",
                      "m_json.m_item != 0 && m_json.m_item->type == cJSON_Object");
    Json jsonToAdd(text);
    CORSERVICES_CHECK(jsonToAdd.isValid(), "JsonWriter addJsonStringToObject received invalid JSON string.",
                      "jsonToAdd.isValid()");
    addItemReferenceToObject_ObjectWillSurviveItem(key, jsonToAdd);
}

void JsonWriter::addItemReferenceToObject_ItemWillSurviveObject(const String& key, const Json& value)
{
    addItemReferenceToObject_ItemWillSurviveObject(key.getUtf8(), value);
}

void JsonWriter::addItemReferenceToObject_ItemWillSurviveObject(const char* key, const Json& value)
{
    if (isObject(m_json.m_item))
        cJSON_AddItemReferenceToObject(m_json.m_item, key, value.m_item);
}

cJSON* JsonWriter::takeOver(Json& value) const
{
    Json::CjsonRoot* owner = value.m_root.getPtr();
    const bool soleRoot = owner && owner->m_node == value.m_item && owner->getRefCount() == 1;
    if (!soleRoot)
        return copyOf(value);
    // The old owner now deletes nothing; the tree lives on in this document.
    owner->m_node = nullptr;
    return value.m_item;
}

void JsonWriter::addItemReferenceToArray_ArrayWillSurviveItem(Json& value)
{
    CORSERVICES_CHECK(m_json.isTypeArray(), "JsonWriter addItemToArray only allowed on array.",
                      "m_json.isTypeArray()");
    CORSERVICES_CHECK(value.isValid(), "The provided value is invalid", "value.isValid()");
    if (!m_json.isTypeArray() || !value.isValid())
        return;
    cJSON* node = takeOver(value);
    if (!node)
        return;
    cJSON_AddItemToArray(m_json.m_item, node);
    value = Json(m_json.m_root, node);
}

void JsonWriter::addItemReferenceToObject_ObjectWillSurviveItem(const String& key, Json& value)
{
    if (!isObject(m_json.m_item) || !value.isValid())
        return;
    cJSON* node = takeOver(value);
    if (!node)
        return;
    cJSON_AddItemToObject(m_json.m_item, key.getUtf8(), node);
    value = Json(m_json.m_root, node);
}

}  // namespace corservices
