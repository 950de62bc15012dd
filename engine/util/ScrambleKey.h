// A key that texts are scrambled with: each byte XORed with the key's byte at the text's position
// plus a starting position, wrapping at the key's end (the form MemSerializeStringXor moves).
// The key is kept repeated so that any eight bytes from any position can be taken at once, which
// unscrambles a text a word at a time instead of a byte at a time. A key is a constant of the
// program, built while compiling; one longer than kMaxLength does not build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class ScrambleKey {
public:
    static constexpr size_t kMaxLength = 32;

    consteval explicit ScrambleKey(std::string_view key) : m_length(key.size())
    {
        if (m_length == 0)
            return;
        for (size_t i = 0; i < m_length; ++i)
            m_key[i] = key[i];
        m_period = m_length;
        while (m_period < kWord)
            m_period += m_length;
        for (size_t i = 0; i < m_period + kWord; ++i)
            m_stream[i] = static_cast<unsigned char>(key[i % m_length]);
    }

    constexpr std::string_view Text() const { return std::string_view(m_key.data(), m_length); }

    // XORs `length` bytes in place with the key from key position `keyStart` modulo the key's
    // length (a negative start counts back from the end). An empty key leaves the bytes as they are.
    void Apply(char* bytes, size_t length, int keyStart) const
    {
        if (m_length == 0)
            return;
        const auto keyLength = static_cast<int>(m_length);
        int start = keyStart % keyLength;
        if (start < 0)
            start += keyLength;
        // A position of the key is one of the period too, as the period is whole copies of the key.
        auto position = static_cast<size_t>(start);
        size_t done = 0;
        for (; done + kWord <= length; done += kWord) {
            uint64_t text;
            uint64_t key;
            std::memcpy(&text, bytes + done, kWord);
            std::memcpy(&key, m_stream.data() + position, kWord);
            text ^= key;
            std::memcpy(bytes + done, &text, kWord);
            position += kWord;
            if (position >= m_period)
                position -= m_period;
        }
        for (size_t i = 0; done + i < length; ++i)
            bytes[done + i] = static_cast<char>(static_cast<unsigned char>(bytes[done + i]) ^ m_stream[position + i]);
    }

private:
    static constexpr size_t kWord = sizeof(uint64_t);

    std::array<char, kMaxLength> m_key{};
    size_t m_length;
    // The key repeated a whole number of times, at least a word long: each repeat starts alike.
    size_t m_period = 0;
    // m_period bytes of the repeated key and a word more, so a word may start anywhere in a period.
    std::array<unsigned char, 2 * kMaxLength + kWord> m_stream{};
};
