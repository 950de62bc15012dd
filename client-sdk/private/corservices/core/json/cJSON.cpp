// Node operations of the library's JSON trees: creating, linking, looking up, replacing, copying and deleting
// nodes, and the keys and strings they own.
#include "corservices/core/json/cJSON.h"

#include "corservices/core/json/JsonNodes.h"
#include "corservices/core/json/JsonTextArena.h"
#include "corservices/core/types/AsciiCase.h"


#include <cstring>

namespace corservices {

namespace {

// Keeps `text` (null leaves the node without a key) as the node's key of its own; the node's key is empty.
void setLongKey(cJSON* node, char* text)
{
    if (!text)
        return;
    std::memcpy(node->key, &text, sizeof(text));
    node->key[cJSON_ShortKeySize - 1] = cJSON_LongKeyMark;
}

void appendChild(cJSON* parent, cJSON* item)
{
    cJSON* last = parent->child;
    if (!last) {
        parent->child = item;
        return;
    }
    while (last->next)
        last = last->next;
    cJSON_AppendSibling(last, item);
}

cJSON* findByKey(const cJSON* parent, const char* key)
{
    if (!parent)
        return nullptr;
    for (cJSON* child = parent->child; child; child = child->next) {
        if (cJSON_strcasecmp(cJSON_GetKey(child), key) == 0)
            return child;
    }
    return nullptr;
}

cJSON* detach(cJSON* parent, cJSON* item)
{
    if (item->prev)
        item->prev->next = item->next;
    if (item->next)
        item->next->prev = item->prev;
    if (item == parent->child)
        parent->child = item->next;
    item->prev = nullptr;
    item->next = nullptr;
    return item;
}

void replace(cJSON* parent, cJSON* old, cJSON* newItem)
{
    newItem->next = old->next;
    newItem->prev = old->prev;
    if (newItem->next)
        newItem->next->prev = newItem;
    if (old == parent->child)
        parent->child = newItem;
    else
        newItem->prev->next = newItem;
    old->next = nullptr;
    old->prev = nullptr;
    cJSON_Delete(old);
}

// A pool node holding a byte copy of `item` that borrows its children and text.
cJSON* createReference(const cJSON* item)
{
    cJSON* reference = cJSON_New_Item();
    if (!reference)
        return nullptr;
    const std::uint32_t poolId = reference->poolId;
    *reference = *item;
    reference->poolId = poolId;
    cJSON_ClearKey(reference);
    reference->type |= cJSON_IsReference;
    reference->next = nullptr;
    reference->prev = nullptr;
    return reference;
}

cJSON* createTyped(std::uint32_t type)
{
    cJSON* node = cJSON_New_Item();
    if (node)
        node->type = type;
    return node;
}

// An array of `count` elements made by `makeElement(i)`; it stops, returning what was built, at the first element
// that cannot be had.
template <class MakeElement>
cJSON* createArrayOf(int count, MakeElement makeElement)
{
    cJSON* array = cJSON_CreateArray();
    cJSON* previous = nullptr;
    for (int i = 0; array && i < count; ++i) {
        cJSON* element = makeElement(i);
        if (!element)
            return array;
        previous = cJSON_LinkChild(array, previous, element);
    }
    return array;
}

// Nodes on their way back to the pools, handed over a batch at a time so that deleting a tree takes the pools' lock
// once per batch rather than once per node.
class NodeReturn {
public:
    NodeReturn() = default;
    ~NodeReturn() { flush(); }
    NodeReturn(const NodeReturn&) = delete;
    NodeReturn& operator=(const NodeReturn&) = delete;

    void add(cJSON* node)
    {
        m_nodes[m_count++] = node;
        if (m_count == kBatch)
            flush();
    }

private:
    static constexpr std::uint32_t kBatch = 64;

    void flush()
    {
        if (m_count)
            JsonNodes::giveBack(m_nodes, m_count);
        m_count = 0;
    }

    cJSON* m_nodes[kBatch];
    std::uint32_t m_count = 0;
};

// A parse takes its nodes in runs of neighbouring slots and in the order this walk visits them, so the nodes a
// few places further on in memory are most likely the next ones: they are asked for ahead, as the processor's
// own look-ahead does not follow the walk far enough to hide the wait for memory. The address is only a hint and
// is never read.
void prefetchAhead(const cJSON* item)
{
    constexpr std::uintptr_t kAhead = 16 * sizeof(cJSON);
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(item) + kAhead));
}

void deleteChain(cJSON* item, NodeReturn& nodes, JsonTextRelease& texts)
{
    while (item) {
        prefetchAhead(item);
        cJSON* next = item->next;
        if (!(item->type & cJSON_IsReference)) {
            deleteChain(item->child, nodes, texts);
            texts.add(item->valuestring);
        }
        // The node is left as it is: the pool blanks it when it hands it out again.
        texts.add(cJSON_LongKey(item));
        nodes.add(item);
        item = next;
    }
}

}  // namespace

void* cJSON_malloc(std::size_t size)
{
    return allocateJsonText(size);
}

void cJSON_free(void* block)
{
    releaseJsonText(static_cast<char*>(block));
}

char* cJSON_strdup(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(cJSON_malloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

int cJSON_strcasecmp(const char* first, const char* second)
{
    if (!first || !second)
        return first == second ? 0 : 1;
    const auto* a = reinterpret_cast<const unsigned char*>(first);
    const auto* b = reinterpret_cast<const unsigned char*>(second);
    for (; toLowerAscii(*a) == toLowerAscii(*b); ++a, ++b) {
        if (*a == 0)
            return 0;
    }
    return toLowerAscii(*a) - toLowerAscii(*b);
}

void cJSON_InitHooks(cJSON_Hooks*) {}

const char* cJSON_GetKey(const cJSON* node)
{
    const char* longKey = cJSON_LongKey(node);
    return longKey ? longKey : node->key;
}

bool cJSON_HasKey(const cJSON* node)
{
    return node->key[0] != '\0' || node->key[cJSON_ShortKeySize - 1] == cJSON_LongKeyMark;
}

char* cJSON_LongKey(const cJSON* node)
{
    if (node->key[cJSON_ShortKeySize - 1] != cJSON_LongKeyMark)
        return nullptr;
    char* text;
    std::memcpy(&text, node->key, sizeof(text));
    return text;
}

void cJSON_SetKey(cJSON* node, const char* key)
{
    if (key == node->key || key == cJSON_LongKey(node))
        return;
    cJSON_FreeKey(node);
    if (!key)
        return;
    const std::size_t size = std::strlen(key) + 1;
    if (size > cJSON_ShortKeySize)
        setLongKey(node, cJSON_strdup(key));
    else
        std::memcpy(node->key, key, size);
}

void cJSON_FreeKey(cJSON* node)
{
    cJSON_free(cJSON_LongKey(node));
    cJSON_ClearKey(node);
}

void cJSON_ClearKey(cJSON* node)
{
    node->key[0] = '\0';
    node->key[cJSON_ShortKeySize - 1] = '\0';
}

void cJSON_AdoptKey(cJSON* node, char* text, std::size_t length)
{
    if (length >= cJSON_ShortKeySize) {
        setLongKey(node, text);
        return;
    }
    std::memcpy(node->key, text, length + 1);
    cJSON_free(text);
}

cJSON* cJSON_AppendSibling(cJSON* previous, cJSON* node)
{
    previous->next = node;
    node->prev = previous;
    return node;
}

cJSON* cJSON_LinkChild(cJSON* parent, cJSON* previous, cJSON* node)
{
    if (previous)
        return cJSON_AppendSibling(previous, node);
    parent->child = node;
    return node;
}

cJSON* cJSON_New_Item()
{
    return JsonNodes::take();
}

cJSON* cJSON_CreateNull()
{
    return createTyped(cJSON_NULL);
}

cJSON* cJSON_CreateTrue()
{
    return createTyped(cJSON_True);
}

cJSON* cJSON_CreateFalse()
{
    return createTyped(cJSON_False);
}

cJSON* cJSON_CreateBool(int value)
{
    return createTyped(value ? cJSON_True : cJSON_False);
}

std::int32_t cJSON_IntegerOf(double value)
{
    // The comparisons are false for NaN too.
    if (value > -2147483649.0 && value < 2147483648.0)
        return static_cast<std::int32_t>(value);
    return INT32_MIN;
}

cJSON* cJSON_CreateNumber(double value)
{
    cJSON* node = createTyped(cJSON_Number);
    if (node) {
        node->valuedouble = value;
        node->valueint = cJSON_IntegerOf(value);
    }
    return node;
}

cJSON* cJSON_CreateString(const char* text)
{
    cJSON* node = createTyped(cJSON_String);
    if (node)
        node->valuestring = cJSON_strdup(text);
    return node;
}

cJSON* cJSON_CreateArray()
{
    return createTyped(cJSON_Array);
}

cJSON* cJSON_CreateObject()
{
    return createTyped(cJSON_Object);
}

cJSON* cJSON_CreateIntArray(const int* values, int count)
{
    return createArrayOf(count, [values](int i) { return cJSON_CreateNumber(values[i]); });
}

cJSON* cJSON_CreateFloatArray(const float* values, int count)
{
    return createArrayOf(count, [values](int i) { return cJSON_CreateNumber(values[i]); });
}

cJSON* cJSON_CreateDoubleArray(const double* values, int count)
{
    return createArrayOf(count, [values](int i) { return cJSON_CreateNumber(values[i]); });
}

cJSON* cJSON_CreateStringArray(const char* const* texts, int count)
{
    return createArrayOf(count, [texts](int i) { return cJSON_CreateString(texts[i]); });
}

void cJSON_AddItemToArray(cJSON* array, cJSON* item)
{
    if (array && item)
        appendChild(array, item);
}

void cJSON_AddItemToObject(cJSON* object, const char* key, cJSON* item)
{
    if (!object || !item)
        return;
    cJSON_SetKey(item, key);
    appendChild(object, item);
}

void cJSON_AddItemReferenceToArray(cJSON* array, cJSON* item)
{
    if (!array || !item)
        return;
    cJSON_AddItemToArray(array, createReference(item));
}

void cJSON_AddItemReferenceToObject(cJSON* object, const char* key, cJSON* item)
{
    if (!object || !item)
        return;
    cJSON_AddItemToObject(object, key, createReference(item));
}

int cJSON_GetArraySize(const cJSON* node)
{
    int count = 0;
    for (const cJSON* child = node ? node->child : nullptr; child; child = child->next)
        ++count;
    return count;
}

cJSON* cJSON_GetArrayItem(const cJSON* node, int index)
{
    if (!node || index < 0)
        return nullptr;
    cJSON* child = node->child;
    for (; child && index > 0; --index)
        child = child->next;
    return child;
}

cJSON* cJSON_GetObjectItem(const cJSON* node, const char* key)
{
    return findByKey(node, key);
}

cJSON* cJSON_DetachItemFromArray(cJSON* node, int index)
{
    cJSON* item = cJSON_GetArrayItem(node, index);
    return item ? detach(node, item) : nullptr;
}

cJSON* cJSON_DetachItemFromObject(cJSON* node, const char* key)
{
    cJSON* item = findByKey(node, key);
    return item ? detach(node, item) : nullptr;
}

void cJSON_DeleteItemFromArray(cJSON* node, int index)
{
    cJSON_Delete(cJSON_DetachItemFromArray(node, index));
}

void cJSON_DeleteItemFromObject(cJSON* node, const char* key)
{
    cJSON_Delete(cJSON_DetachItemFromObject(node, key));
}

void cJSON_ReplaceItemInArray(cJSON* node, int index, cJSON* newItem)
{
    cJSON* old = cJSON_GetArrayItem(node, index);
    if (old && newItem)
        replace(node, old, newItem);
}

void cJSON_ReplaceItemInObject(cJSON* node, const char* key, cJSON* newItem)
{
    cJSON* old = findByKey(node, key);
    if (!old || !newItem)
        return;
    // The key may be the old member's own text, so it is copied before the old member goes.
    cJSON_SetKey(newItem, key);
    replace(node, old, newItem);
}

cJSON* cJSON_Duplicate(const cJSON* item, int recurse)
{
    if (!item)
        return nullptr;
    cJSON* copy = cJSON_New_Item();
    if (!copy)
        return nullptr;
    copy->type = item->type & ~cJSON_IsReference;
    copy->valueint = item->valueint;
    copy->valuedouble = item->valuedouble;
    if (item->valuestring) {
        copy->valuestring = cJSON_strdup(item->valuestring);
        if (!copy->valuestring) {
            cJSON_Delete(copy);
            return nullptr;
        }
    }
    if (cJSON_HasKey(item)) {
        cJSON_SetKey(copy, cJSON_GetKey(item));
        if (!cJSON_HasKey(copy)) {
            cJSON_Delete(copy);
            return nullptr;
        }
    }
    if (!recurse)
        return copy;
    cJSON* previous = nullptr;
    for (const cJSON* child = item->child; child; child = child->next) {
        cJSON* childCopy = cJSON_Duplicate(child, 1);
        if (!childCopy) {
            cJSON_Delete(copy);
            return nullptr;
        }
        previous = cJSON_LinkChild(copy, previous, childCopy);
    }
    return copy;
}

void cJSON_Delete(cJSON* item)
{
    NodeReturn nodes;
    JsonTextRelease texts;
    deleteChain(item, nodes, texts);
}

}  // namespace corservices
