// The small text functions of the streams: enumeration values from their names, optional record parts, and the
// UTF-8 reader behind the Latin-1 conversion.
#include "corservices/core/types/EnumValueFromName.h"
#include "corservices/core/types/PrintOptionalInfo.h"
#include "corservices/core/types/Utf8Sequence.h"

#include <corservices/core/types/String.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// An enumeration whose named values start at 1, as the websocket frame kinds do.
struct Frame {
    // Count is one past the last named value. It closes the range handed to enumValueFromName and
    // is also the answer expected for a name that matches nothing.
    enum Enum { Text = 1, Binary = 2, Count = 3 };
    static const char* getString(Enum value)
    {
        switch (value) {
        case Text:
            return "Text";
        case Binary:
            return "Binary";
        default:
            // Asking for the name of Count ends here too. The case list looks this very text up
            // and expects Count, so the placeholder must not pass for a real name.
            return "INVALID_ENUM_VALUE";
        }
    }
};

TEST(TextFunctions, EnumValueFromNameIsExactAndGivesOnePastTheLastOtherwise)
{
    struct Case {
        const char* name;
        Frame::Enum expected;
    };
    const Case cases[] = {
        {"Text", Frame::Text},  {"Binary", Frame::Binary},
        {"text", Frame::Count}, {"", Frame::Count},
        {nullptr, Frame::Count}, {"INVALID_ENUM_VALUE", Frame::Count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(corservices::enumValueFromName<Frame>(c.name, Frame::Text, Frame::Count), c.expected);
    }
}

struct ClubInfo {
    int level;
};

// The template in corservices finds this operator through the namespace of ClubInfo, its argument.
// The line end in the expected "Club: level 3\n" is written here, while the label comes from
// printOptionalInfo.
corservices::StringStream& operator<<(corservices::StringStream& stream, const ClubInfo& info)
{
    return stream << "level " << info.level << corservices::endl;
}

TEST(TextFunctions, OptionalInfoIsPrintedUnderItsLabelOrNamedAsMissing)
{
    const ClubInfo club{3};
    corservices::StringStream present;
    corservices::printOptionalInfo(present, &club, "Club");
    EXPECT_EQ(present.getContent(), "Club: level 3\n");

    corservices::StringStream absent;
    // A bare nullptr gives the compiler no type to deduce, so the template argument is spelled
    // out.
    corservices::printOptionalInfo<ClubInfo>(absent, nullptr, "Club");
    EXPECT_EQ(absent.getContent(), "No info for Club\n");
}

TEST(TextFunctions, Utf8SequenceLengthComesFromTheLeadByteAlone)
{
    // Both ends of a range are included, and together the ranges cover every byte value from 0x00
    // to 0xFF once.
    struct Case {
        unsigned first;
        unsigned last;
        unsigned length;
    };
    // Continuation bytes in the lead position are measured by the same bit tests as lead bytes.
    const Case cases[] = {
        {0x00, 0x7F, 1}, {0x80, 0x9F, 2}, {0xA0, 0xAF, 3}, {0xB0, 0xB7, 4}, {0xB8, 0xBB, 5}, {0xBC, 0xBF, 6},
        {0xC0, 0xDF, 2}, {0xE0, 0xEF, 3}, {0xF0, 0xF7, 4}, {0xF8, 0xFB, 5}, {0xFC, 0xFF, 6},
    };
    for (const Case& c : cases) {
        // The counter is wider than a byte on purpose: an unsigned char would wrap from 0xFF to 0
        // and the last range would never end.
        for (unsigned lead = c.first; lead <= c.last; ++lead) {
            const unsigned char byte = static_cast<unsigned char>(lead);
            EXPECT_EQ(corservices::utf8SequenceLength(&byte), c.length) << std::hex << lead;
        }
    }
}

TEST(TextFunctions, Utf8DecodingLeavesThePositionOnTheLastByteRead)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        // Payload bits are joined by OR: 0xC3 0xA9 gives 0x03 << 6 = 0xC0, then 0xC0 | 0x29 =
        // 0xE9. With 0x28 as second byte, 0x28 - 0x80 is 0xFFFFFFA8, and OR with 0xC0 makes
        // 0xFFFFFFE8.
        std::uint32_t codePoint;
        // Index of the last byte consumed, not of the next one, so a caller's loop still has to
        // step on by one. In a cut-off sequence it is the last byte there is.
        std::size_t lastByte;
    };
    const std::vector<Case> cases = {
        {"ASCII", {'A', 'B'}, 'A', 0},
        {"two bytes", {0xC3, 0xA9, 'x'}, 0xE9, 1},
        {"three bytes", {0xE2, 0x82, 0xAC}, 0x20AC, 2},
        {"four bytes", {0xF0, 0x9F, 0x98, 0x80}, 0x1F600, 3},
        {"overlong form, not validated", {0xC1, 0xA9}, 0x69, 1},
        {"six bytes", {0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF}, 0x7FFFFFFF, 5},
        // 0x28 - 0x80 is negative: every bit from bit 5 up is set, so it is never a Latin-1 character.
        {"ASCII where a continuation byte belongs", {0xC3, 0x28}, 0xFFFFFFE8u, 1},
        {"lead byte where a continuation byte belongs", {0xC2, 0xC3}, 0xC3, 1},
        {"cut off by the end", {0xE2, 0x82}, corservices::Utf8CutOffSequence, 1},
        {"lone lead byte", {0xFC}, corservices::Utf8CutOffSequence, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned char* position = c.bytes.data();
        const unsigned char* const end = c.bytes.data() + c.bytes.size();
        // The call moves position itself, so the offset can only be checked after it.
        EXPECT_EQ(corservices::utf8DecodeCodePoint(position, end), c.codePoint);
        EXPECT_EQ(static_cast<std::size_t>(position - c.bytes.data()), c.lastByte);
    }
}

}  // namespace
