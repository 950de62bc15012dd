// The seven-item argument list and its image; see VariantList.h.
#include "engine/core/VariantList.h"

#include "engine/core/Log.h"
#include "engine/util/ByteReader.h"
#include "engine/util/MemSerialize.h"

#include <array>
#include <cassert>
#include <string>

// Holds seven variants that can be copied, shifted and turned into or read from a byte image.
// Reading takes two passes: ReadItem turns bytes into ImageItem records that point into the
// caller's buffer, and SetFromMemory applies them once all have passed. AppendImage writes the
// same layout, with HasImage choosing the items. The builders for two to four values each extend
// the list made by the next shorter one.
VariantList& VariantList::operator=(const VariantList& other)
{
    for (int i = 0; i < kSize; ++i)
        m_variant[i] = other.m_variant[i];
    return *this;
}

Variant& VariantList::Get(int index)
{
    assert(index >= 0 && index < kSize);
    return m_variant[index];
}

const Variant& VariantList::Get(int index) const
{
    assert(index >= 0 && index < kSize);
    return m_variant[index];
}

void VariantList::CopyTail(VariantList* out, int first) const
{
    if (first < 0 || first >= kSize)
        return;
    // Rising order reads each item before its slot is overwritten, even when `out` is this list.
    // With first 2, items 2..6 land in 0..4, and items 5 and 6 of `out` stay.
    for (int i = first; i < kSize; ++i)
        out->m_variant[i - first] = m_variant[i];
}

namespace {

// One item of an image, pointing into the image's bytes.
struct ImageItem {
    uint8_t index = 0;
    uint8_t type = 0;
    // Borrowed from the image, so it is valid only while the caller's buffer is.
    const uint8_t* payload = nullptr;
    size_t payloadSize = 0;
};

enum class ItemResult { kRead, kTruncated, kUnknownType, kBadIndex };

// Reads the item at the reader's offset and moves past it.
ItemResult ReadItem(ByteReader& reader, ImageItem* item)
{
    const uint8_t* head = reader.Take(2);
    if (!head)
        return ItemResult::kTruncated;
    item->index = head[0];
    item->type = head[1];

    // Only a string carries its own length; the other sizes follow from the type byte.
    if (item->type == kVariantString) {
        uint32_t length = 0;
        if (!reader.ReadU32(&length))
            return ItemResult::kTruncated;
        item->payloadSize = length;
    } else {
        item->payloadSize = VariantTypeDataSize(item->type);
        // Size 0 marks a type that has no image, so the item's end could not be found.
        if (item->payloadSize == 0)
            return ItemResult::kUnknownType;
    }
    // Checked here because SetFromMemory later indexes m_variant with it unchecked. The type is
    // tested first, so an item with both faults is logged as an unknown type.
    if (item->index >= VariantList::kSize)
        return ItemResult::kBadIndex;
    item->payload = reader.Take(item->payloadSize);
    return item->payload ? ItemResult::kRead : ItemResult::kTruncated;
}

void LogBadItem(ItemResult result, const ImageItem& item)
{
    switch (result) {
    case ItemResult::kUnknownType: LogMessage("unknown var type"); break;
    case ItemResult::kBadIndex: LogMessage("VariantList image names item %d of 7", item.index); break;
    case ItemResult::kTruncated: LogMessage("VariantList image is cut short"); break;
    case ItemResult::kRead: break;
    }
}

}  // namespace

bool VariantList::SetFromMemory(const uint8_t* data, size_t length, size_t* bytesRead)
{
    // Cleared first, so that both failing returns leave it at 0.
    if (bytesRead != nullptr)
        *bytesRead = 0;
    // Null data is read as an empty image, which then fails for want of a count byte.
    ByteReader reader(data, data != nullptr ? length : 0);
    const uint8_t* count = reader.Take(1);
    if (count == nullptr) {
        LogBadItem(ItemResult::kTruncated, ImageItem());
        return false;
    }

    // Every item is checked before any is applied, so a bad image leaves the list untouched.
    std::array<ImageItem, 255> items;
    // The count is one byte, so it fits the 255 records and `i` cannot wrap before reaching it. It
    // may exceed seven, since an index can repeat.
    for (uint8_t i = 0; i < *count; ++i) {
        const ItemResult result = ReadItem(reader, &items[i]);
        if (result != ItemResult::kRead) {
            LogBadItem(result, items[i]);
            return false;
        }
    }

    // Applied in image order: if item 3 comes twice, both values are set in turn and the second
    // stays.
    for (uint8_t i = 0; i < *count; ++i) {
        const ImageItem& item = items[i];
        Variant& target = m_variant[item.index];
        if (item.type == kVariantString)
            target.SetString(std::string(reinterpret_cast<const char*>(item.payload), item.payloadSize));
        else
            target.SetFixedSizeValue(item.type, item.payload);
    }
    // Bytes after the last item are not an error. A single float gives 1 + 2 + 4 = 7, whatever
    // follows it.
    if (bytesRead != nullptr)
        *bytesRead = reader.Offset();
    return true;
}

namespace {

bool HasImage(const Variant& v)
{
    return v.GetType() == kVariantString || VariantTypeDataSize(v.GetType()) > 0;
}

}  // namespace

void VariantList::AppendImage(std::vector<uint8_t>& out) const
{
    // The count goes in front of the items, so they are counted in a pass of their own. Both loops
    // must use HasImage, or the count would not match what follows.
    uint8_t count = 0;
    for (const Variant& v : m_variant)
        count += HasImage(v) ? 1 : 0;
    out.push_back(count);
    for (int i = 0; i < kSize; ++i) {
        const Variant& v = m_variant[i];
        if (!HasImage(v))
            continue;
        out.push_back(static_cast<uint8_t>(i));
        out.push_back(static_cast<uint8_t>(v.GetType()));
        if (v.GetType() == kVariantString)
            WriteStringU32(v.GetString(), out);
        else
            out.insert(out.end(), v.GetValueBytes(), v.GetValueBytes() + VariantTypeDataSize(v.GetType()));
    }
}

Variant& GetListItemOrUnset(VariantList* list, int index)
{
    if (list)
        return list->Get(index);
    static VariantList absent;
    // All calls without a list share this object. Resetting it drops what an earlier caller wrote
    // through the returned reference.
    absent.Reset();
    return absent.Get(index);
}

void VariantList::Reset()
{
    for (Variant& v : m_variant)
        v.Reset();
}

VariantList VariantListFromOne(const Variant& v0)
{
    VariantList list;
    list.m_variant[0] = v0;
    return list;
}

VariantList VariantListFromTwo(const Variant& v0, const Variant& v1)
{
    VariantList list = VariantListFromOne(v0);
    list.m_variant[1] = v1;
    return list;
}

VariantList VariantListFromThree(const Variant& v0, const Variant& v1, const Variant& v2)
{
    VariantList list = VariantListFromTwo(v0, v1);
    list.m_variant[2] = v2;
    return list;
}

VariantList VariantListFromFour(const Variant& v0, const Variant& v1, const Variant& v2,
                                const Variant& v3)
{
    VariantList list = VariantListFromThree(v0, v1, v2);
    list.m_variant[3] = v3;
    return list;
}
