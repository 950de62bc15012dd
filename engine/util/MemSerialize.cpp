// Serialisation primitives; see MemSerialize.h.
#include "engine/util/MemSerialize.h"

#include "engine/util/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether `count` bytes from `offset` lie inside a buffer of `bufferSize` bytes.
bool Fits(int offset, int64_t count, int bufferSize)
{
    return offset >= 0 && count >= 0 && int64_t{offset} + count <= int64_t{bufferSize};
}

// The key byte for string byte i, or 0 (no change) without a key.
uint8_t KeyByte(std::string_view key, size_t firstKeyPos, size_t i)
{
    if (key.empty())
        return 0;
    return static_cast<uint8_t>(key[(firstKeyPos + i) % key.size()]);
}

}  // namespace

int MemSerializeStringXor(std::string& text, uint8_t* buffer, int bufferSize, int* offset,
                          bool write, int keyStart, std::string_view key)
{
    size_t firstKeyPos = 0;
    if (!key.empty()) {
        const auto keyLength = static_cast<int64_t>(key.size());
        firstKeyPos = static_cast<size_t>((keyStart % keyLength + keyLength) % keyLength);
    }

    if (write) {
        const size_t length = std::min(text.size(), kMaxSerializedStringLength);
        if (buffer != nullptr) {
            if (!Fits(*offset, 2 + static_cast<int64_t>(length), bufferSize))
                return -1;
            uint8_t* out = buffer + *offset;
            WriteU16LE(out, static_cast<uint16_t>(length));
            for (size_t i = 0; i < length; ++i)
                out[2 + i] = static_cast<uint8_t>(text[i]) ^ KeyByte(key, firstKeyPos, i);
        }
        *offset += 2 + static_cast<int>(length);
        return static_cast<int>(length);
    }

    if (buffer == nullptr || !Fits(*offset, 2, bufferSize))
        return -1;
    const uint8_t* in = buffer + *offset;
    const size_t length = ReadU16LE(in);
    if (!Fits(*offset, 2 + static_cast<int64_t>(length), bufferSize))
        return -1;
    if (key.empty()) {
        text.assign(reinterpret_cast<const char*>(in + 2), length);
    } else {
        text.resize(length);
        // The key position wraps by a compare, not a division per byte.
        size_t keyPos = firstKeyPos;
        for (size_t i = 0; i < length; ++i) {
            text[i] = static_cast<char>(in[2 + i] ^ static_cast<uint8_t>(key[keyPos]));
            if (++keyPos == key.size())
                keyPos = 0;
        }
    }
    *offset += 2 + static_cast<int>(length);
    return static_cast<int>(length);
}

int MemSerializeString(std::string& text, uint8_t* buffer, int bufferSize, int* offset, bool write)
{
    return MemSerializeStringXor(text, buffer, bufferSize, offset, write, 0, std::string_view());
}

bool MemSerializeRaw(void* variable, uint8_t* buffer, int bufferSize, int count, int* offset,
                     bool write)
{
    if (count == 0)
        return true;
    if (count < 0)
        return false;
    if (buffer != nullptr) {
        if (!Fits(*offset, count, bufferSize))
            return false;
        if (write)
            std::memcpy(buffer + *offset, variable, static_cast<size_t>(count));
        else
            std::memcpy(variable, buffer + *offset, static_cast<size_t>(count));
    }
    *offset += count;
    return true;
}

bool WriteStringU32(const std::string& text, std::vector<uint8_t>& out)
{
    AppendU32LE(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return true;
}
