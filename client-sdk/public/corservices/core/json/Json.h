// The library's read view of a JSON value: one node of a document together with a shared, reference-counted owner
// of the whole document. Copies are cheap (one reference) and any copy keeps the document alive. Member names match
// without regard to letter case. Reads never fail loudly: a wrong type or an invalid view gives false, 0, 0.0, an
// empty text or an empty vector. A document is read by several threads only while nobody changes it.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct cJSON;
class JsonWriter;
class StringStream;

// The node type codes, and Invalid for a view without a node. A node that borrows another's content (a reference)
// reports its code plus 0x100, which matches none of these.
struct CORSERVICES_API JsonValueType {
    enum Enum : std::uint32_t {
        False = 0,
        True = 1,
        Null = 2,
        Number = 3,
        String = 4,
        Array = 5,
        Object = 6,
        Invalid = 7,
    };

    JsonValueType& operator=(const JsonValueType&) { return *this; }
    JsonValueType& operator=(JsonValueType&&) { return *this; }
};

class CORSERVICES_API Json : public RefCountedObject {
public:
    // The owner of one document, which deletes the tree when the last view lets go of it; the library's own
    // (JsonRoot.h, not exported).
    class CjsonRoot;

    // Formatted puts members on lines of their own; any other value renders compact.
    enum RenderType : std::uint32_t {
        Unformatted = 0,
        Formatted = 1,
    };

    // The empty object.
    Json();
    // The parsed text (UTF-8); invalid when it is empty or does not parse. Text after the first value is ignored.
    explicit Json(const String& text);
    // The same for a C text; null is invalid.
    explicit Json(const char* text);
    Json(const Json& other);
    ~Json() override;
    Json& operator=(const Json& other);

    // The first member with the key (any letter case); invalid when there is none or this view is invalid. On an
    // array only the empty key matches, giving the first element.
    Json operator[](const String& key) const;
    Json operator[](const char* key) const;

    // A deep copy in a document of its own, keeping the node's key on its root.
    Json cloneInstance() const;
    // The elements or members in order, sharing this document; empty for anything but an array or an object.
    Vector<Json> getItems() const;
    int getItemsCount() const;
    // The node's member name; empty for an invalid view or an unnamed node.
    String getKey() const;
    // The same in place, valid while the document lives.
    const char* getKeyFast() const;

    bool isValid() const { return m_item != nullptr; }
    JsonValueType::Enum getType() const;
    bool isTypeArray() const;
    bool isTypeBoolean() const;
    bool isTypeNull() const;
    bool isTypeNumber() const;
    bool isTypeObject() const;
    bool isTypeString() const;

    // True and the value when the node is of the matching kind; otherwise false and `value` untouched.
    bool getValue(int& value) const;
    bool getValue(double& value) const;
    bool getValue(String& value) const;
    bool getValue(bool& value) const;
    // True with the elements of an array (the vector cleared first); otherwise false and the vector untouched.
    bool getValues(Vector<Json>& values) const;

    Vector<Json> getValueArray() const;
    // True only for a true node.
    bool getValueBoolean() const;
    double getValueDouble() const;
    int getValueInteger() const;
    String getValueString() const;
    // The node's own text, no copy and no type test: null for anything but a string.
    const char* getValueStringFast() const;

    // The value as JSON text; empty for an invalid view.
    String renderContent(RenderType type) const;

private:
    friend class JsonWriter;

    CORSERVICES_INTERNAL Json(const SmartPtr<CjsonRoot>& root, cJSON* item);
    // A view of `node` as the root of a new document of its own (invalid, the node deleted, when the host has no
    // memory for the owner; invalid as well for a null node).
    CORSERVICES_INTERNAL static Json owning(cJSON* node);
    // An invalid view that owns an empty document of its own.
    CORSERVICES_INTERNAL static Json makeInvalid();
    // Views of the children of the node, sharing this document.
    CORSERVICES_INTERNAL Vector<Json> getChildren() const;
    CORSERVICES_INTERNAL bool hasType(std::uint32_t type) const;

    SmartPtr<CjsonRoot> m_root;
    cJSON* m_item;
};

// The compact text of the value: the form every log line that shows JSON uses.
CORSERVICES_API StringStream& operator<<(StringStream& stream, const Json& value);

}  // namespace corservices
