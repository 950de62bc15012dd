// Reads, or only steps over, the fields of one binary record through the same calls as FieldMover,
// for a record whose buffer is known to hold at least the record's smallest size (every text
// empty): the numbers then need no bounds test at all, and each text only a test of its length
// against the bytes beyond that smallest size. A text longer than those bytes stops the walk
// (Ok() false) and is taken as empty, so no later field reaches past the smallest size either.
// Only a record function that moves the same fields for FieldMover may be run through these, and
// the smallest size must be the one FieldMover measures for the record's empty texts.
#pragma once

#include "engine/util/ScrambleKey.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The cursor both walks share.
class FastFieldCursor {
public:
    // `record` is the record's first byte; `spare` the bytes the buffer holds beyond its smallest size.
    FastFieldCursor(const uint8_t* record, size_t spare) : m_at(record), m_start(record), m_spare(spare) {}

    bool Ok() const { return m_ok; }
    // Bytes walked so far.
    size_t Consumed() const { return static_cast<size_t>(m_at - m_start); }

protected:
    // Steps over a text, leaving the cursor after its bytes, and returns its length; 0 (and the
    // walk stopped) when its bytes would reach beyond the spare ones.
    [[gnu::always_inline]] size_t TakeText()
    {
        const size_t length = m_at[0] | size_t{m_at[1]} << 8;
        m_at += 2;
        if (length > m_spare) {
            m_ok = false;
            return 0;
        }
        m_spare -= length;
        m_at += length;
        return length;
    }

    const uint8_t* m_at;

private:
    const uint8_t* m_start;
    size_t m_spare;
    bool m_ok = true;
};

class FastFieldReader : public FastFieldCursor {
public:
    using FastFieldCursor::FastFieldCursor;

    template <typename T>
    void Value(T& value)
    {
        std::memcpy(&value, m_at, sizeof(T));
        m_at += sizeof(T);
    }

    // A field held as an int32 but stored as one byte, zero-extended.
    void Byte(int32_t& value) { value = *m_at++; }

    template <size_t N>
    void Array(std::array<int32_t, N>& values)
    {
        std::memcpy(values.data(), m_at, sizeof(values));
        m_at += sizeof(values);
    }

    template <size_t N>
    void ByteArray(std::array<int32_t, N>& values)
    {
        for (int32_t& value : values)
            Byte(value);
    }

    // A u16 length and the bytes.
    [[gnu::always_inline]] void Text(std::string& text) { ReadText(text); }

    // As Text, the bytes scrambled with `key` from key position `keyStart`.
    [[gnu::always_inline]] void TextXor(std::string& text, int keyStart, const ScrambleKey& key)
    {
        // The text is read before its storage is asked for: reading may move it.
        const size_t length = ReadText(text);
        key.Apply(text.data(), length, keyStart);
    }

private:
    // Reads a text and returns its length (0 when the walk stops at it). In line: most texts are
    // empty, and a text no longer than the one it replaces is copied over it without a call.
    [[gnu::always_inline]] size_t ReadText(std::string& text)
    {
        const size_t length = TakeText();
        if (length == 0) {
            text.clear();
        } else if (length <= text.size()) {
            text.erase(length);
            std::memcpy(text.data(), m_at - length, length);
        } else {
            text.assign(reinterpret_cast<const char*>(m_at - length), length);
        }
        return length;
    }
};

// Steps over a record's fields without storing any: where it ends, and whether it fits.
class FastFieldSkipper : public FastFieldCursor {
public:
    using FastFieldCursor::FastFieldCursor;

    template <typename T>
    void Value(const T&)
    {
        m_at += sizeof(T);
    }

    void Byte(const int32_t&) { ++m_at; }

    template <size_t N>
    void Array(const std::array<int32_t, N>& values)
    {
        m_at += sizeof(values);
    }

    template <size_t N>
    void ByteArray(const std::array<int32_t, N>&)
    {
        m_at += N;
    }

    void Text(const std::string&) { TakeText(); }
    void TextXor(const std::string&, int, const ScrambleKey&) { TakeText(); }
};
