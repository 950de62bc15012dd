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
        return Append(text.data(), text.size());
    }
    // A u32 count and that many i32 values.
    RecordBytes& List(const std::vector<int32_t>& values)
    {
        U32(static_cast<uint32_t>(values.size()));
        for (const int32_t value : values)
            I32(value);
        return *this;
    }
    RecordBytes& Bytes(const std::vector<uint8_t>& bytes) { return Append(bytes.data(), bytes.size()); }

    const std::vector<uint8_t>& Get() const { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

private:
    // Texts and blobs of a megabyte go in at once: byte by byte, the sanitized tests that build them spent a
    // tenth of their time here.
    RecordBytes& Append(const void* data, size_t size)
    {
        if (size == 0)
            return *this;
        const size_t at = m_bytes.size();
        m_bytes.resize(at + size);
        std::memcpy(m_bytes.data() + at, data, size);
        return *this;
    }
    // The machines the game runs on are little-endian, as the formats are. Byte by byte: g++ 12
    // misreads growing inserts of short runs into the vector as overruns.
    template <typename T>
    RecordBytes& Raw(T value)
    {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const uint8_t byte : bytes)
            m_bytes.push_back(byte);
        return *this;
    }

    std::vector<uint8_t> m_bytes;
};

}  // namespace testsupport
