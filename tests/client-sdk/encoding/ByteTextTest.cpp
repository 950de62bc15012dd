// Base64, hexadecimal text and escape sequences: the published Base64 vectors, round trips over every byte value,
// and what each reader does with text it cannot take whole.
#include <corservices/core/encoding/Base64.h>
#include <corservices/core/encoding/BinaryHex.h>
#include <corservices/core/encoding/EscapeSequence.h>

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using corservices::BasicString;
using corservices::Vector;
namespace Base64 = corservices::Base64;
namespace BinaryHex = corservices::BinaryHex;
namespace EscapeSequence = corservices::EscapeSequence;

Vector<unsigned char> bytesOf(const std::string& text)
{
    return Vector<unsigned char>(text.begin(), text.end());
}

std::string textOf(const Vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::size_t takeByteTextReports()
{
    return cstest::TestHost::instance().takeSystemChecks().size();
}

TEST(Base64, Rfc4648Vectors)
{
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"Man", "TWFu"},
        {"Ma", "TWE="},     {"M", "TQ=="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::encode(bytesOf(plain)), encoded.c_str());
        EXPECT_EQ(textOf(Base64::decode(encoded.c_str())), plain) << encoded;
    }
}

TEST(Base64, EveryByteValueComesBack)
{
    Vector<unsigned char> all;
    for (unsigned b = 0; b < 256; ++b) {
        all.push_back(static_cast<unsigned char>(b));
    }
    for (std::size_t length : {254u, 255u, 256u}) {
        const Vector<unsigned char> part(all.begin(), all.begin() + long(length));
        EXPECT_EQ(Base64::decode(Base64::encode(part)), part) << length;
    }
}

TEST(Base64, DecodingEndsAtTheFirstCharacterOutsideTheAlphabet)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"TQ", "M"},               // unpadded final group
        {"TWE", "Ma"},
        {"T", ""},                 // a single left-over character gives nothing
        {"TWFu\nTWFu", "Man"},     // a line break ends the input
        {"Zg=garbage", "f"},
        {"Zm9v!!Zm9v", "foo"},
        {"=Zm9v", ""},
        {"-_", ""},                // the URL-safe alphabet is not this one
    };
    for (const auto& [encoded, plain] : cases) {
        EXPECT_EQ(textOf(Base64::decode(encoded.c_str())), plain) << encoded;
    }
}

// Decoding that stops before the end of the text leaves data behind: that is logged, by position only, since the
// text may be a key. '=' padding at the end is no loss.
TEST(Base64, TextLeftBehindIsLoggedWithoutTheText)
{
    cstest::LibraryInstance library;
    cstest::TestHost::instance().takeLogLines();
    EXPECT_EQ(textOf(Base64::decode("TQ==")), "M");
    EXPECT_EQ(textOf(Base64::decode("TWFu")), "Man");
    EXPECT_TRUE(cstest::TestHost::instance().takeLogLines().empty());

    EXPECT_EQ(textOf(Base64::decode("c2VjcmV0\nc2VjcmV0")), "secret");
    const auto lines = cstest::TestHost::instance().takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].text, ::testing::HasSubstr("[CorServices - Warning| Core]: Base64 text of 17 characters "
                                                    "ends at position 8: the rest is ignored"));
    EXPECT_THAT(lines[0].text, ::testing::Not(::testing::HasSubstr("c2VjcmV0")));
}

TEST(BinaryHex, BothWays)
{
    EXPECT_EQ(BinaryHex::convertToHex({0x00, 0xAB, 0xFF}), "00ABFF");
    EXPECT_EQ(BinaryHex::convertToHex({}), "");
    EXPECT_EQ(BinaryHex::convertToBinary("00abFF"), (Vector<unsigned char>{0x00, 0xAB, 0xFF}));
    EXPECT_EQ(BinaryHex::convertToBinary(""), Vector<unsigned char>());

    Vector<unsigned char> all;
    for (unsigned b = 0; b < 256; ++b) {
        all.push_back(static_cast<unsigned char>(b));
    }
    EXPECT_EQ(BinaryHex::convertToBinary(BinaryHex::convertToHex(all)), all);
    EXPECT_EQ(takeByteTextReports(), 0u);
}

TEST(BinaryHex, InvalidDigitsAndOddLengthsAreReported)
{
    EXPECT_EQ(BinaryHex::convertToBinary("zz"), (Vector<unsigned char>{0x00}));
    EXPECT_EQ(takeByteTextReports(), 2u) << "one report for each invalid character";
    EXPECT_EQ(BinaryHex::convertToBinary("1g"), (Vector<unsigned char>{0x10}));
    EXPECT_EQ(takeByteTextReports(), 1u);
    EXPECT_EQ(BinaryHex::convertToBinary("abc"), (Vector<unsigned char>{0xAB})) << "the lone last digit is dropped";
    EXPECT_EQ(takeByteTextReports(), 1u);
    EXPECT_EQ(BinaryHex::convertToBinary("f"), Vector<unsigned char>());
    EXPECT_EQ(takeByteTextReports(), 1u);
}

TEST(EscapeSequence, AddsJsonEscapes)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"", "\\\""},
        {"\\", "\\\\"},
        {"\t\n", "\\t\\n"},
        {"\b\f\r", "\\b\\f\\r"},
        {"\x01", "\\u0001"},
        {"\x0b", "\\u000b"},
        {"\x1f", "\\u001f"},
        {"it's", "it's"},
        {"caf\xc3\xa9\x7f", "caf\xc3\xa9\x7f"},
        {"a \"b\" c", "a \\\"b\\\" c"},
        {"", ""},
    };
    for (const auto& [plain, escaped] : cases) {
        EXPECT_EQ(EscapeSequence::addEscapeCharacters(plain.c_str()), escaped.c_str());
    }
    EXPECT_EQ(EscapeSequence::addEscapeCharacters(nullptr), "");
}

TEST(EscapeSequence, RemovesEscapeCharacters)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\nab\tc", "abc"},
        {"what?", "what"},
        {"\"'?\\\a\b\v\f\r", ""},
        {"plain text", "plain text"},
        {"", ""},
        {"\x06\x0e", "\x06\x0e"},  // just outside the escape range
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(EscapeSequence::removeEscapeCharacters(text.c_str()), expected.c_str());
    }
    EXPECT_EQ(EscapeSequence::removeEscapeCharacters(nullptr), "");
}

}  // namespace
