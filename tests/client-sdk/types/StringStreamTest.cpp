// StringStream: its default flags, the manipulators, how each kind of value is written, and its length and reset.
#include <corservices/core/types/StringStream.h>

#include <corservices/core/types/String.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using corservices::String;
using corservices::StringStream;

// The length goes along with the pointer, so a zero byte inside the content would show up in a
// comparison instead of ending the text early.
std::string contentOf(const StringStream& stream)
{
    const String content = stream.getContent();
    return std::string(content.getUtf8(), content.getLength());
}

// The values are picked so that a wrong conversion shows. -2 in an 8-bit type must come out as a
// number, not as a character, and 4000000000 is above the largest 32-bit int, so going through int
// would give -294967296.
enum class Signed : std::int8_t { Minus = -2 };
enum class Unsigned : std::uint32_t { Big = 4000000000u };
enum Plain { Three = 3 };

TEST(StringStream, NumbersFollowTheStreamsBaseAndFlags)
{
    // Each row brings its own chain of writes. The lambdas capture nothing, which is what lets
    // them convert to the plain function pointer.
    struct Case {
        const char* name;
        void (*write)(StringStream&);
        const char* expected;
    };
    using corservices::hex;
    const Case cases[] = {
        {"hex with the default showbase", [](StringStream& s) { s << corservices::hex << 255u; }, "0xff"},
        {"int -1 in hex is its 32-bit pattern", [](StringStream& s) { s << corservices::hex << -1; }, "0xffffffff"},
        {"zero in hex has no prefix", [](StringStream& s) { s << corservices::hex << 0; }, "0"},
        {"noshowbase", [](StringStream& s) { s << corservices::noshowbase << corservices::hex << 255; }, "ff"},
        {"back to decimal", [](StringStream& s) { s << corservices::hex << corservices::dec << 255; }, "255"},
        {"bool by default", [](StringStream& s) { s << true << false; }, "truefalse"},
        {"noboolalpha", [](StringStream& s) { s << corservices::noboolalpha << true; }, "1"},
        {"boolalpha again", [](StringStream& s) { s << corservices::noboolalpha << corservices::boolalpha << true; },
         "true"},
        {"showbase again",
         [](StringStream& s) { s << corservices::noshowbase << corservices::showbase << corservices::hex << 16; },
         "0x10"},
        {"unsigned char as a number", [](StringStream& s) { s << static_cast<unsigned char>(7); }, "7"},
        {"largest unsigned 64-bit", [](StringStream& s) { s << std::uint64_t{18446744073709551615ull}; },
         "18446744073709551615"},
        {"unsigned short", [](StringStream& s) { s << static_cast<unsigned short>(65535); }, "65535"},
        {"float widened to double", [](StringStream& s) { s << 2.5f; }, "2.5"},
        {"double, six significant digits", [](StringStream& s) { s << 3.14159265; }, "3.14159"},
        {"signed enumeration", [](StringStream& s) { s << Signed::Minus; }, "-2"},
        {"unsigned enumeration", [](StringStream& s) { s << Unsigned::Big; }, "4000000000"},
        {"plain enumeration", [](StringStream& s) { s << Three; }, "3"},
        {"standard manipulator", [](StringStream& s) { s << std::hex << 10; }, "0xa"},
        {"endl is one line feed", [](StringStream& s) { s << "a" << corservices::endl << "b"; }, "a\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stream for each row, because the base and the flags stay set on a stream: after a
        // hex row, 255 would no longer be written in decimal.
        StringStream stream;
        c.write(stream);
        EXPECT_EQ(contentOf(stream), c.expected);
    }
}

TEST(StringStream, TextsInEachForm)
{
    StringStream stream;
    // Null pointers of both character widths add nothing, and the wide letter becomes two UTF-8
    // bytes.
    stream << "a" << static_cast<const char*>(nullptr) << u"\u00e9" << static_cast<const char16_t*>(nullptr);
    // The two forms treat an inner zero byte differently: String adds only the "b" before it,
    // BasicString adds all three of its bytes.
    stream << String("b\0hidden", 8) << corservices::BasicString<char>("c\0d", 3);
    // An array of non-const char must be taken as text too, not as an address.
    char mutableText[] = "e";
    stream << mutableText;
    const unsigned char bytes[] = {'f', 0};
    stream << bytes;
    // The content ends at the zero byte the BasicString brought in; the length counts every byte written.
    EXPECT_EQ(contentOf(stream), "a\xC3\xA9" "bc");
    // One byte for "a", two for the wide letter, one for "b", three for the BasicString, and one
    // each for "e" and "f" make 9.
    EXPECT_EQ(stream.getLength(), 9u);
}

TEST(StringStream, ConstructorsWriteTheirText)
{
    EXPECT_EQ(contentOf(StringStream("start")), "start");
    EXPECT_EQ(contentOf(StringStream(u"\u20ac")), "\xE2\x82\xAC");
    // A null start text gives an empty stream that still takes later writes.
    StringStream empty(static_cast<const char*>(nullptr));
    EXPECT_EQ(contentOf(empty), "");
    empty << 1;
    EXPECT_EQ(contentOf(empty), "1");
}

TEST(StringStream, PointersAreWrittenAsAddresses)
{
    int value = 0;
    char expected[32];
    // The expected text comes from the runtime's own %p, since the way an address is printed
    // differs between platforms.
    std::snprintf(expected, sizeof(expected), "%p", static_cast<void*>(&value));
    StringStream stream;
    stream << &value;
    EXPECT_EQ(contentOf(stream), expected);
}

TEST(StringStream, AnotherStreamIsWrittenAsItsContent)
{
    StringStream inner;
    inner << "inner " << 1;
    StringStream outer;
    outer << "[" << inner << "]";
    EXPECT_EQ(contentOf(outer), "[inner 1]");
}

TEST(StringStream, LengthCountsTheBytesWritten)
{
    StringStream stream;
    EXPECT_EQ(stream.getLength(), 0u);
    stream << 12345;
    // Asking for the length must not disturb the write position: the next two bytes bring it from
    // 5 to 7.
    EXPECT_EQ(stream.getLength(), 5u);
    stream << "ab";
    EXPECT_EQ(stream.getLength(), 7u);
}

TEST(StringStream, ClearEmptiesTheTextAndWritingStartsOver)
{
    StringStream stream;
    stream << "some text";
    stream.clear();
    EXPECT_EQ(contentOf(stream), "");
    EXPECT_EQ(stream.getLength(), 0u);
    // If clear only moved the write position back, the old tail would remain and the content would
    // read "newe text".
    stream << "new";
    EXPECT_EQ(contentOf(stream), "new");
}

}  // namespace
