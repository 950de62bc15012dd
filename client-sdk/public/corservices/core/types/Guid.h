// The library's identifier value: a 36-character text in the 8-4-4-4-12 form, kept exactly as it was given, with
// its 16-byte binary record, comparison without regard to letter case and printing.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class StringStream;

// Native integers: the last group of the text (characters 24-35) is three 16-bit values, after one for 19-22.
struct GuidBinary {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint16_t data4[4];
};

class CORSERVICES_API Guid {
public:
    // "00000000-0000-0000-0000-000000000000": what set stores for an empty text; never valid.
    static const char* const s_nilText;

    // The empty text: isDefaultGuid() is true.
    Guid();
    Guid(const Guid& other);
    // Copies: the source keeps its text.
    Guid(Guid&& other);
    // Stores the text whatever it is; an invalid one is logged (see set).
    explicit Guid(const String& text);
    explicit Guid(const GuidBinary& binary);
    ~Guid();

    Guid& operator=(const Guid& other);
    Guid& operator=(Guid&& other);

    // An empty text stores the nil text and gives false. Any other text is stored as it is, and the result is
    // whether it is valid (an invalid text is logged at Error in category Core).
    bool set(const String& text);
    // The text of the record in lower-case hexadecimal; false only for the all-zero record (the nil text).
    bool set(const GuidBinary& binary);

    bool isValid() const;
    // 36 characters, hyphens at 8, 13, 18 and 23, hexadecimal digits everywhere else, and not the nil text. Ids
    // travel into request URLs, so nothing but digits and hyphens may pass.
    static bool isValid(const String& text, bool logErrors);
    bool isDefaultGuid() const;

    // The seven groups of the text read as hexadecimal (either case). Meant for valid texts: a group that is not
    // hexadecimal gives 0 and a group of the wrong length is reported as a failed check.
    GuidBinary getBinary() const;

    operator const String&() const;

    // Without regard to letter case.
    bool operator==(const Guid& other) const;
    bool operator!=(const Guid& other) const { return !(*this == other); }
    bool operator<(const Guid& other) const;

private:
    String m_text;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const Guid& guid);

}  // namespace corservices
