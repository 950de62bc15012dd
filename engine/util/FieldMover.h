// Moves the fields of one binary record in order, in either direction, over the bounded
// serialisation primitives of MemSerialize.h: one function per record serves reading, writing and
// (with a null buffer) measuring. The first field that does not fit the buffer stops every later
// one, so a record reader only tests Ok() once at its end. Reading needs a buffer: a read without
// one fails at its first field.
//
// A fourth mode lists a record's numbers: while a FieldVisitor is installed on the thread
// (ScopedFieldVisitor), every record measured there hands each number it moves to the visitor, with
// the number's kind, its offset in the record as written and the statement that moves it. A text
// hands on its length word. So whoever must know a record's numbers (the tests that put each at the
// ends of its range) takes them from the record's own function, and a field added to it is listed too.
//
// The mover works on its own copy of the offset and stores it back to the caller's after every
// field, so the caller's offset is always current. A field is moved through a reference the
// compiler must assume may point at the caller's offset; were the cursor read back from there, it
// would be reloaded after every field of a record.
#pragma once

#include "engine/util/MemSerialize.h"
#include "engine/util/ScrambleKey.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

// The kind of number a record's field holds.
enum class FieldKind : uint8_t { kI8, kU8, kI16, kU16, kI32, kU32, kI64, kU64, kF32, kF64, kTextLength };

template <typename T>
constexpr FieldKind FieldKindOf()
{
    using Number = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    static_assert(std::is_arithmetic_v<Number>, "a record's field is a number or a text");
    if constexpr (std::is_floating_point_v<Number>)
        return sizeof(Number) == 4 ? FieldKind::kF32 : FieldKind::kF64;
    else if constexpr (sizeof(Number) == 1)
        return std::is_signed_v<Number> ? FieldKind::kI8 : FieldKind::kU8;
    else if constexpr (sizeof(Number) == 2)
        return std::is_signed_v<Number> ? FieldKind::kI16 : FieldKind::kU16;
    else if constexpr (sizeof(Number) == 4)
        return std::is_signed_v<Number> ? FieldKind::kI32 : FieldKind::kU32;
    else
        return std::is_signed_v<Number> ? FieldKind::kI64 : FieldKind::kU64;
}

// Where a statement of a record's function stands: its file and line, taken at the call.
struct FieldPlace {
    constexpr FieldPlace(const char* file = __builtin_FILE(), int line = __builtin_LINE()) : file(file), line(line) {}

    const char* file;
    int line;
};

struct VisitedField {
    FieldKind kind;
    // The field's first byte, counted as the record's own offset counts.
    int offset;
    int size;
    // The statement of the record's function that moves it.
    FieldPlace where;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const VisitedField& field) = 0;
};

// Installs `visitor` on this thread for its life; the one before it comes back after.
class ScopedFieldVisitor {
public:
    explicit ScopedFieldVisitor(FieldVisitor* visitor) : m_before(Current()) { Current() = visitor; }
    ~ScopedFieldVisitor() { Current() = m_before; }
    ScopedFieldVisitor(const ScopedFieldVisitor&) = delete;
    ScopedFieldVisitor& operator=(const ScopedFieldVisitor&) = delete;

    static FieldVisitor*& Current()
    {
        static thread_local FieldVisitor* visitor = nullptr;
        return visitor;
    }

private:
    FieldVisitor* m_before;
};

class FieldMover {
public:
    FieldMover(uint8_t* buffer, int bufferSize, int* offset, bool write)
        : m_buffer(buffer),
          m_size(bufferSize),
          m_offset(offset),
          m_at(*offset),
          m_write(write),
          m_ok(write || buffer != nullptr),
          m_inlineRead(!write && buffer != nullptr && *offset >= 0)
    {
    }

    bool Ok() const { return m_ok; }
    bool IsWriting() const { return m_write; }
    int Offset() const { return m_at; }
    // Bytes between the offset and the buffer's end; 0 without a buffer.
    int64_t Remaining() const { return m_buffer != nullptr ? int64_t{m_size} - m_at : 0; }
    // Marks the record as refused (a count or value the record cannot hold); later fields move nothing.
    void Fail() { SetOk(false); }
    // Whether the record still moves after a count of entries of at least `bytesEach` bytes: when
    // reading, a count the bytes left cannot hold refuses the record; writing checks nothing.
    bool CountFits(uint32_t count, int64_t bytesEach)
    {
        if (m_ok && !m_write && int64_t{count} * bytesEach > Remaining())
            SetOk(false);
        return m_ok;
    }

    // A number moved with its bytes as they lie in memory (the formats are little-endian, and so is
    // every machine the game runs on).
    template <typename T>
    [[gnu::always_inline]] void Value(T& value, FieldPlace where = {})
    {
        // A read inside the buffer, by far the most common move, is done in line; the rest (writes,
        // measuring, a field that runs past the end) goes through the bounded primitive.
        if (m_inlineRead && int64_t{m_at} + int64_t{sizeof(T)} <= int64_t{m_size}) {
            std::memcpy(&value, m_buffer + m_at, sizeof(T));
            Advance(static_cast<int>(sizeof(T)));
            return;
        }
        MoveBounded(&value, static_cast<int>(sizeof(T)), FieldKindOf<T>(), where);
    }

    // A field held as an int32 but stored as one byte: zero-extended when read, cut to its low byte
    // when written.
    [[gnu::always_inline]] void Byte(int32_t& value, FieldPlace where = {})
    {
        uint8_t byte = static_cast<uint8_t>(value);
        Value(byte, where);
        if (m_ok && !m_write)
            value = byte;
    }

    template <size_t N>
    void Array(std::array<int32_t, N>& values, FieldPlace where = {})
    {
        for (int32_t& value : values)
            Value(value, where);
    }

    template <size_t N>
    void ByteArray(std::array<int32_t, N>& values, FieldPlace where = {})
    {
        for (int32_t& value : values)
            Byte(value, where);
    }

    // A u16 length and the bytes.
    [[gnu::always_inline]] void Text(std::string& text, FieldPlace where = {})
    {
        // As in Value, a read inside the buffer is done in line.
        if (m_inlineRead && int64_t{m_at} + 2 <= int64_t{m_size}) {
            uint16_t length = 0;
            std::memcpy(&length, m_buffer + m_at, sizeof(length));
            if (int64_t{m_at} + 2 + length <= int64_t{m_size}) {
                // Most texts of a record are empty; clearing is done in line, an assignment is not.
                if (length == 0)
                    text.clear();
                else
                    text.assign(reinterpret_cast<const char*>(m_buffer + m_at + 2), length);
                Advance(2 + length);
                return;
            }
        }
        VisitTextLength(where);
        if (m_ok)
            SetOk(MemSerializeString(text, m_buffer, m_size, m_offset, m_write) >= 0);
        m_at = *m_offset;
    }

    // As Text, with the bytes XORed with `key` from key position `keyStart` (MemSerializeStringXor).
    [[gnu::always_inline]] void TextXor(std::string& text, int keyStart, const ScrambleKey& key,
                                        FieldPlace where = {})
    {
        VisitTextLength(where);
        if (m_ok)
            SetOk(MemSerializeStringXor(text, m_buffer, m_size, m_offset, m_write, keyStart, key.Text()) >= 0);
        m_at = *m_offset;
    }

private:
    // In line like every member that moves: the mover is then never addressed out of line, so its
    // fields, the cursor among them, stay in registers.
    [[gnu::always_inline]] void MoveBounded(void* value, int count, FieldKind kind, const FieldPlace& where)
    {
        if (IsMeasuring()) [[unlikely]]
            Visit({kind, m_at, count, where});
        if (m_ok)
            SetOk(MemSerializeRaw(value, m_buffer, m_size, count, m_offset, m_write));
        m_at = *m_offset;
    }

    bool IsMeasuring() const { return m_write && m_buffer == nullptr; }

    [[gnu::always_inline]] void VisitTextLength(const FieldPlace& where)
    {
        if (IsMeasuring()) [[unlikely]]
            Visit({FieldKind::kTextLength, m_at, 2, where});
    }

    // Out of line: only a record measured under a visitor gets here with one.
    [[gnu::noinline]] void Visit(const VisitedField& field)
    {
        if (FieldVisitor* visitor = ScopedFieldVisitor::Current(); visitor != nullptr && m_ok)
            visitor->Visit(field);
    }

    [[gnu::always_inline]] void SetOk(bool ok)
    {
        m_ok = ok;
        m_inlineRead = m_inlineRead && ok;
    }

    [[gnu::always_inline]] void Advance(int count)
    {
        m_at += count;
        *m_offset = m_at;
    }

    uint8_t* m_buffer;
    int m_size;
    int* m_offset;
    int m_at;
    bool m_write;
    bool m_ok;
    // Reading from a buffer at an offset that cannot be negative, with every field so far moved:
    // a field that fits is then read in line with a single bounds test.
    bool m_inlineRead;
};
