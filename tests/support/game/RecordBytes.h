// Little-endian record bytes written field by field, for hand-made world blobs, tile extras and
// zezu records in tests, fuzz seeds and benchmarks. Header only, so that the fuzz targets and
// benchmarks, which link no test support, use it too.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

class RecordBytes {
public:
    RecordBytes& U8(uint32_t value)
    {
        m_bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    RecordBytes& U16(uint32_t value) { return Raw(static_cast<uint16_t>(value)); }
    RecordBytes& U32(uint32_t value) { return Raw(value); }
    RecordBytes& I32(int32_t value) { return Raw(value); }
    RecordBytes& F32(float value) { return Raw(value); }
    RecordBytes& I64(int64_t value) { return Raw(value); }
    // A u16 length and the bytes.
    RecordBytes& Str(const std::string& text)
    {
        U16(static_cast<uint32_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A u32 count and that many i32 values.
    RecordBytes& List(const std::vector<int32_t>& values)
    {
        U32(static_cast<uint32_t>(values.size()));
        for (const int32_t value : values)
            I32(value);
        return *this;
    }
    RecordBytes& Bytes(const std::vector<uint8_t>& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    const std::vector<uint8_t>& Get() const { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

private:
    // The machines the game runs on are little-endian, as the formats are.
    template <typename T>
    RecordBytes& Raw(T value)
    {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof(T));
        return *this;
    }

    std::vector<uint8_t> m_bytes;
};

}  // namespace testsupport
