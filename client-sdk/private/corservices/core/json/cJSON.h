// The node of every JSON document of the library and the operations on node trees. The function set follows the
// familiar cJSON API, but the nodes differ: they come from the pools of JsonNodesPoolManager (never one by one from
// the heap), carry their pool id, and keep member keys of up to 15 bytes inside the node. Key
// lookups ignore ASCII letter case and keep duplicates in document order. Strings and long keys come from the
// library's allocator, a parse's many at a time (JsonTextArena.h). A tree is used by one thread at a time; taking and giving back nodes is thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corservices {

// One node fills one 64-byte cache line and the pools place it on one, so a node costs a single line to take, fill
// and delete. Whether a node is free is kept by its pool, not in the node.
struct cJSON {
    cJSON* next;   // next sibling, null at the end
    cJSON* prev;   // previous sibling, null at the front
    cJSON* child;  // first element or member of an array or object
    // The text of a string node, owned unless the node is a reference.
    char* valuestring;
    double valuedouble;
    // The number truncated toward zero; -2147483648 for anything outside the 32-bit range.
    std::int32_t valueint;
    // The type code in the low byte, possibly with cJSON_IsReference.
    std::uint32_t type : 9;
    std::uint32_t poolId : 23;
    // A key of at most 15 bytes, terminated, or for a longer one the address of its own text in the first bytes and
    // cJSON_LongKeyMark in the last; empty means no key. Read and written through the key functions below.
    char key[16];
};
static_assert(sizeof(cJSON) == 64, "a node is one cache line");

inline constexpr std::uint32_t cJSON_False = 0;
inline constexpr std::uint32_t cJSON_True = 1;
inline constexpr std::uint32_t cJSON_NULL = 2;
inline constexpr std::uint32_t cJSON_Number = 3;
inline constexpr std::uint32_t cJSON_String = 4;
inline constexpr std::uint32_t cJSON_Array = 5;
inline constexpr std::uint32_t cJSON_Object = 6;
// The node borrows `child` and `valuestring` from another node and never frees them.
inline constexpr std::uint32_t cJSON_IsReference = 256;

inline constexpr std::size_t cJSON_ShortKeySize = sizeof(cJSON::key);
// The last key byte of a node whose key is a text of its own; a key held in the node ends with a terminator there.
inline constexpr char cJSON_LongKeyMark = 1;
// The most pools the 23 bits of a node's pool id can name.
inline constexpr std::uint32_t cJSON_MaxPools = 1u << 23;

// Accepted for compatibility and ignored: strings always come from the library's allocator.
struct cJSON_Hooks {
    void* (*malloc_fn)(std::size_t size);
    void (*free_fn)(void* block);
};

// The string allocator of the node engine: a text with a block of its own from the library's allocator. Size 0
// gives null.
void* cJSON_malloc(std::size_t size);
// Gives back any text of a node, whether from cJSON_malloc or from a parse. Null is ignored.
void cJSON_free(void* block);
// A copy from cJSON_malloc; null for a null text or when the host has no memory.
char* cJSON_strdup(const char* text);
// 0 when equal ignoring ASCII case; with a null text 0 when both are null, else 1; otherwise the difference of the
// first differing lower-cased bytes.
int cJSON_strcasecmp(const char* first, const char* second);
void cJSON_InitHooks(cJSON_Hooks* hooks);

// The node's key: never null, empty for an unnamed node.
const char* cJSON_GetKey(const cJSON* node);
bool cJSON_HasKey(const cJSON* node);
// Frees the old key, then keeps `key` in the node (15 bytes or fewer) or in a heap copy. A failed copy leaves the
// node without a key.
void cJSON_SetKey(cJSON* node, const char* key);
// The key's own text when it is too long for the node, else null.
char* cJSON_LongKey(const cJSON* node);
// Releases a long key and empties the node's key.
void cJSON_FreeKey(cJSON* node);
// Forgets the key without releasing anything (for a byte copy whose long key is not its own).
void cJSON_ClearKey(cJSON* node);
// Makes `text` (`length` bytes and a terminator, from cJSON_malloc or a parse) the key of `node`, which has none:
// a short one is copied into the node and released, a long one is taken over without a copy.
void cJSON_AdoptKey(cJSON* node, char* text, std::size_t length);
// Links `node` behind `previous` and returns it.
cJSON* cJSON_AppendSibling(cJSON* previous, cJSON* node);
// Links `node` behind `previous`, or makes it the first child of `parent` when there is no previous one; returns it.
cJSON* cJSON_LinkChild(cJSON* parent, cJSON* previous, cJSON* node);

// Every creator gives null when no node can be had.
cJSON* cJSON_New_Item();
cJSON* cJSON_CreateNull();
cJSON* cJSON_CreateTrue();
cJSON* cJSON_CreateFalse();
cJSON* cJSON_CreateBool(int value);
cJSON* cJSON_CreateNumber(double value);
// A failed copy of the text leaves the node with a null `valuestring`.
cJSON* cJSON_CreateString(const char* text);
cJSON* cJSON_CreateArray();
cJSON* cJSON_CreateObject();
// Arrays of `count` elements in order; they stop early, returning what was built, when a node cannot be had.
cJSON* cJSON_CreateIntArray(const int* values, int count);
cJSON* cJSON_CreateFloatArray(const float* values, int count);
cJSON* cJSON_CreateDoubleArray(const double* values, int count);
cJSON* cJSON_CreateStringArray(const char* const* texts, int count);

// The integer view of a number: truncated toward zero, -2147483648 outside the 32-bit range (NaN included).
std::int32_t cJSON_IntegerOf(double value);

// Appending ignores a null item.
void cJSON_AddItemToArray(cJSON* array, cJSON* item);
void cJSON_AddItemToObject(cJSON* object, const char* key, cJSON* item);
// A reference shares the item's children and text; the item must outlive it.
void cJSON_AddItemReferenceToArray(cJSON* array, cJSON* item);
void cJSON_AddItemReferenceToObject(cJSON* object, const char* key, cJSON* item);

int cJSON_GetArraySize(const cJSON* node);
cJSON* cJSON_GetArrayItem(const cJSON* node, int index);
// The first child whose key equals `key` ignoring case.
cJSON* cJSON_GetObjectItem(const cJSON* node, const char* key);
// Unlinked, with null siblings; null when out of range or absent.
cJSON* cJSON_DetachItemFromArray(cJSON* node, int index);
cJSON* cJSON_DetachItemFromObject(cJSON* node, const char* key);
void cJSON_DeleteItemFromArray(cJSON* node, int index);
void cJSON_DeleteItemFromObject(cJSON* node, const char* key);
// The new item takes the old one's place, which is deleted. Out of range (or absent) nothing happens and the new
// item stays the caller's.
void cJSON_ReplaceItemInArray(cJSON* node, int index, cJSON* newItem);
void cJSON_ReplaceItemInObject(cJSON* node, const char* key, cJSON* newItem);

// A free-standing copy (the reference flag dropped, the key kept), with the children when `recurse` is not 0;
// null when anything of it cannot be had.
cJSON* cJSON_Duplicate(const cJSON* item, int recurse);
// Deletes the item and every sibling after it, with their children and texts unless they are references, and
// gives the nodes back to their pools.
void cJSON_Delete(cJSON* item);

}  // namespace corservices
