// Seven Variants: the one argument of function objects, list signals, delayed messages and the
// functions the game server calls. An unset item is an absent argument; no count is kept.
//
// The list image (little-endian, as the server sends it): a count byte, then per item its index
// byte (0-6), its type byte and the payload of that type: 4 bytes for float, unsigned and signed;
// 8, 12 or 16 for a 2-D vector, 3-D vector or rectangle; a u32 length and the bytes for a string.
#pragma once

#include "engine/core/Variant.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VariantList {
public:
    static constexpr int kSize = 7;

    VariantList() = default;
    // Items are copied without their change signals.
    VariantList(const VariantList& other) = default;
    // Assigns each item from the other list's, so each emits its own change signal.
    VariantList& operator=(const VariantList& other);
    ~VariantList() = default;

    // Item 0 to 6.
    Variant& Get(int index);
    const Variant& Get(int index) const;

    // Assigns items first..6 of this list to items 0..(6 - first) of `out`; the rest of `out`
    // stays. A first outside 0..6 does nothing.
    void CopyTail(VariantList* out, int first) const;

    // Reads a list image of at most `length` bytes into the items it names (a later duplicate
    // index wins; unnamed items keep their contents), emitting each set item's change signal.
    // `bytesRead` (when given) gets the bytes consumed, the count byte included. An image that
    // names an unknown type, an index of 7 or more, or runs past `length` is refused as a whole
    // with a log line: false, bytesRead 0 and the list left as it was.
    bool SetFromMemory(const uint8_t* data, size_t length, size_t* bytesRead);

    // Appends the image of the items that have one (every type but unset, entity and component).
    void AppendImage(std::vector<uint8_t>& out) const;

    // Every item back to unset, without its share of its change signal.
    void Reset();

    Variant m_variant[kSize];
};

// Item `index` of a list that may be absent (a function called without arguments): an absent list
// reads as unset items.
Variant& GetListItemOrUnset(VariantList* list, int index);

VariantList VariantListFromOne(const Variant& v0);
VariantList VariantListFromTwo(const Variant& v0, const Variant& v1);
VariantList VariantListFromThree(const Variant& v0, const Variant& v1, const Variant& v2);
VariantList VariantListFromFour(const Variant& v0, const Variant& v1, const Variant& v2,
                                const Variant& v3);
