// The library's builder of JSON documents: a cursor on a place in a document. A writer stands either for an
// existing value or for a member that does not exist yet (pending), which the first assignment creates. Members are
// reached with operator[] and given values with operator=; arrays grow with addItemToArray. Assigning to an
// existing member replaces (and deletes) the old value, so views of it must not be used afterwards. Misuse is
// reported as a failed check and then leaves the document unchanged. One thread at a time per document.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct cJSON;

struct CORSERVICES_API JsonWriterType {
    // Any value but Array makes an object.
    enum Enum : std::int32_t {
        Object = 0,
        Array = 1,
    };

    JsonWriterType& operator=(const JsonWriterType&) { return *this; }
    JsonWriterType& operator=(JsonWriterType&&) { return *this; }
};

class CORSERVICES_API JsonWriter : public RootObject {
public:
    // Any value but Unformatted renders formatted.
    enum RenderType : std::uint32_t {
        Unformatted = 0,
        Formatted = 1,
    };

    // A new document holding an empty object or array.
    explicit JsonWriter(JsonWriterType::Enum type = JsonWriterType::Object);
    // A writer over the parsed text (a writer with no value when it does not parse).
    explicit JsonWriter(const String& text);
    // A writer over the same document and node as `value`, keyed by the node's member name.
    explicit JsonWriter(const Json& value);
    JsonWriter(const JsonWriter& other);
    // Two writers never share a key buffer; assign values, not writers.
    JsonWriter& operator=(const JsonWriter&) = delete;
    virtual ~JsonWriter();

    const Json& getJson() const { return m_json; }
    String renderContent(RenderType type) const;

    // The member with the key (any letter case), or a pending writer for it. Indexing a pending writer creates it
    // as an empty object, so that w["a"]["b"] = 1 builds {"a":{"b":1}}.
    JsonWriter operator[](const String& key);
    JsonWriter operator[](const char* key);

    // Each makes a new value of the member this writer stands for (a member of an object only).
    JsonWriter& operator=(int value);
    JsonWriter& operator=(unsigned int value);
    JsonWriter& operator=(double value);
    JsonWriter& operator=(bool value);
    JsonWriter& operator=(const char* text);
    JsonWriter& operator=(const char16_t* text);
    JsonWriter& operator=(const String& text);
    // A deep copy: later changes of the source do not show here.
    JsonWriter& operator=(const Json& value);
    JsonWriter& operator=(const Vector<int>& values);
    JsonWriter& operator=(const Vector<String>& texts);
    // Deep copies of the valid elements.
    JsonWriter& operator=(const Vector<Json>& values);
    void setToNull();

    // Each appends one element to the array this writer stands for (a pending member becomes the array). A vector
    // appends one element that is itself an array.
    void addItemToArray(int value);
    void addItemToArray(double value);
    void addItemToArray(bool value);
    void addItemToArray(const char* text);
    void addItemToArray(const char16_t* text);
    void addItemToArray(const String& text);
    void addItemToArray(const Json& value);
    void addItemToArray(const Vector<int>& values);
    void addItemToArray(const Vector<String>& texts);
    void addItemToArray(const Vector<Json>& values);
    void addNullToArray();

    // Each replaces the element at `index` of the array and says whether it did; an index at or past the end (or a
    // pending member) changes nothing: replacing never lengthens an array.
    bool replaceItemInArray(unsigned int index, const Vector<int>& values);
    bool replaceItemInArray(unsigned int index, const Vector<Json>& values);
    bool replaceItemInArray(unsigned int index, const Vector<String>& texts);
    bool replaceItemInArray(unsigned int index, const Json& value);
    bool replaceItemInArray(unsigned int index, const String& text);
    bool replaceItemInArray(unsigned int index, int value);
    bool replaceItemInArray(unsigned int index, double value);
    bool replaceItemInArray(unsigned int index, const char* text);
    bool replaceItemInArray(unsigned int index, const char16_t* text);
    bool replaceItemInArray(unsigned int index, bool value);
    bool replaceItemInArrayWithNull(unsigned int index);
    bool replaceItemInArrayWithJsonString(unsigned int index, const String& text);

    // The parsed text as one more element, or as the member `key`; nothing when it does not parse.
    void addJsonStringToArray(const String& text);
    void addJsonStringToObject(const String& key, const String& text);

    // The library's own records put existing trees into a document without copying them:
    // - the ..._ItemWillSurviveObject forms add a member that borrows `value`'s node and children, so `value`'s
    //   document must outlive this one;
    // - the ..._WillSurviveItem forms move `value`'s tree into this document and re-point `value` at it there. When
    //   `value` is not the root of a document only it holds, its tree is copied instead, so no other view is left
    //   pointing into a tree it no longer owns.
    void addItemReferenceToObject_ItemWillSurviveObject(const String& key, const Json& value);
    void addItemReferenceToObject_ItemWillSurviveObject(const char* key, const Json& value);
    void addItemReferenceToArray_ArrayWillSurviveItem(Json& value);
    void addItemReferenceToObject_ObjectWillSurviveItem(const String& key, Json& value);

private:
    CORSERVICES_INTERNAL JsonWriter(const Json& value, const char* key, cJSON* parent);

    CORSERVICES_INTERNAL const char* getKeyName() const;
    CORSERVICES_INTERNAL void setKeyName(const char* key);
    CORSERVICES_INTERNAL void setItem(cJSON* node);
    CORSERVICES_INTERNAL JsonWriter& assignValue(cJSON* node);
    CORSERVICES_INTERNAL void appendToArray(cJSON* node);
    CORSERVICES_INTERNAL bool replaceInArray(unsigned int index, cJSON* node);
    // `value`'s node moved out of its document, or a copy of it (see above).
    CORSERVICES_INTERNAL cJSON* takeOver(Json& value) const;
    // A deep copy of the value's node; an array of copies of the valid elements.
    CORSERVICES_INTERNAL static cJSON* copyOf(const Json& value);
    CORSERVICES_INTERNAL static cJSON* copiesOf(const Vector<Json>& values);

    Json m_json;
    cJSON* m_parent;
    char* m_keyNamePtr;
    char m_keyName[16];
};

}  // namespace corservices
